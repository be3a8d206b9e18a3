#version 300 es
// An unlit renderer's shape at full brightness in the light map: where it covers, the picture keeps its colour.
precision mediump float;
uniform sampler2D u_mainTex;
in vec2 v_uv;
in float v_alpha;
out vec4 o_color;

void main() {
    o_color = vec4(1.0, 1.0, 1.0, texture(u_mainTex, v_uv).a * v_alpha);
}
