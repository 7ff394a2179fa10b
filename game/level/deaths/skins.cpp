#include "game/level/deaths/skins.h"

#include "engine/physics/physics_components.h"
#include "engine/render/render_components.h"
#include "game/common/progress.h"
#include "game/level/deaths/deaths.h"

namespace game {

eng::MaterialPtr skinMaterial(const std::vector<eng::MaterialPtr>& mats, int selected) {
  if (selected < 0 || selected >= kSkinCount) return nullptr;
  if (selected >= static_cast<int>(mats.size())) return nullptr;
  return mats[selected];
}

// ---------------------------------------------------------------- MatChanger

const std::array<MatChanger::Prop, 6> MatChanger::kProps = {{
    {33, 1, &MatChanger::SilentLeague},
    {35, 6, &MatChanger::SpaceGolf},
    {37, 7, &MatChanger::VolleySwamp},
    {38, 1, &MatChanger::NoirLeague},
    {39, 2, &MatChanger::Bowling},
    {40, 3, &MatChanger::AquaBasketball},
}};

void MatChanger::start() {
  selected = readKey(engine(), keys::Ball);
  if (!sphere) sphere.reset(engine().find("Sphere"));
  eng::MaterialPtr skin = skinMaterial(mats, selected);
  if (!skin || !sphere) return;
  if (auto* r = sphere->getComponent<eng::MeshRenderer>()) r->setSharedMaterial(skin);
}

void MatChanger::onSceneLoaded(int sceneIndex) {
  // The notice of a fresh scene comes before its start, so the skin is read here as well: the
  // editor's value of `selected` would lose the prop.
  selected = readKey(engine(), keys::Ball);
  const glm::quat noRotation{1.0f, 0.0f, 0.0f, 0.0f};
  for (const Prop& p : kProps) {
    if (p.scene == sceneIndex && p.skin == selected) {
      engine().spawn(this->*p.templ, transform().position(), noRotation);
    }
  }
}

// ---------------------------------------------------------------- DestroingMat

void DestroingMat::awake() {
  // A blast belongs to the death that set it off. One left over from a level that was quit during
  // its wait must not throw this level's fragments about.
  TriggerDeath::destro = false;
  selected = readKey(engine(), keys::Ball);
  if (eng::MaterialPtr skin = skinMaterial(mats, selected)) mat = skin;
  for (eng::Transform* child : transform().children()) {
    if (auto* r = child->gameObject().getComponent<eng::MeshRenderer>()) r->setSharedMaterial(mat);
  }
}

void DestroingMat::update() {
  if (TriggerDeath::destro) blast();
}

void DestroingMat::blast() {
  const glm::vec3 centre = transform().position();
  for (const eng::Ref<eng::GameObject>& fragment : first) {
    auto* body = fragment ? fragment->getComponent<eng::Rigidbody>() : nullptr;
    if (!body) continue;
    if (body->isKinematic) body->setKinematic(false);
    body->addExplosionForce(kBlastStrength, centre, 0.0f, 0.0f, eng::ForceMode::Force);
  }
}

}  // namespace game
