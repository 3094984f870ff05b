uniform mat4 u_MVPMatrix;
uniform mat4 u_MVMatrix;
uniform mat4 u_TransformMatrix;

attribute vec3 a_Position;
attribute vec3 a_Normal;
attribute vec2 a_TexCoordinate;

varying vec3 v_Normal;
varying vec2 v_TexCoordinate;

void main()
{
    v_Normal = normalize((u_MVMatrix * vec4(a_Normal, 0.0)).xyz);
    v_TexCoordinate = a_TexCoordinate;
    gl_Position = u_MVPMatrix * u_TransformMatrix * vec4(a_Position, 1.0);
}
