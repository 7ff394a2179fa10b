/*
 * Draws a mirrored copy of the scene while a listed surface is visible and feeds it to the
 * reflective materials. start records the materials' first textures; lateUpdate then picks a
 * surface and stores it in reflectiveSurfaceHeight, which RenderReflectionFor reads back, so the
 * choice must come before the helper renders. The helper camera and its texture are made on the
 * first such pass and reused afterwards. The free matrix functions work on plain numbers and touch
 * no engine state.
 */
#include "game/effects/reflection.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace game {

namespace {

// Zero stays 0 instead of taking a side, so a plane without x tilt gives obliqueProjection the
// middle of the far edge rather than a corner.
float sign(float v) {
  return v > 0.0f ? 1.0f : v < 0.0f ? -1.0f : 0.0f;
}

// Takes an index into `names` or an exact, case-sensitive name, so the list must follow the
// enumerators' values. With Low, Medium, High both 1 and "Medium" give Medium, while 3, 1.0 or
// "medium" reach the throw and leave `out` as it was.
template <class E, size_t N>
void readEnum(E& out, const nlohmann::json& v, const std::array<const char*, N>& names) {
  if (v.is_number_integer()) {
    const int i = v.get<int>();
    if (i >= 0 && i < int(N)) {
      out = static_cast<E>(i);
      return;
    }
  } else if (v.is_string()) {
    for (size_t i = 0; i < N; ++i) {
      if (v.get<std::string>() == names[i]) {
        out = static_cast<E>(i);
        return;
      }
    }
  }
  std::string all;
  for (const char* n : names)
    all += std::string(all.empty() ? "" : ", ") + n;
  throw eng::FieldError("expected one of " + all);
}

}  // namespace

// ---------------------------------------------------------------- the mirror's matrices

// glm indexes [column][row].
glm::mat4 reflectionMatrix(const glm::vec4& p) {
  // Identity minus twice the normal's outer product, plus a shift of -2 d n; this is a mirror only
  // for a unit normal. For the plane (0, 1, 0, -2) y becomes -y + 4, so height 5 lands at -1, as
  // far below 2 as it was above.
  glm::mat4 m(1.0f);
  const float n[3] = {p.x, p.y, p.z};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      m[col][row] = (row == col ? 1.0f : 0.0f) - 2.0f * n[row] * n[col];
    }
    m[3][row] = -2.0f * n[row] * p.w;
  }
  return m;
}

glm::vec4 cameraSpacePlane(const glm::mat4& view, const glm::vec3& point, const glm::vec3& normal,
                           float sideSign, float offset) {
  // The point goes in with w = 1 and takes the view's translation; the normal uses w = 0 and is
  // only turned.
  const glm::vec3 q = glm::vec3(view * glm::vec4(point + normal * offset, 1.0f));
  const glm::vec3 n = glm::normalize(glm::vec3(view * glm::vec4(normal, 0.0f))) * sideSign;
  return {n, -glm::dot(q, n)};
}

glm::mat4 obliqueProjection(glm::mat4 m, const glm::vec4& plane) {
  // The far corner of clip space on the plane's side, taken back to camera space; there the old
  // projection gives w = 1.
  const glm::vec4 q = glm::inverse(m) * glm::vec4(sign(plane.x), sign(plane.y), 1.0f, 1.0f);
  // Scaled so that c dot q is 2. With the third row set to c minus the fourth, depth is c dot p -
  // w: -w on the plane, which is the near limit, and 2 - 1 = 1 at q, which is the far limit.
  const glm::vec4 c = plane * (2.0f / glm::dot(plane, q));
  for (int j = 0; j < 4; ++j)
    m[j][2] = c[j] - m[j][3];
  return m;
}

// Medium is also the fallback for an unlisted value. A 1920 x 1080 camera gets 480 x 270, 960 x
// 540 or 1440 x 810; 3 pixels at Low would floor to 0 and are raised to 1.
glm::ivec2 reflectionTextureSize(ReflectionRenderResolution r, int pixelWidth, int pixelHeight) {
  const float factor = r == ReflectionRenderResolution::Low    ? 0.25f
                       : r == ReflectionRenderResolution::High ? 0.75f
                                                               : 0.5f;
  // A texture needs at least one pixel, however small the camera.
  return {std::max(1, static_cast<int>(std::floor(factor * pixelWidth))),
          std::max(1, static_cast<int>(std::floor(factor * pixelHeight)))};
}

// ---------------------------------------------------------------- the behaviour

void CSB_ReflectionFx::start() {
  initialReflectionTextures.clear();
  // An empty material still takes a slot, because onDisable pairs the two lists by index.
  for (const eng::MaterialPtr& m : reflectiveMaterials)
    initialReflectionTextures.push_back(m ? m->texture(reflectionSampler) : nullptr);
  eng::RenderModule* render = renderModule();
  if (!render || !render->supportsRenderTextures()) setEnabled(false);
}

eng::Transform* CSB_ReflectionFx::nearestVisibleSurface(const glm::vec3& from) const {
  eng::Transform* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const eng::Ref<eng::Transform>& t : reflectiveObjects) {
    if (!t) continue;
    auto* r = t->gameObject().getComponent<eng::MeshRenderer>();
    if (!r || !r->isVisible()) continue;
    const glm::vec3 d = t->position() - from;
    // The squared distance orders the surfaces just as the true one does, without a root.
    const float distance = glm::dot(d, d);
    // Strictly nearer only: of equally near surfaces the first listed wins.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = t.get();
    }
  }
  return best;
}

void CSB_ReflectionFx::lateUpdate() {
  // A second render of the scene is more than the low graphics setting pays for: there the
  // reflective surfaces show their own material alone.
  if (engine().qualityLevel() == 0) return;
  eng::RenderModule* render = renderModule();
  eng::Camera* main = render ? render->mainCamera() : nullptr;
  if (!main) return;
  eng::Transform* surface = nearestVisibleSurface(main->transform().position());
  // Nothing to mirror: the materials keep the last reflection.
  if (!surface) return;
  reflectiveSurfaceHeight.reset(surface);
  RenderHelpCameras(*main);
  helperCameras.clear();
}

void CSB_ReflectionFx::RenderHelpCameras(eng::Camera& current) {
  // try_emplace leaves an existing entry alone, so a second call for the same camera before
  // lateUpdate clears the map returns without rendering again.
  auto [entry, added] = helperCameras.try_emplace(&current, false);
  if (entry->second) return;
  if (!reflectionCamera) {
    reflectionCamera.reset(CreateReflectionCameraFor(current));
    // Bound once, when the helper is made.
    for (const eng::MaterialPtr& m : reflectiveMaterials) {
      if (m) m->setTexture(reflectionSampler, reflectionCamera->targetTexture->color);
    }
  }
  RenderReflectionFor(current, reflectionCamera.get());
  entry->second = true;
}

eng::Camera* CSB_ReflectionFx::CreateReflectionCameraFor(eng::Camera& current) {
  const std::string name = gameObject().name() + "Reflection" + current.gameObject().name();
  // The helper is looked up by its composed name first, so an object of that name is reused, along
  // with any camera and target texture it has.
  eng::GameObject* go = engine().find(name);
  if (!go) go = engine().createObject(name);
  auto* cam = go->getComponent<eng::Camera>();
  if (!cam) cam = go->addComponent<eng::Camera>();
  // Switched off, it renders only when asked.
  cam->setEnabled(false);
  cam->cullingMask = reflectionMask;
  if (!cam->targetTexture) cam->targetTexture = CreateTextureFor(current);
  return cam;
}

eng::RenderTexturePtr CSB_ReflectionFx::CreateTextureFor(const eng::Camera& current) const {
  eng::RenderTextureFormat format = ColorDepth == RenderColorDepth::RGB565
                                        ? eng::RenderTextureFormat::RGB565
                                        : eng::RenderTextureFormat::ARGB32;
  eng::RenderModule* render = renderModule();
  if (!render || !render->supportsRenderTextureFormat(format)) {
    format = eng::RenderTextureFormat::Default;
  }
  const glm::ivec2 size =
      reflectionTextureSize(resolution, current.pixelWidth(), current.pixelHeight());
  auto rt = eng::makeRenderTexture(size.x, size.y, format, 24);
  rt->color->name = gameObject().name() + " reflection";
  return rt;
}

void CSB_ReflectionFx::RenderReflectionFor(eng::Camera& current, eng::Camera* helper) {
  eng::RenderModule* render = renderModule();
  if (!helper || !render || !reflectiveSurfaceHeight) return;
  helper->clearFlags = "color";
  helper->backgroundColor = clearColor;
  // The mirrored view turns every triangle's winding round.
  render->setInvertCulling(true);
  const glm::vec3 s = reflectiveSurfaceHeight->position();
  const glm::vec3 n = reflectiveSurfaceHeight->up();
  // The offset lifts the mirror plane along the normal: a flat surface at height 2 with 0.07
  // mirrors about 2.07. CameraSpacePlane applies the same offset, so the clip plane and the mirror
  // plane coincide.
  const glm::vec4 plane(n, -glm::dot(n, s) - clipPlaneOffset);
  const glm::mat4 r = CalculateReflectionMatrix(plane);
  helper->setWorldToCameraMatrix(current.worldToCameraMatrix() * r);
  // Reads the helper's view matrix, so it must follow the call that sets it. Side 1 keeps what
  // lies where the surface's up axis points.
  const glm::vec4 clip = CameraSpacePlane(*helper, s, n, 1.0f);
  helper->setProjectionMatrix(CalculateObliqueMatrix(current.projectionMatrix(), clip));
  helper->transform().setPosition(glm::vec3(r * glm::vec4(current.transform().position(), 1.0f)));
  const glm::vec3 e = current.transform().eulerAngles();
  helper->transform().setEulerAngles({-e.x, e.y, e.z});
  helper->render(replacementShader);
  // The flag belongs to the render module, not the helper, so it is put back before other drawing
  // can see it.
  render->setInvertCulling(false);
}

void CSB_ReflectionFx::onDisable() {
  // The helper and its texture stay; the materials get back what they showed before.
  for (size_t i = 0; i < reflectiveMaterials.size() && i < initialReflectionTextures.size(); ++i) {
    if (reflectiveMaterials[i]) {
      reflectiveMaterials[i]->setTexture(reflectionSampler, initialReflectionTextures[i]);
    }
  }
}

}  // namespace game

namespace eng {

void FieldCodec<game::ReflectionRenderResolution>::read(game::ReflectionRenderResolution& out,
                                                        const nlohmann::json& v, FieldContext&) {
  game::readEnum(out, v, std::array<const char*, 3>{"Low", "Medium", "High"});
}

void FieldCodec<game::RenderColorDepth>::read(game::RenderColorDepth& out, const nlohmann::json& v,
                                              FieldContext&) {
  game::readEnum(out, v, std::array<const char*, 2>{"RGB565", "ARGB32"});
}

}  // namespace eng
