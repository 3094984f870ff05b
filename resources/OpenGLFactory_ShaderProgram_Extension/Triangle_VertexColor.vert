uniform mat4 u_MVPMatrix;
uniform mat4 u_MVMatrix;
uniform mat4 u_TransformMatrix;

attribute vec3 a_Position;
attribute vec3 a_Normal;
attribute vec3 a_Color;

varying vec3 v_Normal;
varying vec3 v_Color;

void main()
{
    // The model-view matrix holds no scaling, so it maps normals as it is.
    v_Normal = normalize((u_MVMatrix * vec4(a_Normal, 0.0)).xyz);
    v_Color = a_Color;
    gl_Position = u_MVPMatrix * u_TransformMatrix * vec4(a_Position, 1.0);
}
