uniform sampler2D u_Texture;
uniform float u_AlphaValue;

varying vec3 v_Normal;
varying vec2 v_TexCoordinate;

// Three fixed eye-space lights, no specular; the terms are summed before the
// floor so that faces turned away from every light are never black.
float diffuseOf(vec3 n)
{
    vec3 l1 = normalize(vec3(1.0, 1.0, 1.0));
    vec3 l2 = normalize(vec3(-2.0, 1.5, 0.5));
    vec3 l3 = normalize(vec3(0.0, -1.0, 0.5));
    return max(dot(n, l1) + dot(n, l2) + dot(n, l3), 0.5);
}

void main()
{
    vec4 color = (vec4(0.0, 0.0, 0.0, 1.0) + texture2D(u_Texture, v_TexCoordinate) * diffuseOf(v_Normal)) * 0.9;
    gl_FragColor = vec4(color.rgb, u_AlphaValue);
}
