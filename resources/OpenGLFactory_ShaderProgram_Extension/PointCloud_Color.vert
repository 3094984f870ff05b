uniform mat4 u_MVPMatrix;
uniform mat4 u_TransformMatrix;

attribute vec3 a_Position;
attribute vec3 a_Color;

varying vec3 v_Color;

void main()
{
    v_Color = a_Color;
    gl_Position = u_MVPMatrix * u_TransformMatrix * vec4(a_Position, 1.0);
}
