#include "game/frontend/menushka.h"

#include <filesystem>

#include "engine/audio/audio_source.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/render_components.h"
#include "engine/services/services_module.h"

namespace game {

namespace {

// Music of the levels that keeps itself across scene loads; none of it belongs in the menu.
constexpr const char* kLevelMusic[] = {
    "Music_canyon", "Music_forest", "Music_city", "Music_winter", "MusicSky",       "MusicSpace",
    "MusicCave",    "MusicSwamp",   "MusicNoir",  "MusicRoom",    "MusicUnderwater"};

constexpr std::int64_t kMusicDelaySamples = 4410;  // 0.1 s at 44.1 kHz

// Progress steps at which the menu asks for a rating.
bool rateStep(int savedLevel) {
  return savedLevel >= 4 && savedLevel <= 24 && savedLevel % 4 == 0;
}

}  // namespace

void menushka::start() {
  eng::Engine& e = engine();
  comm = false;
  if (auto* source = ownSource()) source->playDelayed(kMusicDelaySamples);
  tap.reset(e.find("Tap"));
  shop_from_level = readKey(e, keys::ShopFrom);
  coins = readKey(e, keys::Coins);
  removeLevelMusic();
  // A level's pause Quit arrives with time stopped, and the level loads wait in game time.
  e.setTimeScale(1.0f);
  quality_level = readKey(e, keys::QualityLevel);
  readProgress();
  layout = computeMenuLayout(e.screenWidth(), e.screenHeight(), coins);
  levelReached = readKey(e, keys::SavedLevel);
  _volume = readKey(e, keys::AudioVolume);
  controls_preset = readKey(e, keys::Accelerometer);
  bonus_ball = readKey(e, keys::Ball);
  selected_x = selected_y = 10000;
  applyGraphics();
  applySound();
  applyControls();
  startWeather();
  chooseFirstPage();
}

void menushka::readProgress() {
  eng::Engine& e = engine();
  for (int n = 1; n <= kLevelCount; ++n) {
    bonus[n] = readKey(e, familyKey(keys::Bonus, n));
    bonusball[n] = readKey(e, familyKey(keys::Bonusball, n));
    gold[n] = readKey(e, familyKey(keys::Gold, n));
  }
}

void menushka::removeLevelMusic() {
  for (const char* name : kLevelMusic) {
    engine().destroy(engine().find(name));
  }
}

// Highest first: the shop a result screen sent the player to, the rate prompt at its progress
// steps, the settings on a save where level 1 was never finished, else the main page.
void menushka::chooseFirstPage() {
  const int saved = levelReached;
  window = saved == 0 ? page::Settings : page::Main;
  if (rateStep(saved) && readKey(engine(), keys::Rated) == 0) window = page::Rate;
  if (shop_from_level == 1) window = page::Shop;
}

void menushka::applyGraphics() {
  if (quality_level != 0 && quality_level != 1) return;
  redheader_graphics_x = quality_level == 0 ? layout.lefty1 : layout.righty1;
  engine().setQualityLevel(quality_level);
}

void menushka::applySound() {
  if (auto* audio = engine().system<eng::AudioModule>()) {
    audio->setMasterVolume(static_cast<float>(_volume));
  }
  if (_volume == 1) {
    redheader_sound_x = layout.sound_header_on;
    if (auto* source = ownSource()) source->playDelayed(kMusicDelaySamples);
  } else {
    redheader_sound_x = layout.sound_header_off;
  }
}

void menushka::applyControls() {
  if (controls_preset == 0) redheader_control_x = layout.righty1;
  if (controls_preset == 1) redheader_control_x = layout.lefty1;
  controls_header_y = layout.controls_header_y1;
}

// The transitions change the sky by page; coming back to the menu starts on `matty` again.
void menushka::startWeather() {
  auto* render = engine().system<eng::RenderModule>();
  if (render && matty) render->setSkybox(matty);
  engine().spawn(Snow, transform().position(), glm::quat(1, 0, 0, 0));
}

void menushka::update() {
  eng::Engine& e = engine();
  coins = readKey(e, keys::Coins);
  // The back key leaves the game from every page, unless a services screen over the menu takes
  // it (it closes that screen).
  if (backPressed()) e.quit();
}

bool menushka::backPressed() const {
  eng::Engine& e = engine();
  if (eng::gameServices(e).screenOpen()) return false;
  return e.input().keyDown("escape") || e.input().keyDown("menu");
}

void menushka::PlayerPr() {
  game::PlayerPr(engine());
}

eng::Routine menushka::Load(int scene) {
  eng::Engine& e = engine();
  e.destroy(tap);
  e.spawn(Loading, transform().position(), transform().rotation());
  co_await eng::WaitSeconds{0.2};
  e.loadScene(scene);
}

void menushka::startLevel(int scene) {
  startRoutine(Load(scene));
}

eng::AudioSource* menushka::ownSource() const {
  return getComponent<eng::AudioSource>();
}

void menushka::playClick() {
  if (auto* source = ownSource(); source && click) source->playOneShot(click);
}

void menushka::transition() {
  if (!In) return;
  eng::Transform* at = follower ? follower.get() : &transform();
  engine().spawn(In, at->position(), at->rotation());
}

// The sky shown now, which a transition may have changed since the start.
std::string menushka::skyboxName() const {
  auto* render = engine().system<eng::RenderModule>();
  if (!render || !render->skybox()) return "";
  return std::filesystem::path(render->skybox()->name).stem().string();
}

}  // namespace game
