#version 300 es
// Draws a ring of "_OutlineColor" "_OutlineWidth" texture pixels wide around the opaque part of a sprite, while
// "_Outline" is above 0.5. The ring lies inside the sprite's rectangle: the art needs a clear margin that wide.
precision mediump float;
uniform sampler2D u_mainTex;
uniform vec2 u_texelSize;
uniform float _Outline;
uniform float _OutlineWidth;
uniform vec4 _OutlineColor;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;

void main() {
    vec4 color = texture(u_mainTex, v_uv) * v_color;
    if (_Outline < 0.5 || _OutlineWidth <= 0.0) {
        o_color = color;
        return;
    }
    float around = 0.0;
    // Twelve directions at the full width and at half of it, so that thin parts of the art still get a ring.
    for (int i = 0; i < 12; ++i) {
        float angle = float(i) * 0.5235988;
        vec2 direction = vec2(cos(angle), sin(angle)) * u_texelSize * _OutlineWidth;
        around = max(around, texture(u_mainTex, v_uv + direction).a);
        around = max(around, texture(u_mainTex, v_uv + direction * 0.5).a);
    }
    vec4 ring = vec4(_OutlineColor.rgb, _OutlineColor.a * around);
    o_color = vec4(mix(ring.rgb, color.rgb, color.a), max(color.a, ring.a));
}
