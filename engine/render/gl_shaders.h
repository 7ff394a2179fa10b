#pragma once
// GLSL sources of the built-in shaders (GLSL 3.30 core; written to port to GLSL ES 3.00 by changing
// the version line).

namespace eng::glsl {

constexpr int kMaxLights = 8;

inline constexpr const char* kLightCommon = R"(
#define MAX_LIGHTS 8
uniform int u_lightCount;
uniform vec4 u_lightPos[MAX_LIGHTS];   // w = 0: xyz is the direction towards the light; w = 1: position
uniform vec3 u_lightColor[MAX_LIGHTS]; // colour x intensity
uniform float u_lightRange[MAX_LIGHTS];
uniform float u_lightPixel[MAX_LIGHTS]; // 1 = lit per pixel

vec3 lightAt(int i, vec3 p, vec3 n, out vec3 L) {
  vec4 lp = u_lightPos[i];
  float att = 1.0;
  if (lp.w == 0.0) {
    L = lp.xyz;
  } else {
    vec3 d = lp.xyz - p;
    float dist = length(d);
    L = d / max(dist, 1e-4);
    float x = clamp(dist / u_lightRange[i], 0.0, 1.0);
    att = (1.0 - x * x) * (1.0 - x * x);
  }
  return u_lightColor[i] * att * max(dot(n, L), 0.0);
}
)";

inline constexpr const char* kFogCommon = R"(
uniform int u_fogMode;      // 0 off, 1 linear, 2 exp2
uniform vec3 u_fogColor;
uniform vec3 u_fogParams;   // density, start, end
vec3 applyFog(vec3 rgb, float dist) {
  if (u_fogMode == 0) return rgb;
  float f;
  if (u_fogMode == 1) {
    f = clamp((u_fogParams.z - dist) / max(u_fogParams.z - u_fogParams.y, 1e-4), 0.0, 1.0);
  } else {
    float d = u_fogParams.x * dist;
    f = exp2(-d * d);
  }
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
out vec3 v_worldPos;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_vertexLight;
void main() {
  vec4 wp = u_model * vec4(a_pos, 1.0);
  v_worldPos = wp.xyz;
  v_normal = normalize(u_normalMat * a_normal);
  vec2 uv = a_uv * u_mainST.xy + u_mainST.zw;
  if (u_mainFlip > 0.5) uv.y = 1.0 - uv.y;
  v_uv = uv;
  v_color = a_color;
  vec3 acc = vec3(0.0);
  vec3 L;
  for (int i = 0; i < u_lightCount; ++i) {
    if (u_lightPixel[i] < 0.5) acc += lightAt(i, wp.xyz, v_normal, L);
  }
  v_vertexLight = acc;
  gl_Position = u_viewProj * wp;
}
)";

inline constexpr const char* kLitFragment = R"(
in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_vertexLight;
uniform vec4 u_color;
uniform sampler2D u_mainTex;
uniform vec3 u_ambient;
uniform vec3 u_emission;
uniform vec3 u_specColor;
uniform float u_shininess;
uniform vec3 u_cameraPos;
uniform int u_shadowLight;  // index of the light whose shadow is drawn, -1 = none
uniform sampler2DShadow u_shadowMap;
uniform mat4 u_shadowMatrix;
uniform float u_receiveShadows;
uniform vec2 u_shadowTexel;
uniform float u_reflOn;
uniform sampler2D u_reflTex;
uniform float u_reflStrength;
uniform vec4 u_viewportPx;
out vec4 o_color;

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

void main() {
  vec4 albedo = u_color * texture(u_mainTex, v_uv) * v_color;
  vec3 n = normalize(v_normal);
  vec3 V = normalize(u_cameraPos - v_worldPos);
  vec3 light = u_ambient + v_vertexLight;
  vec3 highlight = vec3(0.0);
  for (int i = 0; i < u_lightCount; ++i) {
    if (u_lightPixel[i] < 0.5) continue;
    vec3 L;
    vec3 c = lightAt(i, v_worldPos, n, L);
    if (i == u_shadowLight && u_receiveShadows > 0.5) c *= shadowAt(v_worldPos, n, L);
    light += c;
    vec3 H = normalize(L + V);
    highlight += c * pow(max(dot(n, H), 0.0), u_shininess * 128.0);
  }
  vec3 rgb = albedo.rgb * light + highlight * u_specColor + u_emission;
  if (u_reflOn > 0.5) {
    vec2 suv = (gl_FragCoord.xy - u_viewportPx.xy) / u_viewportPx.zw;
    rgb = mix(rgb, texture(u_reflTex, suv).rgb, u_reflStrength);
  }
  o_color = vec4(applyFog(rgb, length(u_cameraPos - v_worldPos)), albedo.a);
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
out vec3 v_worldPos;
out vec2 v_uv;
out vec4 v_color;
void main() {
  vec4 wp = u_model * vec4(a_pos, 1.0);
  v_worldPos = wp.xyz;
  vec2 uv = a_uv * u_mainST.xy + u_mainST.zw;
  if (u_mainFlip > 0.5) uv.y = 1.0 - uv.y;
  v_uv = uv;
  v_color = a_color;
  gl_Position = u_viewProj * wp;
}
)";

inline constexpr const char* kUnlitFragment = R"(
in vec3 v_worldPos;
in vec2 v_uv;
in vec4 v_color;
uniform vec4 u_color;
uniform sampler2D u_mainTex;
uniform vec3 u_cameraPos;
out vec4 o_color;
void main() {
  vec4 c = u_color * texture(u_mainTex, v_uv) * v_color;
  o_color = vec4(applyFog(c.rgb, length(u_cameraPos - v_worldPos)), c.a);
}
)";

inline constexpr const char* kSkyVertex = R"(
out vec2 v_ndc;
void main() {
  // One triangle that covers the screen, on the far plane.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  v_ndc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec2 v_ndc;
uniform mat4 u_invViewProj;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_bottom;
uniform float u_exponent;
uniform vec3 u_sunDir;     // towards the sun
uniform vec4 u_sunColor;   // rgb, a = strength (0 = no sun)
uniform float u_sunSize;
uniform float u_sixSided;
uniform vec4 u_tint;
uniform sampler2D u_face[6];  // +X, -X, +Y, -Y, +Z, -Z
uniform float u_faceFlip[6];
out vec4 o_color;

vec3 faceSample(vec3 d) {
  vec3 a = abs(d);
  int face;
  vec2 uv;
  if (a.x >= a.y && a.x >= a.z) {
    face = d.x > 0.0 ? 0 : 1;
    uv = vec2(d.x > 0.0 ? -d.z : d.z, d.y) / a.x;
  } else if (a.y >= a.z) {
    face = d.y > 0.0 ? 2 : 3;
    uv = vec2(d.x, d.y > 0.0 ? -d.z : d.z) / a.y;
  } else {
    face = d.z > 0.0 ? 4 : 5;
    uv = vec2(d.z > 0.0 ? d.x : -d.x, d.y) / a.z;
  }
  uv = uv * 0.5 + 0.5;
  vec3 c;
  // Sampler arrays need constant indices in GLSL 3.30.
  if (face == 0) c = texture(u_face[0], vec2(uv.x, u_faceFlip[0] > 0.5 ? 1.0 - uv.y : uv.y)).rgb;
  else if (face == 1) c = texture(u_face[1], vec2(uv.x, u_faceFlip[1] > 0.5 ? 1.0 - uv.y : uv.y)).rgb;
  else if (face == 2) c = texture(u_face[2], vec2(uv.x, u_faceFlip[2] > 0.5 ? 1.0 - uv.y : uv.y)).rgb;
  else if (face == 3) c = texture(u_face[3], vec2(uv.x, u_faceFlip[3] > 0.5 ? 1.0 - uv.y : uv.y)).rgb;
  else if (face == 4) c = texture(u_face[4], vec2(uv.x, u_faceFlip[4] > 0.5 ? 1.0 - uv.y : uv.y)).rgb;
  else c = texture(u_face[5], vec2(uv.x, u_faceFlip[5] > 0.5 ? 1.0 - uv.y : uv.y)).rgb;
  return c * u_tint.rgb;
}

void main() {
  vec4 nearP = u_invViewProj * vec4(v_ndc, -1.0, 1.0);
  vec4 farP = u_invViewProj * vec4(v_ndc, 1.0, 1.0);
  vec3 d = normalize(farP.xyz / farP.w - nearP.xyz / nearP.w);
  if (u_sixSided > 0.5) {
    o_color = vec4(faceSample(d), 1.0);
    return;
  }
  vec3 c;
  if (d.y >= 0.0) c = mix(u_horizon, u_top, pow(d.y, u_exponent));
  else c = mix(u_horizon, u_bottom, pow(-d.y, u_exponent));
  float s = max(dot(d, u_sunDir), 0.0);
  c += u_sunColor.rgb * u_sunColor.a * (pow(s, 1.0 / max(u_sunSize, 1e-4)) + 0.25 * pow(s, 8.0));
  o_color = vec4(c, 1.0);
}
)";

// Refraction: the frame as drawn so far (grabbed once per camera), looked up at this fragment's
// screen position bent by up to two normal maps, then tinted by the colour and main texture.
inline constexpr const char* kRefractVertex = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_viewProj;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_viewProj * u_model * vec4(a_pos, 1.0);
}
)";

inline constexpr const char* kRefractFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform vec4 u_color;
uniform sampler2D u_mainTex;
uniform vec4 u_mainST;
uniform float u_mainFlip;
uniform sampler2D u_grabTex;
uniform vec4 u_viewportPx;
uniform int u_bumpCount;   // normal maps in use: 0, 1 or 2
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
  if (u_bumpCount > 0) bend += texture(u_bump0, mapUv(u_bump0ST, u_bump0Flip)).rg * 2.0 - 1.0;
  if (u_bumpCount > 1) bend += texture(u_bump1, mapUv(u_bump1ST, u_bump1Flip)).rg * 2.0 - 1.0;
  vec2 suv = (gl_FragCoord.xy - u_viewportPx.xy) / u_viewportPx.zw + bend * u_bumpScale;
  vec4 tint = u_color * texture(u_mainTex, mapUv(u_mainST, u_mainFlip)) * v_color;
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
