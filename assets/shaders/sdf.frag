#version 300 es
// Draws a signed distance field (red channel: texels to the outline, negative inside) in one of fifteen modes.
// Distances, widths and offsets are in texels of "_MainTex"; colours are straight alpha.
precision highp float;
precision highp int;

uniform sampler2D _MainTex;
uniform sampler2D _ArrowTex;
uniform sampler2D _EdgeTex;
uniform sampler2D _TileTex;
uniform sampler2D _NoiseTex;
uniform vec2 u_texelSize;

uniform int _Mode;
uniform float _Grid;
uniform vec4 _Background;
uniform vec4 _Fill;
uniform vec4 _Border;
uniform float _BorderWidth;
uniform float _Offset;
uniform float _DistanceVisualisationScale;
uniform float _ArrowTiles;
uniform float _ArrowOpacity;
uniform float _NeonPower;
uniform float _NeonBrightness;
uniform float _ShadowDist;
uniform float _ShadowBorderWidth;
uniform float _CircleMorphAmount;
uniform float _CircleMorphRadius;
uniform float _BevelCurvature;
uniform int _EdgeFindSteps;
uniform float _NoiseAnimTime;
uniform int _EnableEdgeNoise;
uniform float _EdgeNoiseA;
uniform float _EdgeNoiseB;
uniform float _FixGradient;

in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;

const int kNoisyEdge = 14;

float Noise(vec2 uv) {
    // Two drifting samples of a tiling noise picture, so the edge boils instead of sliding.
    vec2 a = fract(uv * 1.5 + vec2(_NoiseAnimTime * 0.031, _NoiseAnimTime * 0.017));
    vec2 b = fract(uv * 2.3 - vec2(_NoiseAnimTime * 0.023, _NoiseAnimTime * 0.041));
    return 0.5 * (texture(_NoiseTex, a).r + texture(_NoiseTex, b).r);
}

// The distance at `uv`, morphed toward a circle about the centre and roughened by noise when asked.
float Distance(vec2 uv) {
    float d = texture(_MainTex, uv).r;
    vec2 texels = (uv - 0.5) / u_texelSize;
    d = mix(d, length(texels) - _CircleMorphRadius, clamp(_CircleMorphAmount, 0.0, 1.0));
    if (_EnableEdgeNoise == 1 || _Mode == kNoisyEdge) {
        float n = Noise(uv) - 0.5;
        d += n * _EdgeNoiseA + sin(n * 12.0 + _NoiseAnimTime * 2.0) * _EdgeNoiseB;
    }
    return d - _Offset;
}

// Which way the distance grows, one texel long.
vec2 Gradient(vec2 uv) {
    vec2 g;
    if (_FixGradient > 0.5) {
        vec2 dx = vec2(u_texelSize.x, 0.0), dy = vec2(0.0, u_texelSize.y);
        g = vec2(Distance(uv + dx) - Distance(uv - dx), Distance(uv + dy) - Distance(uv - dy)) * 0.5;
    } else {
        g = texture(_MainTex, uv).gb;
    }
    float len = length(g);
    return len > 1e-5 ? g / len : vec2(0.0);
}

// 1 inside the shape, 0 outside, over one screen pixel.
float Inside(float d, float aa) {
    return 1.0 - smoothstep(-aa, aa, d);
}

// 1 on the outline band of half-width `width`.
float Band(float d, float width, float aa) {
    return 1.0 - smoothstep(width - aa, width + aa, abs(d));
}

vec3 Over(vec3 under, vec4 over, float amount) {
    return mix(under, over.rgb, over.a * clamp(amount, 0.0, 1.0));
}

vec3 SolidWithBorder(float d, float aa) {
    vec3 c = Over(_Background.rgb, _Fill, Inside(d, aa));
    return Over(c, _Border, Band(d, _BorderWidth, aa));
}

vec3 DistanceBands(float d) {
    float v = d * _DistanceVisualisationScale;
    vec3 tone = v > 0.0 ? vec3(0.95, 0.62, 0.28) : vec3(0.36, 0.62, 0.95);
    vec3 c = tone * (1.0 - exp(-0.06 * abs(v)));
    c *= 0.78 + 0.22 * cos(6.2831853 * abs(v) / 6.0);
    return mix(c, vec3(1.0), 1.0 - smoothstep(0.0, 0.9, abs(v)));
}

vec3 Arrows(vec2 uv, vec3 under) {
    float tiles = max(_ArrowTiles, 1.0);
    vec2 cell = floor(uv * tiles);
    vec2 centre = (cell + 0.5) / tiles;
    vec2 g = Gradient(centre);
    if (dot(g, g) < 0.5) return under;
    vec2 local = fract(uv * tiles) - 0.5;
    // Turn the cell so that the picture's +x follows the gradient.
    vec2 along = vec2(dot(local, g), dot(local, vec2(-g.y, g.x)));
    vec4 arrow = texture(_ArrowTex, along * 0.9 + 0.5);
    return Over(under, vec4(vec3(1.0), arrow.a), _ArrowOpacity);
}

vec3 Bevel(vec2 uv, float d, float aa) {
    vec3 c = _Background.rgb;
    float inside = Inside(d, aa);
    if (inside > 0.0) {
        float depth = max(_BevelCurvature, 0.5);
        float rise = clamp(-d / depth, 0.0, 1.0);  // 0 at the rim, 1 on the plateau
        vec2 g = Gradient(uv);
        vec3 normal = normalize(vec3(g * (1.0 - rise) * 2.0, 1.0));
        float light = dot(normal, normalize(vec3(-0.6, 0.6, 0.55)));
        vec3 lit = _Fill.rgb * (0.35 + 0.9 * max(light, 0.0)) + vec3(0.35) * pow(max(light, 0.0), 24.0);
        c = mix(c, lit, inside * _Fill.a);
    }
    return Over(c, _Border, Band(d, _BorderWidth, aa) * 0.8);
}

vec3 EdgeFind(vec2 uv, float d, float aa) {
    vec2 p = uv;
    int steps = clamp(_EdgeFindSteps, 0, 32);
    for (int i = 0; i < 32; ++i) {
        if (i >= steps) break;
        float here = Distance(p);
        p -= Gradient(p) * here * u_texelSize;
    }
    vec3 found = texture(_TileTex, clamp(p, 0.0, 1.0)).rgb;
    float fade = exp(-abs(d) * 0.04);
    vec3 c = mix(_Background.rgb, found, 0.25 + 0.75 * fade);
    return Over(c, _Border, Band(d, _BorderWidth, aa));
}

void main() {
    vec2 uv = v_uv;
    float d = Distance(uv);
    float aa = max(fwidth(d), 1e-4);
    vec3 c;
    float alpha = 1.0;
    if (_Mode == 0) {
        c = vec3(0.0);
    } else if (_Mode == 1) {
        vec4 raw = texture(_MainTex, uv);
        c = raw.rgb;
        alpha = raw.a;
    } else if (_Mode == 2) {
        c = DistanceBands(d);
    } else if (_Mode == 3) {
        // Direction as colour, darker inside the shape, arrows along it and the outline over them.
        vec2 g = Gradient(uv);
        vec3 direction = vec3(g * 0.5 + 0.5, 0.55) * mix(0.8, 0.45, Inside(d, aa));
        c = Arrows(uv, direction);
        c = mix(c, vec3(1.0), 0.9 * Band(d, max(_BorderWidth * 0.5, aa), aa));
    } else if (_Mode == 4) {
        c = Over(_Background.rgb, _Fill, Inside(d, aa));
    } else if (_Mode == 5) {
        c = Over(_Background.rgb, _Border, Band(d, _BorderWidth, aa));
    } else if (_Mode == 6) {
        c = SolidWithBorder(d, aa);
    } else if (_Mode == 7) {
        float soft = max(_BorderWidth, aa);
        c = Over(_Background.rgb, _Fill, 1.0 - smoothstep(-soft, soft, d));
    } else if (_Mode == 8) {
        float glow = _NeonBrightness * pow(clamp(1.0 - abs(d) / 24.0, 0.0, 1.0), max(_NeonPower, 0.01));
        float core = Band(d, _BorderWidth, aa);
        c = _Background.rgb * 0.35 + _Border.rgb * glow * 1.6 + vec3(1.0, 0.92, 0.85) * core;
    } else if (_Mode == 9) {
        float width = max(_BorderWidth * 2.0, aa);  // wide enough to show the ramp across the outline
        vec3 edge = texture(_EdgeTex, vec2(clamp((d + width) / (2.0 * width), 0.0, 1.0), 0.5)).rgb;
        c = Over(_Background.rgb, _Fill, Inside(d, aa));
        c = mix(c, edge, Band(d, width, aa));
    } else if (_Mode == 10) {
        float shadow = Distance(uv - vec2(_ShadowDist, -_ShadowDist) * u_texelSize);
        float spread = max(_ShadowBorderWidth, aa);
        c = mix(_Background.rgb, vec3(0.0), 0.65 * (1.0 - smoothstep(-spread, spread, shadow)));
        c = Over(c, _Fill, Inside(d, aa));
        c = Over(c, _Border, Band(d, _BorderWidth, aa));
    } else if (_Mode == 11) {
        c = Bevel(uv, d, aa);
    } else if (_Mode == 12) {
        c = EdgeFind(uv, d, aa);
    } else if (_Mode == 13) {
        c = vec3(Noise(uv));
    } else {
        c = SolidWithBorder(d, aa);
    }
    if (_Grid > 0.0) {
        // Texel lines one screen pixel wide.
        vec2 texel = uv / u_texelSize;
        vec2 width = fwidth(texel);
        vec2 line = 1.0 - smoothstep(vec2(0.0), width, min(fract(texel), 1.0 - fract(texel)));
        c = mix(c, vec3(0.0), _Grid * max(line.x, line.y));
    }
    o_color = vec4(c, alpha) * v_color;
}
