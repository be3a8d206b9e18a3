#version 300 es
// Burns a sprite away through value noise: "_Blend" 0 shows it whole, 1 has it gone. Pixels about to go glow in
// "_EdgeColor" over a band "_EdgeWidth" wide (in noise units, 0..1).
precision highp float;
uniform sampler2D u_mainTex;
uniform float _Blend;
uniform float _EdgeWidth;
uniform vec4 _EdgeColor;
uniform float _NoiseScale;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;

float Hash(vec2 p) {
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}

float Noise(vec2 p) {
    vec2 cell = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    float a = Hash(cell);
    float b = Hash(cell + vec2(1.0, 0.0));
    float c = Hash(cell + vec2(0.0, 1.0));
    float d = Hash(cell + vec2(1.0, 1.0));
    return mix(mix(a, b, u.x), mix(c, d, u.x), u.y);
}

void main() {
    vec4 color = texture(u_mainTex, v_uv) * v_color;
    float scale = _NoiseScale > 0.0 ? _NoiseScale : 8.0;
    // Two octaves, kept below 1 so that _Blend = 1 removes every pixel.
    float n = min(0.65 * Noise(v_uv * scale) + 0.35 * Noise(v_uv * scale * 2.7 + 5.3), 0.9999);
    float width = max(_EdgeWidth, 0.0);
    float cut = _Blend * (1.0 + width);
    if (n < cut - width) discard;
    if (n < cut) {
        float glow = 1.0 - (n - (cut - width)) / max(width, 0.0001);
        color.rgb = mix(color.rgb, _EdgeColor.rgb, clamp(0.4 + glow, 0.0, 1.0) * _EdgeColor.a);
    }
    o_color = color;
}
