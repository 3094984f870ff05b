uniform vec3 u_Color;
uniform float u_AlphaValue;

varying vec3 v_Normal;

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
    gl_FragColor = vec4(u_Color * diffuseOf(v_Normal), u_AlphaValue);
}
