/*
 * Prepares a level when the ball's object wakes. awake reads the saved settings, applies sound and
 * quality, destroys weather and music left from other scenes by looking them up by name, switches
 * off the arrow pad not chosen, and sets gravity and drag. The settings and the pad references are
 * stored in members, so they must be read before choosePad and the swamp light check use them.
 */
#include "game/level/setup/initialize_game.h"

#include <array>

#include "engine/audio/audio_source.h"
#include "engine/physics/physics_components.h"
#include "engine/render/render_components.h"
#include "game/common/progress.h"

namespace game {

namespace {

// The position is the stage number worked out in removeForeignMusic, so the order matters.
constexpr std::array<const char*, 4> kStageMusic = {"Music_winter", "Music_canyon", "Music_forest",
                                                    "Music_city"};
// Must stay in the same order as bonusSlots, which is filled by the same index.
constexpr std::array<const char*, 7> kBonusMusic = {"MusicSky",       "MusicSpace", "MusicCave",
                                                    "MusicSwamp",     "MusicNoir",  "MusicRoom",
                                                    "MusicUnderwater"};

}  // namespace

void InitializeGame::awake() {
  eng::Engine& e = engine();
  const int scene = e.sceneIndex();
  e.setTargetFrameRate(45);
  if (auto* audio = e.system<eng::AudioModule>()) {
    audio->setMasterVolume(static_cast<float>(readKey(e, keys::AudioVolume)));
  }
  removeWeather();
  qualitys = readKey(e, keys::QualityLevel);
  // Other saved values leave the engine's quality level as it is.
  if (qualitys == 0 || qualitys == 1) e.setQualityLevel(qualitys);
  removeForeignMusic(scene);
  // The lookup by name replaces whatever the scene had put in these two fields.
  TouchController.reset(e.find("TouchController"));
  AccelerometerController.reset(e.find("AccelerometerController"));
  e.input().setMultiTouchEnabled(true);
  ControlPreset = readKey(e, keys::Accelerometer);
  choosePad();
  if (scene == 37 && qualitys == 1 && swampPoint) {
    if (auto* light = swampPoint->gameObject().getComponent<eng::Light>()) light->forcePixel = true;
  }
  setGravityAndDrag(scene);
}

void InitializeGame::removeWeather() {
  doubly.reset(engine().find("FX_Rain(Clone)"));
  engine().destroy(doubly);
  singly.reset(engine().find("Light Snow 1(Clone)"));
  engine().destroy(singly);
}

void InitializeGame::removeForeignMusic(int scene) {
  if (scene > 32) return;  // a bonus level keeps whatever music came along
  // Eight scenes to a stage: scene 12 gives stage 1, so Music_canyon stays and the winter, forest
  // and city music go.
  const int stage = scene <= 8 ? 0 : scene <= 16 ? 1 : scene <= 24 ? 2 : 3;
  eng::Ref<eng::GameObject>* stageSlots[] = {&Music1, &Music2, &Music3};
  int slot = 0;
  for (int s = 0; s < 4; ++s) {
    if (s == stage) continue;
    stageSlots[slot]->reset(engine().find(kStageMusic[s]));
    engine().destroy(*stageSlots[slot]);
    // Advances only past music that was removed, which is why three slots are enough for four
    // stages.
    ++slot;
  }
  eng::Ref<eng::GameObject>* bonusSlots[] = {&MusicSky,  &MusicSpace, &MusicCave,      &MusicSwamp,
                                             &MusicNoir, &MusicRoom,  &MusicUnderwater};
  for (size_t i = 0; i < kBonusMusic.size(); ++i) {
    bonusSlots[i]->reset(engine().find(kBonusMusic[i]));
    engine().destroy(*bonusSlots[i]);
  }
}

// A preset of 0 keeps TouchController, 1 keeps AccelerometerController; with another value both
// stay on.
void InitializeGame::choosePad() {
  if (ControlPreset == 0 && AccelerometerController) AccelerometerController->setActive(false);
  if (ControlPreset == 1 && TouchController) TouchController->setActive(false);
}

// Both branches set gravity and both drags, so neither relies on values from an earlier scene.
// Scene 40 falls about half as fast and has more than three times the drag.
void InitializeGame::setGravityAndDrag(int scene) {
  auto* physics = engine().system<eng::PhysicsSystem>();
  auto* body = getComponent<eng::Rigidbody>();
  if (scene == 40) {
    if (physics) physics->setGravity({0.0f, -5.0f, 0.0f});
    if (body) {
      body->setDrag(2.0f);
      body->setAngularDrag(0.0f);
    }
    return;
  }
  if (physics) physics->setGravity({0.0f, -9.81f, 0.0f});
  if (body) {
    body->setDrag(0.6f);
    body->setAngularDrag(0.0f);
  }
}

}  // namespace game
