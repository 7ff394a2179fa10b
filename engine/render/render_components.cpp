/*
 * Ties mesh, camera, light and particle components to the renderer and reads their JSON: component
 * fields, scene settings and material files. RenderModule keeps raw pointers to the added
 * components; when the renderer draws, buildFrame turns the active ones into a FrameDesc, and
 * otherwise gatherBoxes hands over bounding boxes, so visibility can still be answered. A
 * renderer's or emitter's address is its id in frames, cull boxes and visibility queries, so
 * removal must clear all that is kept under it. Scene settings are parsed twice by the same
 * readers: once as a check, then again in sceneLoaded, which keeps the values.
 */
#include "engine/render/render_components.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "engine/core/codecs.h"
#include "engine/core/data_error.h"
#include "engine/core/engine.h"
#include "engine/data/assets.h"
#include "engine/render/particle_components.h"

namespace eng {

namespace {

// Keeps the order of the remaining entries, which mainCamera relies on when it falls back to the
// first active camera. A pointer that is not in the list changes nothing.
template <class T>
void eraseOne(std::vector<T*>& v, T* x) {
  v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

glm::vec4 vec4Of(const Color& c) {
  return {c.r, c.g, c.b, c.a};
}

// The detail of a round primitive's name: "sphere:12x8" gives 12 segments round and 8 rings,
// "cylinder:12" 12 segments. False for a detail that is malformed or too coarse to be round.
bool readDetail(const std::string& detail, int* segments, int* rings) {
  int s = 0, r = 0;
  char x = 0, rest = 0;
  // The last %c catches leftovers, so the count tells the forms apart: "12" gives 1 and "12x8"
  // gives 3, while "12x" gives 2 and "12x8z" gives 4, and both of those are refused below.
  const int n = std::sscanf(detail.c_str(), "%d%c%d%c", &s, &x, &r, &rest);
  // With one number *rings keeps the caller's default: "sphere:12" has 12 segments and 16 rings.
  if (n == 1 && s >= 3) {
    *segments = s;
    return true;
  }
  if (n != 3 || x != 'x' || s < 3 || r < 2) return false;
  *segments = s;
  *rings = r;
  return true;
}

// The bands a sphere's name keeps: "2-8" is bands 2 to 8 counted from the top, 1 the first. False
// for a malformed range or one outside the rings.
bool readBands(const std::string& bands, int rings, int* first, int* last) {
  int a = 0, b = 0;
  char dash = 0, rest = 0;
  // As in readDetail, a fourth conversion means trailing text, so only a count of exactly 3
  // passes.
  if (std::sscanf(bands.c_str(), "%d%c%d%c", &a, &dash, &b, &rest) != 3 || dash != '-')
    return false;
  // Checked while still counted from 1. The results count from 0 and include both ends: "2-8"
  // gives first 1 and last 7.
  if (a < 1 || b < a || b > rings) return false;
  *first = a - 1;
  *last = b - 1;
  return true;
}

// Cuts the name at its colons and builds the mesh. "sphere:12x8:2-7" has colons at 6 and 11, which
// leaves "12x8" for the detail and "2-7" for the bands, so first is 1 and last is 6. Null means
// the name is no primitive, and the mesh codec then tries it as a file path.
MeshPtr makePrimitive(const std::string& name) {
  const size_t colon = name.find(':');
  const std::string base = name.substr(0, colon);
  int segments = 24, rings = base == "sphere" ? 16 : 8;
  // A last of -1 stands for "no bands given". The real last band is rings - 1, which is not known
  // until the detail has been read.
  int first = 0, last = -1;
  if (colon != std::string::npos) {
    // Only a sphere may have a second colon. In a capsule's name it stays in the detail, where
    // readDetail refuses it as trailing text.
    const size_t bands = base == "sphere" ? name.find(':', colon + 1) : std::string::npos;
    // Without bands the count wraps round to a huge number, and substr stops at the end of the
    // name.
    const std::string detail = name.substr(colon + 1, bands - colon - 1);
    // The order matters: readDetail sets the rings that readBands checks its range against. A box,
    // plane, quad or wedge with any detail is refused here too.
    if ((base != "sphere" && base != "cylinder" && base != "capsule") ||
        !readDetail(detail, &segments, &rings) ||
        (bands != std::string::npos && !readBands(name.substr(bands + 1), rings, &first, &last))) {
      return nullptr;
    }
  }
  if (base == "box") return makeBox();
  if (base == "sphere")
    return makeSphereBands(0.5f, segments, rings, first, last < 0 ? rings - 1 : last);
  if (base == "cylinder") return makeCylinder(0.5f, 1.0f, segments);
  if (base == "capsule") return makeCapsule(0.5f, 2.0f, segments, rings);
  if (base == "plane") return makePlane(1.0f, 1.0f);
  if (base == "quad") return makeQuad();
  if (base == "wedge") return makeWedge();
  return nullptr;
}

// Unit primitives, made once and shared.
MeshPtr primitive(const std::string& name) {
  // Keyed by the whole name, so "sphere" and "sphere:24x16" are two meshes although their detail
  // is equal. The cache holds its meshes until the program ends, and users of one name share one
  // mesh: a change to it shows in all of them.
  static std::map<std::string, MeshPtr> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  MeshPtr m = makePrimitive(name);
  // Failures are not kept, because mesh file paths come through here as well and would fill the
  // map with nulls.
  if (m) cache[name] = m;
  return m;
}

// The scene settings this module reads. Each reader throws FieldError (BadFieldValue for a part),
// so a scene file is checked by the same code that later reads it.
glm::vec3 readColour3(const nlohmann::json& v) {
  codec_detail::expectArray(v, 3, "[r, g, b]");
  return {codec_detail::toFloat(v[0]), codec_detail::toFloat(v[1]), codec_detail::toFloat(v[2])};
}

// A missing key gives the fallback; a key with a wrong value throws and never falls back silently.
float fogNumber(const nlohmann::json& f, const char* key, float fallback) {
  if (!f.contains(key)) return fallback;
  if (!f[key].is_number()) throw BadFieldValue(key, "expected a number");
  try {
    return codec_detail::toFloat(f[key]);
  } catch (const FieldError& e) {
    // Thrown again with the key, since the inner error knows the value but not which fog field it
    // came from.
    throw BadFieldValue(key, e.what());
  }
}

// Starts from FogDesc's own defaults and replaces what the object names, so {} is valid and gives
// linear fog.
FogDesc readFog(const nlohmann::json& f) {
  if (!f.is_object())
    throw FieldError("expected {\"mode\", \"color\", \"density\", \"start\", \"end\"}");
  // An unknown key is an error, so a misspelt "densty" is reported instead of leaving the default
  // in force unnoticed.
  for (auto it = f.begin(); it != f.end(); ++it) {
    const std::string& k = it.key();
    if (k != "mode" && k != "color" && k != "density" && k != "start" && k != "end")
      throw BadFieldValue(k, "no such fog field");
  }
  FogDesc fog;
  // A mode that is not a string becomes its JSON text, so 3 ends in the unknown-mode error below
  // as '3'. An absent mode means linear.
  const std::string mode = f.contains("mode") && f["mode"].is_string()
                               ? f["mode"].get<std::string>()
                           : f.contains("mode") ? f["mode"].dump()
                                                : "linear";
  if (mode == "linear")
    fog.mode = FogMode::Linear;
  else if (mode == "exp2")
    fog.mode = FogMode::Exp2;
  else if (mode == "off")
    fog.mode = FogMode::Off;
  else
    throw BadFieldValue("mode", "unknown fog mode '" + mode + "' (linear, exp2 or off)");
  if (f.contains("color")) {
    try {
      fog.color = readColour3(f["color"]);
    } catch (const FieldError& e) {
      throw BadFieldValue("color", e.what());
    }
  }
  fog.density = fogNumber(f, "density", fog.density);
  fog.start = fogNumber(f, "start", fog.start);
  fog.end = fogNumber(f, "end", fog.end);
  if (fog.density < 0) throw BadFieldValue("density", "must be 0 or more");
  return fog;
}

std::string skyboxPath(const nlohmann::json& v) {
  if (!v.is_string()) throw FieldError("expected a material path");
  return v.get<std::string>();
}

// These callbacks are checks: they parse the value, throw if it is bad and drop the result.
// sceneLoaded reads the settings again to use them.
void registerSceneSettings(Registry& r) {
  r.addSetting("ambient", [](const nlohmann::json& v, FieldContext&) { readColour3(v); });
  r.addSetting("fog", [](const nlohmann::json& v, FieldContext&) { readFog(v); });
  r.addSetting("skybox", [](const nlohmann::json& v, FieldContext& ctx) {
    std::string error;
    // A null skybox is valid and means none. Any other value must be a path whose material really
    // loads, so a broken material is reported with the scene file.
    if (!v.is_null() && !ctx.assets().load<Material>(skyboxPath(v), &error))
      throw FieldError(error);
  });
}

}  // namespace

// Primitive names are tried before files, so a mesh file named just "box" cannot be reached by
// that name. Null clears the mesh.
void FieldCodec<MeshPtr>::read(MeshPtr& out, const nlohmann::json& v, FieldContext& ctx) {
  if (v.is_null()) {
    out.reset();
    return;
  }
  if (!v.is_string()) throw FieldError("expected a primitive name or a mesh file path");
  const std::string name = v.get<std::string>();
  if (MeshPtr m = primitive(name)) {
    out = m;
    return;
  }
  std::string error;
  // A failed load leaves `out` null before the throw, whereas a value of the wrong JSON type
  // leaves the old mesh in place.
  out = ctx.assets().load<MeshData>(name, &error);
  if (!out) {
    throw FieldError(
        "'" + name +
        "' is neither a primitive (box, sphere, cylinder, capsule, plane, quad, wedge; "
        "sphere:12x8, cylinder:12 or capsule:12x4 with fewer or more segments and rings, "
        "sphere:12x8:2-7 with only some of the sphere's bands) "
        "nor a readable mesh file: " +
        error);
  }
}

void FieldCodec<std::optional<ShaderKind>>::read(std::optional<ShaderKind>& out,
                                                 const nlohmann::json& v, FieldContext&) {
  if (v.is_null()) {
    out.reset();
    return;
  }
  // Has no value until parseShaderKind succeeds. `out` is assigned after that, so a bad value
  // leaves the earlier kind untouched.
  ShaderKind kind;
  if (!v.is_string() || !parseShaderKind(v.get<std::string>(), &kind)) {
    throw FieldError(
        "expected a shader kind (lit, unlit, transparent, unlit transparent, additive, "
        "skybox, refract) or null");
  }
  out = kind;
}

// ---------------------------------------------------------------- components

Material& MeshRenderer::material() {
  // The first call gives this renderer its own copy, so that edits do not reach others using the
  // shared material. From then on the copy is what gets drawn, and assigning sharedMaterial no
  // longer changes the picture.
  if (!own_) {
    own_ = sharedMaterial ? sharedMaterial->clone() : std::make_shared<Material>();
  }
  return *own_;
}

// The renderer's own copy goes before the shared material. Null when there is neither, and
// buildFrame and gatherBoxes then skip the renderer.
const Material* MeshRenderer::drawnMaterial() const {
  return own_ ? own_.get() : sharedMaterial.get();
}

// Looks up the id that buildFrame and gatherBoxes hand over, which is this object's address; the
// three must stay the same. Without a RenderModule the answer is false.
bool MeshRenderer::isVisible() const {
  auto* m = engine().system<RenderModule>();
  return m && m->renderer().wasVisible(reinterpret_cast<std::uintptr_t>(this));
}

void MeshRenderer::checkValues() const {
  // The coarser stand-in takes over from farMesh, so it comes after it.
  if (!fartherMesh) return;
  if (!farMesh) throw BadFieldValue("fartherMesh", "needs a farMesh to take over from");
  // Written as a negated comparison so that NaN fails too. Equal distances are refused, as they
  // would leave farMesh no range of its own.
  if (!(fartherDistance > farDistance))
    throw BadFieldValue("fartherDistance", "must be more than farDistance");
}

// A snapshot of the camera for the renderer: later changes to the component need a new call.
// render() and renderCamera() make a fresh one each time.
CameraDesc Camera::describe() const {
  CameraDesc d;
  d.name = gameObject().name();
  d.view =
      viewOverride_ ? *viewOverride_ : viewFromPose(transform().position(), transform().rotation());
  d.projectionOverride = projectionOverride_;
  d.target = targetTexture;
  // This flag belongs to the module, so it applies alike to all cameras described while it is set.
  if (auto* m = engine().system<RenderModule>()) d.invertCulling = m->invertCulling();
  d.fieldOfView = fieldOfView;
  d.nearClip = nearClipPlane;
  d.farClip = farClipPlane;
  d.orthographic = orthographic;
  d.orthographicSize = orthographicSize;
  // Any other text, a misspelling included, falls through to the skybox.
  d.clearFlags = clearFlags == "color"     ? ClearFlags::SolidColor
                 : clearFlags == "depth"   ? ClearFlags::DepthOnly
                 : clearFlags == "nothing" ? ClearFlags::Nothing
                                           : ClearFlags::Skybox;
  d.clearColor = vec4Of(backgroundColor);
  // The cast keeps the bits: a mask of -1 becomes 0xffffffff, with every layer bit set.
  d.cullingMask = static_cast<std::uint32_t>(cullingMask);
  d.depth = depth;
  d.viewport = viewport;
  return d;
}

// Takes a point in screen pixels back through the inverse of projection times view. The ray starts
// at the near end of the view volume, not at the camera's position, and its direction has length
// 1.
void Camera::screenRay(glm::vec2 p, glm::vec3* origin, glm::vec3* direction) const {
  const Engine& e = engine();
  const float w = static_cast<float>(e.screenWidth());
  const float h = static_cast<float>(e.screenHeight());
  const CameraDesc d = describe();
  const glm::mat4 inv = glm::inverse(projectionFor(d, w * viewport.z, h * viewport.w) * d.view);
  // From pixels to -1..1 within the viewport. On a screen 800 wide with the viewport at x 0.5 and
  // width 0.5, pixel 600 gives (600 - 400) / 400 * 2 - 1 = 0, the middle of the right half.
  const float nx = (p.x - viewport.x * w) / (viewport.z * w) * 2.0f - 1.0f;
  const float ny = (p.y - viewport.y * h) / (viewport.w * h) * 2.0f - 1.0f;
  // Depth -1 and 1 are the near and far ends of GL's clip space; two points on the same pixel fix
  // the ray.
  glm::vec4 a = inv * glm::vec4(nx, ny, -1.0f, 1.0f);
  glm::vec4 b = inv * glm::vec4(nx, ny, 1.0f, 1.0f);
  // Each point has its own w after the inverse, so both must be divided before they can be
  // subtracted.
  a /= a.w;
  b /= b.w;
  *origin = glm::vec3(a);
  *direction = glm::normalize(glm::vec3(b - a));
}

// As the renderer sizes the viewport: the part of the target that the rectangle covers.
int Camera::pixelWidth() const {
  const int w = targetTexture ? targetTexture->width : engine().screenWidth();
  const glm::vec4 v = glm::clamp(viewport, glm::vec4(0.0f), glm::vec4(1.0f));
  // The width is cut to what is left beside x: on a target 800 wide, x 0.75 and width 0.5 give
  // min(0.5, 0.25) * 800 = 200. At least 1, so a viewport of no width still gives a usable size.
  return std::max(1, static_cast<int>(std::min(v.z, 1.0f - v.x) * w));
}

int Camera::pixelHeight() const {
  const int h = targetTexture ? targetTexture->height : engine().screenHeight();
  const glm::vec4 v = glm::clamp(viewport, glm::vec4(0.0f), glm::vec4(1.0f));
  // The same cut in height, again at least 1, so the aspect ratio in projectionMatrix never
  // divides by zero.
  return std::max(1, static_cast<int>(std::min(v.w, 1.0f - v.y) * h));
}

// Must choose between override and pose just as describe() does, or game code would see another
// view than the one drawn.
glm::mat4 Camera::worldToCameraMatrix() const {
  return viewOverride_ ? *viewOverride_
                       : viewFromPose(transform().position(), transform().rotation());
}

glm::mat4 Camera::projectionMatrix() const {
  // An override is returned as it is, whatever the viewport's shape.
  if (projectionOverride_) return *projectionOverride_;
  return projectionFor(describe(), static_cast<float>(pixelWidth()),
                       static_cast<float>(pixelHeight()));
}

// Draws this camera at once, apart from the module's own render(). Does nothing without a
// RenderModule.
void Camera::render(std::optional<ShaderKind> replacement) {
  if (auto* m = engine().system<RenderModule>()) m->renderCamera(engine(), *this, replacement);
}

// The names in the errors are the field names of the scene file, hence "lightType" for the member
// `type`. The negated comparisons let NaN fail as well.
void Light::checkValues() const {
  if (type != "directional" && type != "point")
    throw BadFieldValue("lightType", "unknown light type '" + type + "' (directional or point)");
  if (!(intensity >= 0)) throw BadFieldValue("intensity", "must be 0 or more");
  if (!(range >= 0)) throw BadFieldValue("range", "must be 0 or more");
}

LightDesc Light::describe() const {
  LightDesc d;
  // Any type but "point" counts as directional, which matters for a type set in code without
  // checkValues.
  d.type = type == "point" ? LightType::Point : LightType::Directional;
  d.position = transform().position();
  d.direction = transform().forward();
  d.color = {color.r, color.g, color.b};
  d.intensity = intensity;
  d.range = range;
  d.forcePixel = forcePixel;
  d.castShadows = shadows;
  return d;
}

// ---------------------------------------------------------------- the module

void RenderModule::componentAdded(Component& c) {
  // Disabled components are listed too, so the users of these lists test isActiveAndEnabled
  // themselves. The pointers are not owned: componentRemoved has to run before a component is
  // destroyed.
  if (auto* r = dynamic_cast<MeshRenderer*>(&c)) renderers_.push_back(r);
  if (auto* cam = dynamic_cast<Camera*>(&c)) cameras_.push_back(cam);
  if (auto* l = dynamic_cast<Light*>(&c)) lights_.push_back(l);
  if (auto* p = dynamic_cast<ParticleEmitter*>(&c)) emitters_.push_back(p);
}

void RenderModule::componentRemoved(Component& c) {
  // Ids are addresses: a component made later may reuse one, and must not inherit its visibility.
  if (auto* r = dynamic_cast<MeshRenderer*>(&c)) {
    eraseOne(renderers_, r);
    // The batches know the renderer by its address as well, so they must drop it along with the
    // list.
    batches_.forget(r);
    renderer_->forgetVisible(reinterpret_cast<std::uintptr_t>(r));
  }
  if (auto* cam = dynamic_cast<Camera*>(&c)) eraseOne(cameras_, cam);
  if (auto* l = dynamic_cast<Light*>(&c)) eraseOne(lights_, l);
  if (auto* p = dynamic_cast<ParticleEmitter*>(&c)) {
    eraseOne(emitters_, p);
    renderer_->forgetVisible(reinterpret_cast<std::uintptr_t>(p));
  }
}

// The first active camera tagged MainCamera, else the first active one in the order they were
// added, else null.
Camera* RenderModule::mainCamera() const {
  Camera* first = nullptr;
  for (Camera* c : cameras_) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->gameObject().compareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

// Goes back to the defaults before reading, so that nothing of the previous scene carries over
// where the new one leaves a setting out.
void RenderModule::sceneLoaded(Engine& engine) {
  const nlohmann::json& s = engine.sceneSettings();
  ambient_ = glm::vec3(0.25f);
  fog_ = FogDesc{};
  skybox_.reset();
  batches_.reset();
  // The scene file was checked when it was read; scenes made in code may still hold mistakes.
  try {
    // The first bad setting ends the reading: with a bad fog the ambient colour is kept, while fog
    // and skybox stay at their defaults.
    if (s.contains("ambient")) ambient_ = readColour3(s["ambient"]);
    if (s.contains("fog")) fog_ = readFog(s["fog"]);
    if (s.contains("skybox") && !s["skybox"].is_null()) {
      std::string error;
      skybox_ = engine.assets().load<Material>(skyboxPath(s["skybox"]), &error);
      // A skybox that cannot be loaded is a warning, and the scene goes on without one.
      if (!skybox_) engine.warn("scene " + std::to_string(engine.sceneIndex()) + ": " + error);
    }
  } catch (const std::exception& e) {
    engine.warn("scene " + std::to_string(engine.sceneIndex()) + " settings: " + e.what());
  }
}

// The frame holds raw pointers to meshes, materials and particle systems that the components keep
// alive, so it must be used up before any of them changes or goes. Both callers pass it straight
// to the renderer.
FrameDesc RenderModule::buildFrame(Engine& /*engine*/) {
  // The batches are brought up to date before the loop calls place() for each item, and items() is
  // read after the last of those calls. Keep this order.
  batches_.update(renderers_);
  FrameDesc f;
  std::vector<Camera*> cams;
  for (Camera* c : cameras_) {
    if (c->isActiveAndEnabled()) f.cameras.push_back(c->describe());
  }
  f.items.reserve(renderers_.size());
  for (MeshRenderer* r : renderers_) {
    if (!r->isActiveAndEnabled() || !r->mesh) continue;
    const Material* m = r->drawnMaterial();
    if (!m) continue;
    DrawItem item;
    item.mesh = r->mesh.get();
    item.material = m;
    item.model = r->transform().localToWorld();
    item.layer = r->gameObject().layer();
    item.id = reinterpret_cast<std::uintptr_t>(r);
    item.castShadows = r->castShadows;
    item.receiveShadows = r->receiveShadows;
    item.far[0].mesh = r->farMesh.get();
    item.far[0].distance = r->farDistance;
    item.far[1].mesh = r->fartherMesh.get();
    item.far[1].distance = r->fartherDistance;
    batches_.place(r, item);
    f.items.push_back(item);
  }
  f.batches = batches_.items();
  for (ParticleEmitter* p : emitters_) {
    if (!p->isActiveAndEnabled()) continue;
    ParticleDraw draw;
    draw.system = &p->particles();
    draw.material = p->drawnMaterial();
    draw.model = p->transform().localToWorld();
    draw.layer = p->gameObject().layer();
    draw.id = reinterpret_cast<std::uintptr_t>(p);
    f.particles.push_back(draw);
  }
  for (Light* l : lights_) {
    if (l->isActiveAndEnabled()) f.lights.push_back(l->describe());
  }
  f.ambient = ambient_;
  f.fog = fog_;
  f.skybox = skybox_.get();
  return f;
}

// The counterpart of buildFrame for when nothing is drawn. It must skip the same mesh renderers,
// or isVisible would answer differently with and without a window.
void RenderModule::gatherBoxes(std::vector<CullBox>& boxes) const {
  // clear() keeps the capacity, so a vector passed in again each frame soon stops allocating.
  boxes.clear();
  for (MeshRenderer* r : renderers_) {
    if (!r->isActiveAndEnabled() || !r->mesh || !r->drawnMaterial()) continue;
    boxes.push_back({reinterpret_cast<std::uintptr_t>(r), r->transform().localToWorld(),
                     r->mesh->bounds(), r->gameObject().layer()});
  }
  // Every emitter has a material to draw with; one without particles is seen by no camera.
  for (ParticleEmitter* p : emitters_) {
    if (!p->isActiveAndEnabled() || p->particles().count() == 0) continue;
    const ParticleSystem& s = p->particles();
    // The bounds are in the space the particles are stored in. World-space ones need the identity,
    // since the emitter's matrix would move them a second time.
    boxes.push_back({reinterpret_cast<std::uintptr_t>(p),
                     s.settings.worldSpace ? glm::mat4(1.0f) : p->transform().localToWorld(),
                     s.bounds(), p->gameObject().layer()});
  }
}

// Works on a copy of the camera's description, so the replacement shader holds for this one call
// and leaves the component as it was.
void RenderModule::renderCamera(Engine& engine, const Camera& camera,
                                std::optional<ShaderKind> replacement) {
  renderer_->setScreenSize(engine.screenWidth(), engine.screenHeight());
  CameraDesc d = camera.describe();
  d.replacementShader = replacement;
  // Without drawing no frame is built; the boxes are enough to record what this camera sees.
  if (!renderer_->draws()) {
    gatherBoxes(cullBoxes_);
    renderer_->addSeen(d, cullBoxes_);
    return;
  }
  renderer_->renderCamera(buildFrame(engine), d);
}

// Particles move here and not in render(), so drawing more cameras through renderCamera does not
// make them run faster.
void RenderModule::afterUpdate(Engine& engine) {
  const float dt = engine.time().deltaTime();
  for (ParticleEmitter* p : emitters_) {
    if (p->isActiveAndEnabled()) p->simulate(dt);
  }
}

void RenderModule::render(Engine& engine) {
  // Level 0 and below is low quality, and 1 and above is high.
  renderer_->setQuality(engine.qualityLevel() >= 1 ? Quality::High : Quality::Low);
  renderer_->setScreenSize(engine.screenWidth(), engine.screenHeight());
  if (!renderer_->draws()) {
    // Nothing is drawn, yet game code may ask what the cameras saw.
    batches_.buildWhenDue(renderers_);
    // Filled anew each frame, so cameras switched off or removed since then drop out.
    cullCameras_.clear();
    for (Camera* c : cameras_) {
      if (c->isActiveAndEnabled()) cullCameras_.push_back(c->describe());
    }
    gatherBoxes(cullBoxes_);
    renderer_->keepForCulling(cullCameras_, cullBoxes_);
    return;
  }
  renderer_->render(buildFrame(engine));
}

// ---------------------------------------------------------------- registration

void registerRenderComponents(Registry& r) {
  // The names given here are the keys of the scene file. The file says "material" for the member
  // sharedMaterial, so renaming the member is harmless while changing the string breaks scenes.
  r.add<MeshRenderer>("MeshRenderer")
      .QM_FIELD(MeshRenderer, mesh)
      .field("material", &MeshRenderer::sharedMaterial)
      .QM_FIELD(MeshRenderer, castShadows)
      .QM_FIELD(MeshRenderer, receiveShadows)
      .QM_FIELD(MeshRenderer, farMesh)
      .QM_FIELD(MeshRenderer, farDistance)
      .QM_FIELD(MeshRenderer, fartherMesh)
      .QM_FIELD(MeshRenderer, fartherDistance);
  r.add<Camera>("Camera")
      .QM_FIELD(Camera, fieldOfView)
      .QM_FIELD(Camera, nearClipPlane)
      .QM_FIELD(Camera, farClipPlane)
      .QM_FIELD(Camera, orthographic)
      .QM_FIELD(Camera, orthographicSize)
      .QM_FIELD(Camera, clearFlags)
      .QM_FIELD(Camera, backgroundColor)
      .QM_FIELD(Camera, cullingMask)
      .QM_FIELD(Camera, depth)
      .QM_FIELD(Camera, viewport);
  r.add<Light>("Light")
      .field("lightType", &Light::type)
      .QM_FIELD(Light, color)
      .QM_FIELD(Light, intensity)
      .QM_FIELD(Light, range)
      .QM_FIELD(Light, forcePixel)
      .QM_FIELD(Light, shadows);
  registerParticleComponents(r);
  registerSceneSettings(r);
}

namespace {

// A material file: {"shader": "lit", "color": [r, g, b, a], "texture": "textures/x.png",
// "textureScale": [u, v], "textureOffset": [u, v], "queue": 2000,
// "colors": {"_Name": [...]}, "floats": {"_Name": 1.0}, "textures": {"_Name": "textures/y.png"},
// "textureScales": {"_Name": [u, v]}, "textureOffsets": {"_Name": [u, v]},
// "lookup": {"texture": "textures/z.png", "mode": "terms" | "color" | "toon"}}

// "lookup": the lighting lookup of a lit material, kept as its "_LookupTex" and lookup mode.
template <class LoadTexture>
void readLookup(const nlohmann::json& j, Material& m, const LoadTexture& texture) {
  // Needs the material's shader to be settled already, which loadMaterialFile ensures by creating
  // the material with its kind.
  if (m.shader() != ShaderKind::Lit && m.shader() != ShaderKind::Transparent) {
    throw std::runtime_error("lookup: only the lit and transparent shaders are lit by a lookup");
  }
  if (!j.is_object() || !j.contains("texture") || !j["texture"].is_string()) {
    throw std::runtime_error("lookup.texture: expected a texture path");
  }
  if (!j.contains("mode") || !j["mode"].is_string()) {
    throw std::runtime_error("lookup.mode: expected \"terms\", \"color\" or \"toon\"");
  }
  // Unknown keys are refused here, so a misspelling cannot pass unnoticed.
  for (const auto& [key, value] : j.items()) {
    if (key != "texture" && key != "mode")
      throw std::runtime_error("lookup." + key + ": unknown key");
  }
  LookupMode mode;
  const std::string name = j["mode"].get<std::string>();
  if (!parseLookupMode(name, &mode)) {
    throw std::runtime_error("lookup.mode: unknown mode '" + name + "' (terms, color or toon)");
  }
  // The only steps that change the material, after every check. A texture that fails to load
  // throws before the mode is set.
  m.setTexture("_LookupTex", texture(j["texture"].get<std::string>()));
  m.setLookupMode(mode);
}
// Reports every failure through *error with a null result: JSON errors, wrong types and missing
// textures all throw and are caught at the end. A half-filled material is never returned.
std::shared_ptr<Material> loadMaterialFile(Assets& assets, const std::string& path,
                                           std::string* error) {
  std::string text;
  if (!readWholeFile(path, &text)) {
    *error = "cannot read material '" + path + "'";
    return nullptr;
  }
  try {
    const nlohmann::json j = nlohmann::json::parse(text);
    ShaderKind kind = ShaderKind::Lit;
    if (j.contains("shader") && !parseShaderKind(j["shader"].get<std::string>(), &kind)) {
      throw std::runtime_error("unknown shader '" + j["shader"].get<std::string>() + "'");
    }
    auto m = std::make_shared<Material>(kind);
    m->name = path;
    auto colour = [](const nlohmann::json& c) {
      // at() throws on a short array, so three numbers are the least allowed. Alpha is 1 when left
      // out: [1, 0.5, 0] gives (1, 0.5, 0, 1).
      return glm::vec4(c.at(0).get<float>(), c.at(1).get<float>(), c.at(2).get<float>(),
                       c.size() > 3 ? c[3].get<float>() : 1.0f);
    };
    auto texture = [&](const std::string& rel) {
      std::string e;
      TexturePtr t = assets.load<Texture>(rel, &e);
      // Turns a failed load into an exception, so one missing texture fails the whole material.
      if (!t) throw std::runtime_error(e);
      return t;
    };
    if (j.contains("color")) m->setColor(colour(j["color"]));
    if (j.contains("texture")) m->setMainTexture(texture(j["texture"].get<std::string>()));
    if (j.contains("textureScale")) {
      m->setMainTextureScale(
          {j["textureScale"].at(0).get<float>(), j["textureScale"].at(1).get<float>()});
    }
    if (j.contains("textureOffset")) {
      m->setMainTextureOffset(
          {j["textureOffset"].at(0).get<float>(), j["textureOffset"].at(1).get<float>()});
    }
    if (j.contains("queue")) m->setRenderQueue(j["queue"].get<int>());
    // Kept in locals: iterating a temporary's items() would read freed memory.
    const nlohmann::json colors = j.value("colors", nlohmann::json::object());
    const nlohmann::json floats = j.value("floats", nlohmann::json::object());
    const nlohmann::json textures = j.value("textures", nlohmann::json::object());
    for (auto& [k, v] : colors.items())
      m->setColor(k, colour(v));
    for (auto& [k, v] : floats.items())
      m->setFloat(k, v.get<float>());
    for (auto& [k, v] : textures.items())
      m->setTexture(k, texture(v.get<std::string>()));
    const nlohmann::json scales = j.value("textureScales", nlohmann::json::object());
    const nlohmann::json offsets = j.value("textureOffsets", nlohmann::json::object());
    // `where` puts the full key in the message, as in "textureScales._Name: expected [u, v]", to
    // which the handler below adds the file's path.
    auto uv = [](const nlohmann::json& v, const std::string& where) {
      if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        throw std::runtime_error(where + ": expected [u, v]");
      }
      return glm::vec2(v[0].get<float>(), v[1].get<float>());
    };
    for (auto& [k, v] : scales.items())
      m->setTextureScale(k, uv(v, "textureScales." + k));
    for (auto& [k, v] : offsets.items())
      m->setTextureOffset(k, uv(v, "textureOffsets." + k));
    // Comes last, so the lookup's texture replaces any "_LookupTex" set under "textures".
    if (j.contains("lookup")) readLookup(j["lookup"], *m, texture);
    return m;
  } catch (const std::exception& e) {
    *error = "material '" + path + "': " + e.what();
    return nullptr;
  }
}

}  // namespace

// Sets how textures, meshes and materials are read from files. Needed before a scene that names
// any of them is read.
void registerRenderAssets(Assets& assets) {
  assets.setLoader<Texture>(
      [](const std::string& path, std::string* error) { return loadTextureFile(path, error); });
  assets.setLoader<MeshData>(
      [](const std::string& path, std::string* error) { return loadObjFile(path, error); });
  // The material loader calls back into the same Assets for its textures. It holds a plain
  // pointer, so the object must stay at its address for as long as materials are loaded.
  Assets* a = &assets;
  assets.setLoader<Material>([a](const std::string& path, std::string* error) {
    return loadMaterialFile(*a, path, error);
  });
}

}  // namespace eng
