uniform mat4 u_MVPMatrix;
uniform mat4 u_TransformMatrix;

attribute vec3 a_Position;

void main()
{
    gl_Position = u_MVPMatrix * u_TransformMatrix * vec4(a_Position, 1.0);
}
