uniform mat4 u_MVPMatrix;
uniform mat4 u_MVMatrix;
uniform mat4 u_TransformMatrix;

attribute vec3 a_Position;
attribute vec3 a_Normal;

varying vec3 v_Normal;

void main()
{
    v_Normal = normalize((u_MVMatrix * vec4(a_Normal, 0.0)).xyz);
    gl_Position = u_MVPMatrix * u_TransformMatrix * vec4(a_Position, 1.0);
}
