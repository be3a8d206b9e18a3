#version 300 es
// The light map over the whole picture, multiplied in; `_Floor` is the least light anything gets.
precision mediump float;
uniform sampler2D u_mainTex;
uniform vec4 _Floor;
in vec2 v_uv;
out vec4 o_color;

void main() {
    o_color = vec4(max(texture(u_mainTex, v_uv).rgb, _Floor.rgb), 1.0);
}
