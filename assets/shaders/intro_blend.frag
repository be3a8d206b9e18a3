#version 300 es
// A figure materialising and burning away on one signed amount: "_Blend" -2 has it gone, 0 shows it whole, 2 has it
// gone again. The noise is laid over the screen rather than the picture, so a figure made of many parts comes and
// goes as one shape. The band about to vanish glows: cold ghost-light while appearing (below 0), embers while
// burning away (above 0). With "_Silhouette" at 1 the figure draws as one flat shape in its tint (a shadow): opaque
// parts in one colour, so where they overlap nothing shows through.
precision highp float;
uniform sampler2D u_mainTex;
uniform float _Blend;
uniform float _Silhouette;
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
    if (_Silhouette > 0.5) {
        if (color.a < 0.5) discard;
        color = vec4(v_color.rgb, 1.0);
    }
    float amount = clamp(abs(_Blend) * 0.5, 0.0, 1.0);
    if (amount <= 0.0) {
        o_color = color;
        return;
    }
    vec2 p = gl_FragCoord.xy;
    float n = min(0.62 * Noise(p / 22.0) + 0.38 * Noise(p / 8.0 + 5.3), 0.9999);
    const float width = 0.14;
    float cut = amount * (1.0 + width);
    if (n < cut - width) discard;
    if (n < cut) {
        float glow = 1.0 - (n - (cut - width)) / width;
        vec3 edge = _Blend < 0.0 ? vec3(0.55, 0.9, 1.0) : vec3(1.0, 0.62, 0.18);
        color.rgb = mix(color.rgb, edge, clamp(0.35 + glow, 0.0, 1.0));
    }
    o_color = color;
}
