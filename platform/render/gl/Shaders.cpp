#include "platform/render/gl/Shaders.h"

namespace rw::gl::shaders {

// Lighting is worked out per vertex (the props are low-poly and flat-shaded, and a software
// rasteriser thanks us for it); fog per pixel, since the ground is one big quad.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec2 aUv;

uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uColour;
uniform vec2 uUvScale;
uniform vec2 uUvOffset;
uniform float uWorldUv;
uniform int uLit;
uniform vec3 uEmission;
uniform vec3 uAmbient;
uniform vec3 uSunDirection;
uniform vec3 uSunColour;
uniform int uPointCount;
uniform vec3 uPointPosition[4];
uniform vec3 uPointColour[4];
uniform float uPointRange[4];
uniform vec3 uCameraPosition;

out vec4 vColour;
out vec2 vUv;
out vec3 vView;

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    // Linear across a triangle, so the pixel's distance to the eye is exact without the subtraction.
    vView = world.xyz - uCameraPosition;
    vec3 light = vec3(1.0);
    if (uLit == 1) {
        vec3 n = normalize(uNormalMatrix * aNormal);
        // A little light from the sky above and the ground below keeps shaded sides readable.
        float hemi = 0.5 + 0.5 * n.y;
        light = uAmbient * (0.75 + 0.5 * hemi) + uSunColour * max(dot(n, -uSunDirection), 0.0);
        for (int i = 0; i < 4; ++i) {
            if (i >= uPointCount) break;
            vec3 d = uPointPosition[i] - world.xyz;
            float dist = length(d);
            float fall = clamp(1.0 - dist / uPointRange[i], 0.0, 1.0);
            light += uPointColour[i] * fall * fall * (0.35 + 0.65 * max(dot(n, d / max(dist, 0.0001)), 0.0));
        }
    }
    vColour = vec4(aColour.rgb * uColour.rgb * light + uEmission, aColour.a * uColour.a);
    vUv = uWorldUv > 0.0 ? world.xz / uWorldUv : aUv * uUvScale + uUvOffset;
    gl_Position = uViewProjection * world;
}
)";

// Built twice, with TEXTURED defined and without: a software rasteriser runs both sides of a branch
// for every pixel, so an untextured material would pay for a filtered read it throws away.
const char* const kMeshFragment = R"(
in vec4 vColour;
in vec2 vUv;
in vec3 vView;

uniform sampler2D uTexture;
// Fog as one ramp toward one colour, so that no pixel pays for a choice: the amount is
// clamp(distance * x + y), (0, 0) where there is no fog, and glows fade toward black.
uniform vec2 uFogRamp;
uniform vec3 uFogColour;

out vec4 fragColour;

void main() {
    vec4 c = vColour;
#ifdef TEXTURED
    c *= texture(uTexture, vUv);
#endif
    float f = clamp(length(vView) * uFogRamp.x + uFogRamp.y, 0.0, 1.0);
    fragColour = vec4(mix(c.rgb, uFogColour, f), c.a);
}
)";

const char* const kFullScreenVertex = R"(
out vec2 vNdc;
void main() {
    // One triangle that covers the screen, from the vertex number alone.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The sky's view ray comes from the corners: the triangle lies at w = 1 on the far plane, where a
// point moves linearly with the screen, so the ray from the eye interpolates exactly and each pixel
// is spared a matrix product and a division.
const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
out vec3 vRay;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vRay = far.xyz / far.w - uCameraPosition;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The sky's hash and value noise, put before the sky's and the cloud bake's bodies. The cloud band's
// noise depends on the view direction alone, nothing a location sets, so it is baked into a cube
// map once (kCloudBakeFragment) and the sky only looks it up: per pixel, three octaves of hashing
// were a fifth of a software-rasterised frame.
const char* const kSkyNoise = R"(
float hash(vec3 p) { return fract(sin(dot(p, vec3(12.9898, 78.233, 37.719))) * 43758.5453); }

float noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    float a = hash(vec3(i, 1.0));
    float b = hash(vec3(i + vec2(1.0, 0.0), 1.0));
    float c = hash(vec3(i + vec2(0.0, 1.0), 1.0));
    float d = hash(vec3(i + vec2(1.0, 1.0), 1.0));
    return mix(mix(a, b, f.x), mix(c, d, f.x), f.y);
}
)";

// Built with CLOUDS and STARS defined or not, for the same reason as the mesh program's texture.
const char* const kSkyFragment = R"(
in vec3 vRay;

uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunDirection; // of unit length
uniform vec3 uSunColour;
uniform float uSunSize;
uniform float uStars;
uniform float uClouds;
uniform vec3 uCloudColour;
uniform samplerCube uCloudNoise;

out vec4 fragColour;

void main() {
    vec3 dir = normalize(vRay);
    float y = dir.y;
    // One power for both halves: the exponent is chosen, not the result of two.
    bool up = y >= 0.0;
    vec3 col = mix(uHorizon, up ? uTop : uBottom, pow(min(abs(y), 1.0), up ? 0.55 : 0.35));
    if (uSunSize > 0.0) {
        // Small angles: 1 - cos(a) is about a * a / 2, which spares an arc cosine per pixel.
        float a2 = max(2.0 * (1.0 - dot(dir, uSunDirection)), 0.0);
        float s2 = uSunSize * uSunSize;
        float disc = 1.0 - smoothstep(s2 * 0.72, s2, a2);
        float glow = exp(-a2 / (s2 * 40.0));
        col += uSunColour * (disc + 0.35 * glow);
    }
#ifdef CLOUDS
    if (y > 0.0) {
        float n = texture(uCloudNoise, dir).r;
        float cover = smoothstep(1.0 - uClouds, 1.0 - uClouds + 0.3, n) * smoothstep(0.0, 0.25, y);
        col = mix(col, uCloudColour, cover * 0.85);
    }
#endif
#ifdef STARS
    // One hash per pixel, no map: a star map sharp enough to keep a star's edge within a pixel
    // takes 6 MB, and one sine costs a software rasteriser about what a cube-map read does.
    if (y > 0.0) {
        float h = hash(floor(dir * 260.0));
        col += vec3(smoothstep(0.9965, 1.0, h)) * uStars * smoothstep(0.02, 0.25, y);
    }
#endif
    fragColour = vec4(col, 1.0);
}
)";

// One face of the cloud noise's cube map: uFace turns the face's (s, t, 1) into a direction.
const char* const kCloudBakeFragment = R"(
in vec2 vNdc;
uniform mat3 uFace;
out vec4 fragColour;

void main() {
    vec3 dir = normalize(uFace * vec3(vNdc, 1.0));
    // Held at the horizon below it, so filtering across the horizon blends like values.
    vec2 p = dir.xz / (max(dir.y, 0.0) + 0.08) * 1.6;
    float n = noise(p) * 0.6 + noise(p * 2.3 + 7.0) * 0.3 + noise(p * 5.1 + 3.0) * 0.1;
    fragColour = vec4(n, 0.0, 0.0, 1.0);
}
)";

const char* const kUiVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;

uniform mat4 uMatrix;

out vec2 vUv;
out vec4 vColour;
out vec2 vLocal;
out vec4 vShape;

void main() {
    vUv = aUv;
    vColour = aColour;
    vLocal = aLocal;
    vShape = aShape;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// Built with TEXT defined for the font's draws, PLAIN for flat colours (no picture to read) and
// neither for pictures: a software rasteriser would run every branch for every pixel.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColour;
in vec2 vLocal;
in vec4 vShape;

uniform sampler2D uTexture;

out vec4 fragColour;

void main() {
#ifdef TEXT
    // The atlas holds distances to the glyph's edge, 0.5 on the edge.
    float d = texture(uTexture, vUv).r;
    float w = max(fwidth(d) * 0.75, 0.004);
    float a = smoothstep(0.5 - w, 0.5 + w, d);
    fragColour = vec4(vColour.rgb, vColour.a * a);
#else
#ifdef PLAIN
    vec4 c = vColour;
#else
    vec4 c = vColour * texture(uTexture, vUv);
#endif
    // Rounded rectangle: signed distance to the edge in pixels, half a pixel of smoothing.
    float r = vShape.z;
    vec2 q = abs(vLocal) - (vShape.xy - vec2(r));
    float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    c.a *= clamp(0.5 - dist, 0.0, 1.0);
    fragColour = c;
#endif
}
)";

// Edge smoothing after the simple FXAA: the luma of the four diagonal neighbours finds the edge's
// direction and the pixel is blended with its two neighbours along it, as far as FXAA's two near
// taps would reach. Every read is one texel (the picture is sampled NEAREST) and none is skipped:
// a software rasteriser runs every branch for every pixel, and there a filtered read cost five
// times a plain one, so FXAA's filtered taps (and its far ones) are left out. Where there is no
// edge the pixel stays as it is.
const char* const kSmoothingFragment = R"(
uniform sampler2D uTexture;
uniform vec2 uTexel;
out vec4 fragColour;

void main() {
    vec2 uv = gl_FragCoord.xy * uTexel;
    vec3 luma = vec3(0.299, 0.587, 0.114);
    vec3 rgbM = texture(uTexture, uv).rgb;
    float lNW = dot(textureOffset(uTexture, uv, ivec2(-1, -1)).rgb, luma);
    float lNE = dot(textureOffset(uTexture, uv, ivec2(1, -1)).rgb, luma);
    float lSW = dot(textureOffset(uTexture, uv, ivec2(-1, 1)).rgb, luma);
    float lSE = dot(textureOffset(uTexture, uv, ivec2(1, 1)).rgb, luma);
    float lM = dot(rgbM, luma);
    float lMin = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
    float lMax = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
    vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNW + lSW) - (lNE + lSE));
    float reduce = max((lNW + lNE + lSW + lSE) * 0.03125, 1.0 / 128.0);
    // How far FXAA's taps would lie along each axis, in pixels; the blend takes the longer one.
    vec2 reach = abs(dir) * (1.0 / 6.0) / (min(abs(dir.x), abs(dir.y)) + reduce);
    vec2 along = reach.x >= reach.y ? vec2(uTexel.x, 0.0) : vec2(0.0, uTexel.y);
    vec3 ends = texture(uTexture, uv + along).rgb + texture(uTexture, uv - along).rgb;
    vec3 blended = mix(rgbM, 0.5 * ends, min(max(reach.x, reach.y), 1.0));
    bool edge = lMax - lMin >= max(0.0312, lMax * 0.125);
    fragColour = vec4(edge ? blended : rgbM, 1.0);
}
)";

} // namespace rw::gl::shaders
