/*
 * Holds the GLSL ES sources as strings: mesh, sky, sprite and UI programs, plus fragment stages
 * for a depth-only pass and for reading depth back. The mesh, sky and sprite fragment stages call
 * functions and read uniforms of the common block, so its text has to precede theirs; the
 * remaining stages stand alone. None of the strings has a #version line or a default float
 * precision, so both must be put in front before compiling, the version first. Fog and sky share
 * one gradient, which is what lets distant geometry melt into the horizon without a seam.
 */
#include "engine/render/shaders.h"

namespace eng::shaders {

// uSunDir is the way the light travels, so shading uses its negative; it must be unit length.
// fogColor flattens the view direction to y = 0, where skyGradient gives uSkyHorizon plus glow;
// looking straight up or down leaves no direction to normalise, so +z stands in. Fog start must
// stay below fog end, or smoothstep is undefined. shoulder leaves values up to 0.8 alone and meets
// its curve there with slope 1, so no edge shows: 1.0 becomes 0.8 + 0.2 * (1 - 1/e), about 0.93.
const char* const kCommon = R"(
uniform vec3 uEye;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uGround;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCloudColor;
uniform vec4 uAir;  // fog start, fog end, night, sun size
uniform vec2 uCover;  // clouds, stars
uniform float uTime;

float hash12(vec2 p) {
    vec3 p3 = fract(vec3(p.xyx) * 0.1031);
    p3 += dot(p3, p3.yzx + 33.33);
    return fract((p3.x + p3.y) * p3.z);
}

float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash12(i), hash12(i + vec2(1, 0)), u.x), mix(hash12(i + vec2(0, 1)), hash12(i + vec2(1, 1)), u.x),
               u.y);
}

// The sky's gradient and the sun's glow; at the horizon this is exactly the fog's colour.
vec3 skyGradient(vec3 d) {
    float h = d.y;
    vec3 c = h >= 0.0 ? mix(uSkyHorizon, uSkyTop, pow(clamp(h, 0.0, 1.0), 0.55))
                      : mix(uSkyHorizon, uGround, smoothstep(0.0, 0.2, -h));
    float s = max(dot(d, -uSunDir), 0.0);
    float glow = pow(s, 6.0) * 0.18 + pow(s, 48.0) * 0.35;
    return c + uSunColor * glow * uAir.w * (1.0 - 0.6 * uAir.z);
}

vec3 fogColor(vec3 toFragment) {
    vec3 flat3 = toFragment;
    flat3.y = 0.0;
    float l = length(flat3);
    return skyGradient(l > 1e-4 ? flat3 / l : vec3(0, 0, 1));
}

// Light above 0.8 rolls off toward 1 instead of clipping, so that sunlit pale walls keep their colour.
vec3 shoulder(vec3 c) {
    vec3 over = max(c - 0.8, 0.0);
    return min(c, vec3(0.8)) + 0.2 * (1.0 - exp(-over / 0.2));
}

vec3 applyFog(vec3 color, vec3 world) {
    vec3 d = world - uEye;
    float f = smoothstep(uAir.x, uAir.y, length(d));
    return mix(color, fogColor(d), f);
}
)";

// SKINNED must be defined as 0 or 1. When it is 1 the bone matrices take vertices straight to
// world space and aModel is ignored; indices must lie in 0 to 63 and weights add up to 1, as
// nothing normalises them. Otherwise aModel, which fills locations 6 to 9, places the instance,
// and the inverse transpose keeps normals perpendicular under uneven scale, so no axis may be
// scaled to zero. Waves are a function of world position, so adjoining water meshes meet without
// gaps.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aBones;
layout(location = 5) in vec4 aWeights;
layout(location = 6) in mat4 aModel;

uniform mat4 uViewProjection;
uniform int uSurface;
uniform float uWaveTime;
#if SKINNED
layout(std140) uniform Skin { mat4 uBones[64]; };
#endif

out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;

void main() {
#if SKINNED
    mat4 skin = uBones[int(aBones.x)] * aWeights.x + uBones[int(aBones.y)] * aWeights.y +
                uBones[int(aBones.z)] * aWeights.z + uBones[int(aBones.w)] * aWeights.w;
    vec4 world = skin * vec4(aPosition, 1.0);
    vec3 normal = mat3(skin) * aNormal;
#else
    vec4 world = aModel * vec4(aPosition, 1.0);
    vec3 normal = transpose(inverse(mat3(aModel))) * aNormal;
#endif
    if (uSurface == 2)
        world.y += 0.06 * sin(world.x * 0.7 + uWaveTime * 1.3) + 0.05 * sin(world.z * 0.9 + uWaveTime * 1.1);
    vWorld = world.xyz;
    vNormal = normal;
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

// Patterns change base and emission first, then the surface is lit, rolled off and fogged, so fog
// stays exactly the sky's colour. detail() is full from 12 pixels per cell and gone at 4; the
// constants it fades to are the patterns' covered areas: glass 0.64 * 0.58 = 0.37, paving joints 1
// - 0.94 * 0.94 = 0.12. Change a band's limits and its constant must follow. Points outside the
// shadow map count as lit; the normal offset and bias keep surfaces from shadowing themselves.
// Lamp ranges must be above zero: at half range a lamp gives 0.5 squared, a quarter.
const char* const kMeshFragment = R"(
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
out vec4 fragColor;

uniform vec4 uColor;
uniform vec4 uEmission;  // rgb, night emission
uniform int uSurface;    // 0 lit, 1 unlit, 2 water
uniform int uPattern;    // 0 none, 1 windows, 2 road, 3 paving, 4 zebra
uniform vec2 uPatternCell;
uniform vec3 uPatternColor;
uniform float uLitWindows;
uniform bool uDoubleSided;
uniform float uWaveTime;

uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowViewProjection;
uniform float uShadowOn;
uniform float uShadowTexel;

uniform int uLightCount;
uniform vec3 uLightPosition[4];
uniform vec3 uLightColor[4];
uniform float uLightRange[4];

// 1 inside [a, b], softened over a pixel so that thin lines do not flicker.
float band(float x, float a, float b) {
    float w = max(fwidth(x), 1e-4);
    return clamp((x - a) / w + 0.5, 0.0, 1.0) * clamp((b - x) / w + 0.5, 0.0, 1.0);
}

// How much of a pattern's detail survives at this distance: none once a cell is only a few pixels wide, where
// it would shimmer; the surface then shows the detail's average.
float detail(vec2 cell) {
    vec2 w = fwidth(cell);
    return clamp(1.5 - max(w.x, w.y) * 6.0, 0.0, 1.0);
}

float shadowAt(vec3 world, vec3 n) {
    if (uShadowOn < 0.5) return 1.0;
    vec4 s = uShadowViewProjection * vec4(world + n * 0.08, 1.0);
    vec3 p = s.xyz / s.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = 0.0015;
    float t = uShadowTexel;
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-t, -t) * 0.7, p.z - bias)) +
                texture(uShadowMap, vec3(p.xy + vec2(t, -t) * 0.7, p.z - bias)) +
                texture(uShadowMap, vec3(p.xy + vec2(-t, t) * 0.7, p.z - bias)) +
                texture(uShadowMap, vec3(p.xy + vec2(t, t) * 0.7, p.z - bias));
    // Shadows fade out toward the edge of the map instead of ending in a line.
    vec2 edge = min(p.xy, 1.0 - p.xy);
    float fade = smoothstep(0.0, 0.08, min(edge.x, edge.y));
    return mix(1.0, lit * 0.25, fade);
}

void windows(inout vec3 base, inout vec3 emission, vec3 n) {
    if (abs(n.y) > 0.5) return;
    vec2 cell = vUv / uPatternCell;
    vec2 id = floor(cell), f = fract(cell);
    float keep = detail(cell);
    float glass = mix(0.37, band(f.x, 0.18, 0.82) * band(f.y, 0.28, 0.86), keep);
    float frame = mix(0.1, band(f.x, 0.14, 0.86) * band(f.y, 0.24, 0.9) - glass, keep);
    float pick = hash12(id);
    vec3 reflection = mix(uPatternColor, uSkyHorizon * 0.8, 0.35 + 0.25 * pick);
    base = mix(base, base * 0.7, frame);
    base = mix(base, reflection, glass);
    float lit = step(pick, uLitWindows) * uAir.z;
    vec3 warm = mix(vec3(1.0, 0.78, 0.45), vec3(0.9, 0.95, 1.0), step(0.8, hash12(id + 7.0)));
    emission += warm * glass * lit * 1.1;
}

void road(inout vec3 base) {
    float half_ = uPatternCell.x * 0.5;
    float u = abs(vUv.x);
    float dash = band(fract(vUv.y / uPatternCell.y), 0.0, 0.5);
    float centre = band(u, -1.0, 0.07) * dash;
    float edge = band(u, half_ - 0.45, half_ - 0.3);
    float grain = noise(vUv * 3.0) * 0.06 + noise(vUv * 0.4) * 0.05;
    base *= 0.95 + grain;
    base = mix(base, uPatternColor, max(centre, edge));
}

void paving(inout vec3 base) {
    vec2 cell = vUv / uPatternCell;
    vec2 id = floor(cell), f = fract(cell);
    float keep = detail(cell);
    float joint = 1.0 - band(f.x, 0.03, 0.97) * band(f.y, 0.03, 0.97);
    base *= 0.94 + 0.12 * mix(0.5, hash12(id), keep);
    base = mix(base, uPatternColor, mix(0.12, joint, keep));
}

void zebra(inout vec3 base) {
    float stripe = band(fract(vUv.x / uPatternCell.x), 0.0, 0.5);
    base = mix(base, uPatternColor, stripe);
}

vec3 water(vec3 base, inout float alpha) {
    vec2 p = vWorld.xz;
    float t = uWaveTime;
    vec3 n = normalize(vec3(0.10 * cos(p.x * 0.7 + t * 1.3) + 0.05 * cos(p.x * 2.3 + p.y * 1.7 + t * 2.1),
                            1.0,
                            0.08 * cos(p.y * 0.9 + t * 1.1) + 0.05 * cos(p.y * 2.9 - p.x * 1.3 + t * 1.7)));
    vec3 v = normalize(uEye - vWorld);
    float fresnel = pow(1.0 - max(dot(n, v), 0.0), 3.0);
    vec3 sky = skyGradient(reflect(-v, n));
    vec3 c = mix(base * (uAmbientSky + uSunColor * 0.35), sky, 0.25 + 0.6 * fresnel);
    float glint = pow(max(dot(reflect(uSunDir, n), v), 0.0), 160.0);
    alpha = mix(0.78, 0.96, fresnel) * alpha;
    return c + uSunColor * glint * 1.5 * shadowAt(vWorld, n);
}

void main() {
    vec3 base = vColor.rgb * uColor.rgb;
    float alpha = vColor.a * uColor.a;
    vec3 n = normalize(vNormal);
    if (uDoubleSided && !gl_FrontFacing) n = -n;
    vec3 emission = uEmission.rgb + base * uEmission.a * uAir.z;
    if (uPattern == 1) windows(base, emission, n);
    else if (uPattern == 2) road(base);
    else if (uPattern == 3) paving(base);
    else if (uPattern == 4) zebra(base);

    vec3 color;
    if (uSurface == 1) {
        color = base + emission;
    } else if (uSurface == 2) {
        color = water(base, alpha) + emission;
    } else {
        float up = n.y * 0.5 + 0.5;
        vec3 ambient = mix(uAmbientGround, uAmbientSky, up);
        float sun = max(dot(n, -uSunDir), 0.0) * shadowAt(vWorld, n);
        vec3 light = ambient + uSunColor * sun;
        for (int i = 0; i < 4; ++i) {
            if (i >= uLightCount) break;
            vec3 d = uLightPosition[i] - vWorld;
            float dist = length(d);
            float fall = clamp(1.0 - dist / uLightRange[i], 0.0, 1.0);
            light += uLightColor[i] * fall * fall * max(dot(n, d / max(dist, 1e-3)), 0.0);
        }
        color = base * light + emission;
    }
    fragColor = vec4(applyFog(shoulder(color), vWorld), alpha);
}
)";

// The colour is only a filler: the pass is about the depth that rasterising writes. Vertex and
// material alpha are not looked at, so a see-through surface drawn with this is as solid as any
// other.
const char* const kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Needs no vertex buffer, just a draw of three vertices: ids 0, 1 and 2 give (-1, -1), (3, -1) and
// (-1, 3), whose overhang is clipped. With z equal to w the depth is exactly 1, so over a buffer
// cleared to 1 the depth test must accept equal values; nearer opaque meshes then hide the sky.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
    // One triangle that covers the screen, on the far plane.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The view ray runs from the unprojected near point to the far one, so the eye's position is not
// needed. The order matters: stars and the sun's disc are added first so that clouds, mixed in
// last, can cover them. The three noise weights add up to 1, which keeps n in 0 to 1; a cover of
// 0.4 starts clouds at n = 0.6 and makes them full at 0.9. Adding 0.12 to d.y bounds the division
// near the horizon, and both layers fade to nothing there to match the fog.
const char* const kSkyFragment = R"(
in vec2 vNdc;
out vec4 fragColor;
uniform mat4 uInverseViewProjection;

vec3 clouds(vec3 d, vec3 c) {
    if (d.y <= 0.0 || uCover.x <= 0.0) return c;
    vec2 p = d.xz / (d.y + 0.12) * 1.6 + vec2(uTime * 0.01, uTime * 0.004);
    float n = noise(p) * 0.55 + noise(p * 2.1) * 0.3 + noise(p * 4.3) * 0.15;
    float cover = smoothstep(1.0 - uCover.x, 1.0 - uCover.x + 0.3, n);
    float shade = 0.78 + 0.22 * noise(p * 1.3 + 4.0);
    vec3 lit = uCloudColor * (uAmbientSky * 0.6 + uSunColor * 0.55) * shade;
    // Clouds thin out toward the horizon, which stays the fog's colour.
    return mix(c, lit, cover * smoothstep(0.0, 0.25, d.y));
}

vec3 stars(vec3 d, vec3 c) {
    if (d.y <= 0.0 || uCover.y <= 0.0) return c;
    vec2 p = vec2(atan(d.z, d.x), asin(clamp(d.y, -1.0, 1.0))) * 90.0;
    vec2 id = floor(p);
    float h = hash12(id);
    float star = step(0.985, h) * smoothstep(0.35, 0.0, length(fract(p) - 0.5));
    float twinkle = 0.75 + 0.25 * sin(uTime * 3.0 + h * 60.0);
    return c + vec3(star * twinkle * uCover.y * smoothstep(0.0, 0.2, d.y)) * (1.0 - uCover.x);
}

void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec4 near = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec3 d = normalize(far.xyz / far.w - near.xyz / near.w);
    vec3 c = skyGradient(d);
    c = stars(d, c);
    float s = dot(d, -uSunDir);
    float disc = smoothstep(0.9994 - 0.0004 * uAir.w, 0.9997 - 0.0002 * uAir.w, s);
    c += uSunColor * disc * 2.0;
    c = clouds(d, c);
    fragColor = vec4(c, 1.0);
}
)";

// Positions arrive in world space, with no model matrix, so whoever fills the buffer has already
// turned and scaled each sprite. The attribute locations differ from the mesh shader's: here 1 is
// the UV and 2 the colour.
const char* const kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Round shapes take UVs of 0 to 1 across the quad, so r is 0 in the middle and 1 at the edges'
// midpoints, and the corners vanish. A soft sprite is at half strength at r = 0.6; a blob stays
// full out to 0.45. Glyphs read coverage from the red channel. Fog changes the colour but not the
// alpha, which is not multiplied into it, so blending has to do that.
const char* const kSpriteFragment = R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform int uShape;  // 0 solid, 1 soft, 2 glyph, 3 blob
uniform sampler2D uTexture;
void main() {
    vec4 c = vColor;
    if (uShape == 1) {
        float r = length(vUv * 2.0 - 1.0);
        c.a *= 1.0 - smoothstep(0.2, 1.0, r);
    } else if (uShape == 2) {
        c.a *= texture(uTexture, vUv).r;
    } else if (uShape == 3) {
        float r = length(vUv * 2.0 - 1.0);
        c.a *= 1.0 - smoothstep(0.45, 1.0, r);
    }
    if (c.a <= 0.002) discard;
    fragColor = vec4(applyFog(c.rgb, vWorld), c.a);
}
)";

// Positions are pixels with y upward: on a 1280 by 720 screen (0, 0) is the bottom left corner and
// (640, 360) the middle. uScreen must not be zero. Every vertex gets the same depth, so what
// covers what within the UI depends on the order of drawing.
const char* const kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// With uAlphaOnly the red channel is coverage and the vertex colour supplies the tint, as for
// single-channel glyphs; otherwise texture and vertex colour are multiplied. Neither fog nor
// roll-off applies, so UI colours come out as given.
const char* const kOverlayFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform bool uAlphaOnly;
void main() {
    vec4 t = texture(uTexture, vUv);
    fragColor = uAlphaOnly ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
}
)";

// The same three-vertex triangle as the sky's, but at middle depth and with no outputs; it suits a
// fragment stage that finds its place from gl_FragCoord.
const char* const kScreenVertex = R"(
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Splits depth into 24 bits over red, green and blue, high byte first, so that it can be read back
// from an RGBA8 target: 0.5 becomes 8388608, stored as 128, 0, 0. The reader gets it back as (r *
// 65536 + g * 256 + b) / 16777215, which is depth buffer depth and not metres. Each pixel fetches
// the texel at its own coordinates, so target and texture must line up one to one. Both float and
// int need highp, since mediump need not hold 24 bits.
const char* const kDepthReadFragment = R"(
uniform highp sampler2D uDepth;
out vec4 fragColor;
void main() {
    float d = texelFetch(uDepth, ivec2(gl_FragCoord.xy), 0).r;
    // Rounded in float, the top of the range would carry into a 25th bit.
    uint v = min(uint(clamp(d, 0.0, 1.0) * 16777215.0 + 0.5), 16777215u);
    fragColor = vec4(float(v >> 16u), float((v >> 8u) & 255u), float(v & 255u), 255.0) / 255.0;
}
)";

}  // namespace eng::shaders
