#version 300 es
// Blood running down the screen after a loss. "_EffectTime" runs from 0 (none) to 80 (the screen covered down to
// its lower edge); the drips are uneven columns with rounded heads, darker at their roots.
precision highp float;
uniform sampler2D u_mainTex;
uniform float _EffectTime;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;

float Hash(float x) {
    return fract(sin(x * 127.1) * 43758.5453);
}

// Smooth noise along x: the length of the drip over this column.
float Drip(float x) {
    float cell = floor(x);
    float f = fract(x);
    float u = f * f * (3.0 - 2.0 * f);
    return mix(Hash(cell), Hash(cell + 1.0), u);
}

void main() {
    float t = clamp(_EffectTime / 80.0, 0.0, 1.0);
    // Distance from the top edge, 0 at the top and 1 at the bottom.
    float down = 1.0 - v_uv.y;
    float x = v_uv.x;
    float len = t * (0.25 + 0.85 * (0.6 * Drip(x * 9.0) + 0.4 * Drip(x * 23.0 + 3.1)));
    len = max(len, t * 0.18);
    // A rounded head: the drip's end bulges a little.
    float head = smoothstep(0.0, 0.02, len - down + 0.015 * sin(x * 140.0));
    if (head <= 0.0) discard;
    float depth = clamp(down / max(len, 0.001), 0.0, 1.0);
    vec3 root = vec3(0.36, 0.0, 0.05);
    vec3 tip = vec3(0.78, 0.05, 0.12);
    vec3 colour = mix(root, tip, depth);
    // A wet highlight down each column's middle.
    float shine = pow(max(0.0, 1.0 - abs(fract(x * 9.0) - 0.35) * 6.0), 3.0) * 0.25;
    colour += vec3(shine);
    vec4 tex = texture(u_mainTex, v_uv) * v_color;
    o_color = vec4(colour * tex.rgb, 0.93 * head * tex.a);
}
