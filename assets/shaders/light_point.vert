#version 300 es
// A light's square in world units; the fragment shader shapes it from the world position.
in vec3 a_position;
in vec2 a_uv;
in vec4 a_color;
uniform mat4 u_viewProjection;
out vec2 v_world;

void main() {
    v_world = a_position.xy;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
