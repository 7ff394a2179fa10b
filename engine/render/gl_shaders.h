#pragma once
// GLSL sources of the built-in shaders (GLSL 3.30 core; written to port to GLSL ES 3.00 by changing
// the version line).
//
// Each source is compiled in variants: `#define`s put in front of it (see gl_variants.h) say which
// features a draw needs. On a software rasteriser both sides of every branch are run for every
// pixel, so a feature that a draw does not use must be compiled out, not switched off by a uniform.

namespace eng::glsl {

constexpr int kMaxLights = 8;

// Lights come sorted: the per-pixel directional ones (PIXEL_DIR of them, the shadow caster first),
// then the per-pixel point lights (PIXEL_POINT), then the directional and the point lights done per
// vertex (VERTEX_DIR, VERTEX_POINT). Counts known when compiling let every loop unroll and keep
// only its own kind's arithmetic.
inline constexpr const char* kLightCommon = R"(
#define MAX_LIGHTS 8
#define PIXEL_LIGHTS (PIXEL_DIR + PIXEL_POINT)
#define VERTEX_POINT_START (PIXEL_LIGHTS + VERTEX_DIR)
#define LIGHTS (VERTEX_POINT_START + VERTEX_POINT)
uniform vec4 u_lightPos[MAX_LIGHTS];   // w = 0: xyz is the direction towards the light; w = 1: position
uniform vec3 u_lightColor[MAX_LIGHTS]; // colour x intensity
uniform float u_lightRange[MAX_LIGHTS];

// What point light i brings to p before the angle to the surface counts.
vec3 pointReach(int i, vec3 p, out vec3 L) {
  vec3 d = u_lightPos[i].xyz - p;
  float dist = length(d);
  L = d / max(dist, 1e-4);
  float x = clamp(dist / u_lightRange[i], 0.0, 1.0);
  return u_lightColor[i] * (1.0 - x * x) * (1.0 - x * x);
}

vec3 pointLight(int i, vec3 p, vec3 n, out vec3 L) {
  return pointReach(i, p, L) * max(dot(n, L), 0.0);
}

vec3 directionalLight(int i, vec3 n, out vec3 L) {
  L = u_lightPos[i].xyz;
  return u_lightColor[i] * max(dot(n, L), 0.0);
}
)";

// The fog's terms are worked out once a draw, not on every pixel: linear fog is
// clamp(distance x u_fog.x + u_fog.y) = clamp((end - distance) / (end - start)); exp2 fog is
// exp2(-(density x distance)^2) = exp2(squared distance x u_fog.x), which needs no square root.
inline constexpr const char* kFogCommon = R"(
uniform vec3 u_fogColor;
uniform vec2 u_fog;
vec3 applyFog(vec3 rgb, vec3 toEye) {
#if FOG == 1
  float f = clamp(length(toEye) * u_fog.x + u_fog.y, 0.0, 1.0);
#else
  float f = exp2(dot(toEye, toEye) * u_fog.x);
#endif
  return mix(u_fogColor, rgb, f);
}
)";

inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_viewProj;
uniform mat3 u_normalMat;
uniform vec4 u_mainST;     // xy scale, zw offset
uniform float u_mainFlip;  // 1 = the texture's rows start at the top
uniform vec3 u_cameraPos;
out vec3 v_toEye;  // from the surface to the camera: the fog's distance without a pixel's subtraction
out vec3 v_normal;
out vec2 v_uv;
#if VERTEX_COLOR
out vec4 v_color;
#endif
uniform vec3 u_ambient;
out vec3 v_vertexLight;  // the ambient light and the lights done per vertex
void main() {
  vec4 wp = u_model * vec4(a_pos, 1.0);
  v_toEye = u_cameraPos - wp.xyz;
  v_normal = normalize(u_normalMat * a_normal);
  vec2 uv = a_uv * u_mainST.xy + u_mainST.zw;
  if (u_mainFlip > 0.5) uv.y = 1.0 - uv.y;
  v_uv = uv;
#if VERTEX_COLOR
  v_color = a_color;
#endif
  // The ambient light is added here, once a vertex, rather than on every pixel.
  vec3 acc = u_ambient;
#if !LOOKUP
  vec3 L;
  for (int i = PIXEL_LIGHTS; i < VERTEX_POINT_START; ++i)
    acc += directionalLight(i, v_normal, L);
  for (int i = VERTEX_POINT_START; i < LIGHTS; ++i)
    acc += pointLight(i, wp.xyz, v_normal, L);
#endif
  v_vertexLight = acc;
  gl_Position = u_viewProj * wp;
}
)";

inline constexpr const char* kLitFragment = R"(
in vec3 v_toEye;
in vec3 v_normal;
in vec2 v_uv;
#if VERTEX_COLOR
in vec4 v_color;
#endif
in vec3 v_vertexLight;
uniform vec4 u_color;
uniform sampler2D u_mainTex;
uniform vec3 u_ambient;
uniform vec3 u_emission;
uniform vec3 u_specColor;
uniform float u_shininess;
uniform vec3 u_cameraPos;
uniform sampler2DShadow u_shadowMap;
uniform mat4 u_shadowMatrix;
uniform vec2 u_shadowTexel;
uniform sampler2D u_reflTex;
uniform float u_reflStrength;
uniform vec4 u_viewportPx;
out vec4 o_color;

vec3 worldPos() { return u_cameraPos - v_toEye; }

#if SHADOW
float shadowAt(vec3 p, vec3 n, vec3 L) {
  // A little slope-dependent push along the normal keeps lit faces free of acne.
  float slope = 1.0 - max(dot(n, L), 0.0);
  vec4 s = u_shadowMatrix * vec4(p + n * (0.02 + 0.05 * slope), 1.0);
  vec3 c = s.xyz / s.w;
  if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
  float sum = 0.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x)
      sum += texture(u_shadowMap, vec3(c.xy + vec2(x, y) * u_shadowTexel, c.z - 0.0005));
  return sum / 9.0;
}
#endif

#if LOOKUP
// Texel (x, y) of a w x h lookup holds the lighting at N·L = 2x / w - 1 and N·V = y / h: a look-up
// blends the two texels it falls between and stops at the last one rather than wrapping round.
uniform sampler2D u_lookupTex;
uniform float u_lookupFlip;

vec4 lookupAt(float ndl, float ndv) {
  vec2 size = vec2(textureSize(u_lookupTex, 0));
  vec2 t = clamp(vec2(ndl * 0.5 + 0.5, ndv) * size, vec2(0.0), size - 1.0);
  vec2 uv = (t + 0.5) / size;
  if (u_lookupFlip > 0.5) uv.y = 1.0 - uv.y;
  return textureLod(u_lookupTex, uv, 0.0);
}

// Every light of a lookup material is done here, per pixel at any quality: the lookup is its look.
// LOOKUP 1: red + green light the surface, blue is the highlight, alpha a view-dependent share of
// the ambient light; 2: rgb is each light's colour; 3: as 2, and alpha darkens it at grazing view.
vec3 lookupLighting(vec3 albedo) {
  vec3 n = normalize(v_normal);
  vec3 V = normalize(v_toEye);
  float ndv = max(dot(n, V), 0.0);
  vec3 light = u_ambient;
  vec3 highlight = vec3(0.0);
  for (int i = 0; i < LIGHTS; ++i) {
    vec3 L;
    vec3 c;
    if (i < PIXEL_DIR || (i >= PIXEL_LIGHTS && i < VERTEX_POINT_START)) {
      L = u_lightPos[i].xyz;
      c = u_lightColor[i];
    } else {
      c = pointReach(i, worldPos(), L);
    }
    float ndl = dot(n, L);
#if SHADOW
    // In shadow the surface reads as turned away from the light: the lookup's dark side, not black.
    if (i == 0) ndl = mix(min(ndl, 0.0), ndl, shadowAt(worldPos(), n, L));
#endif
    vec4 t = lookupAt(ndl, ndv);
#if LOOKUP == 1
    light += c * (t.r + t.g);
    highlight += c * t.b;
#else
    light += c * t.rgb;
#if SPECULAR
    highlight += c * max(ndl, 0.0) * pow(max(dot(n, normalize(L + V)), 0.0), u_shininess * 128.0);
#endif
#endif
  }
  vec4 view = lookupAt(0.0, ndv);  // what hangs on the view alone
  vec3 rgb = albedo * light;
#if LOOKUP == 1 || SPECULAR
  rgb += highlight * u_specColor;
#endif
#if LOOKUP == 1
  rgb += u_ambient * view.a;
#elif LOOKUP == 3
  rgb *= view.a;
#endif
  return rgb;
}
#endif

void main() {
#if TEXTURED
  vec4 albedo = u_color * texture(u_mainTex, v_uv);
#else
  vec4 albedo = u_color;
#endif
#if VERTEX_COLOR
  albedo *= v_color;
#endif
  vec3 rgb = u_emission;
#if LOOKUP
  rgb += lookupLighting(albedo.rgb);
#else
  vec3 light = v_vertexLight;
#if PIXEL_LIGHTS > 0
  vec3 n = normalize(v_normal);
#if SPECULAR
  vec3 V = normalize(v_toEye);
  vec3 highlight = vec3(0.0);
#endif
  // Constant bounds: the loop is unrolled and each light keeps only its own kind's arithmetic.
  for (int i = 0; i < PIXEL_LIGHTS; ++i) {
    vec3 L;
    vec3 c;
    if (i < PIXEL_DIR) c = directionalLight(i, n, L);
    else c = pointLight(i, worldPos(), n, L);
#if SHADOW
    if (i == 0) c *= shadowAt(worldPos(), n, L);
#endif
    light += c;
#if SPECULAR
    vec3 H = normalize(L + V);
    highlight += c * pow(max(dot(n, H), 0.0), u_shininess * 128.0);
#endif
  }
#if SPECULAR
  rgb += highlight * u_specColor;
#endif
#endif
  rgb += albedo.rgb * light;
#endif
#if REFLECTION
  vec2 suv = (gl_FragCoord.xy - u_viewportPx.xy) / u_viewportPx.zw;
  rgb = mix(rgb, texture(u_reflTex, suv).rgb, u_reflStrength);
#endif
#if FOG
  rgb = applyFog(rgb, v_toEye);
#endif
  o_color = vec4(rgb, albedo.a);
}
)";

inline constexpr const char* kUnlitVertex = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_viewProj;
uniform vec4 u_mainST;
uniform float u_mainFlip;
uniform vec3 u_cameraPos;
out vec3 v_toEye;
out vec2 v_uv;
#if VERTEX_COLOR
out vec4 v_color;
#endif
void main() {
  vec4 wp = u_model * vec4(a_pos, 1.0);
  v_toEye = u_cameraPos - wp.xyz;
  vec2 uv = a_uv * u_mainST.xy + u_mainST.zw;
  if (u_mainFlip > 0.5) uv.y = 1.0 - uv.y;
  v_uv = uv;
#if VERTEX_COLOR
  v_color = a_color;
#endif
  gl_Position = u_viewProj * wp;
}
)";

inline constexpr const char* kUnlitFragment = R"(
in vec3 v_toEye;
in vec2 v_uv;
#if VERTEX_COLOR
in vec4 v_color;
#endif
uniform vec4 u_color;
uniform sampler2D u_mainTex;
out vec4 o_color;
void main() {
#if TEXTURED
  vec4 c = u_color * texture(u_mainTex, v_uv);
#else
  vec4 c = u_color;
#endif
#if VERTEX_COLOR
  c *= v_color;
#endif
#if FOG
  c.rgb = applyFog(c.rgb, v_toEye);
#endif
  o_color = c;
}
)";

// A pixel's ray, unnormalised, is linear in its screen position, so the vertices give it to every
// pixel exactly without perspective. For a perspective view it runs from the eye to the point of
// the far plane behind the pixel, scaled by that point's w: both are linear on the screen, for an
// oblique (mirror) projection too, and the sign of w is the same across the screen. For an
// orthographic one, from the near plane to the far plane: the same for every pixel.
inline constexpr const char* kSkyVertex = R"(
uniform mat4 u_invViewProj;
uniform vec4 u_eye;       // xyz the camera's position; w = 1 perspective, 0 orthographic
uniform float u_raySign;  // the sign of the far points' w
noperspective out vec3 v_ray;
void main() {
  // One triangle that covers the screen, on the far plane.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 near = u_invViewProj * vec4(p, -1.0, 1.0);
  vec4 far = u_invViewProj * vec4(p, 1.0, 1.0);
  if (u_eye.w > 0.5) v_ray = (far.xyz - u_eye.xyz * far.w) * u_raySign;
  else v_ray = far.xyz / far.w - near.xyz / near.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// SIX_SIDED: the six face textures, gathered into one cube map (one lookup a pixel instead of six).
// Otherwise a gradient from the bottom through the horizon to the top, with a sun when SUN is set.
inline constexpr const char* kSkyFragment = R"(
noperspective in vec3 v_ray;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_bottom;
uniform float u_exponent;
uniform vec3 u_sunDir;     // towards the sun
uniform vec4 u_sunColor;   // rgb, a = strength
uniform float u_sunSize;
uniform vec4 u_tint;
uniform samplerCube u_cube;
out vec4 o_color;

void main() {
  vec3 d = normalize(v_ray);
#if SIX_SIDED
  o_color = vec4(texture(u_cube, d).rgb * u_tint.rgb, 1.0);
#else
  // Above and below the horizon share one power: a software rasteriser runs both sides of a
  // branch, and each power is a logarithm and an exponential on every pixel.
  vec3 c = mix(u_horizon, d.y >= 0.0 ? u_top : u_bottom, pow(abs(d.y), u_exponent));
#if SUN
  float s = max(dot(d, u_sunDir), 0.0);
  float s2 = s * s, s4 = s2 * s2;
  c += u_sunColor.rgb * u_sunColor.a * (pow(s, 1.0 / max(u_sunSize, 1e-4)) + 0.25 * s4 * s4);
#endif
  o_color = vec4(c, 1.0);
#endif
}
)";

// Refraction: the frame as drawn so far (grabbed once per camera), looked up at this fragment's
// screen position bent by BUMPS (0, 1 or 2) normal maps, then tinted by the colour and main
// texture.
inline constexpr const char* kRefractVertex = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_viewProj;
out vec2 v_uv;
#if VERTEX_COLOR
out vec4 v_color;
#endif
void main() {
  v_uv = a_uv;
#if VERTEX_COLOR
  v_color = a_color;
#endif
  gl_Position = u_viewProj * u_model * vec4(a_pos, 1.0);
}
)";

inline constexpr const char* kRefractFragment = R"(
in vec2 v_uv;
#if VERTEX_COLOR
in vec4 v_color;
#endif
uniform vec4 u_color;
uniform sampler2D u_mainTex;
uniform vec4 u_mainST;
uniform float u_mainFlip;
uniform sampler2D u_grabTex;
uniform vec4 u_viewportPx;
uniform sampler2D u_bump0;
uniform sampler2D u_bump1;
uniform vec4 u_bump0ST;
uniform vec4 u_bump1ST;
uniform float u_bump0Flip;
uniform float u_bump1Flip;
uniform vec2 u_bumpScale;  // strength x the size of one grabbed pixel
out vec4 o_color;

vec2 mapUv(vec4 st, float flip) {
  vec2 uv = v_uv * st.xy + st.zw;
  if (flip > 0.5) uv.y = 1.0 - uv.y;
  return uv;
}

void main() {
  vec2 bend = vec2(0.0);
#if BUMPS > 0
  bend += texture(u_bump0, mapUv(u_bump0ST, u_bump0Flip)).rg * 2.0 - 1.0;
#endif
#if BUMPS > 1
  bend += texture(u_bump1, mapUv(u_bump1ST, u_bump1Flip)).rg * 2.0 - 1.0;
#endif
  vec2 suv = (gl_FragCoord.xy - u_viewportPx.xy) / u_viewportPx.zw + bend * u_bumpScale;
#if TEXTURED
  vec4 tint = u_color * texture(u_mainTex, mapUv(u_mainST, u_mainFlip));
#else
  vec4 tint = u_color;
#endif
#if VERTEX_COLOR
  tint *= v_color;
#endif
  o_color = vec4(texture(u_grabTex, suv).rgb * tint.rgb, tint.a);
}
)";

inline constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 a_pos;
uniform mat4 u_model;
uniform mat4 u_viewProj;
void main() { gl_Position = u_viewProj * u_model * vec4(a_pos, 1.0); }
)";

inline constexpr const char* kDepthFragment = R"(
void main() {}
)";

}  // namespace eng::glsl
