#version 300 es
// One point or cone light, added into the light map. World positions need high precision: levels are tens of units.
precision highp float;
uniform vec4 _LightPos;    // xy: the light in world units
uniform vec4 _LightColor;  // rgb: colour times intensity
uniform vec4 _LightShape;  // x: inner radius, y: outer radius, z: falloff exponent
uniform vec4 _Cone;        // xy: axis; z, w: cosines of the outer and inner half angles (below -1: no cone)
in vec2 v_world;
out vec4 o_color;

void main() {
    vec2 to = v_world - _LightPos.xy;
    float d = length(to);
    float t = clamp((d - _LightShape.x) / max(_LightShape.y - _LightShape.x, 1e-4), 0.0, 1.0);
    float radial = pow(1.0 - t, _LightShape.z);
    float along = d > 1e-4 ? dot(to / d, _Cone.xy) : 1.0;
    float cone = smoothstep(_Cone.z, _Cone.w, along);
    o_color = vec4(_LightColor.rgb * (radial * cone), 1.0);
}
