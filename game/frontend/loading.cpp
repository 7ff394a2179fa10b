#include "game/frontend/loading.h"

#include <random>

#include "game/common/progress.h"

namespace game {

namespace {

struct TipRow {
  int first, last;
  const char* text;
};

// Draw 11 would fall between the first two rows; the first row takes it, so every draw has a tip.
constexpr TipRow kTips[] = {
    {0, 11, "Swipe screen to rotate camera to the left or to the right"},
    {12, 21, "Complete levels at Star Time to unlock bonus levels"},
    {22, 31, "Complete levels at Star Time to unlock ball skins"},
    {32, 41, "Sometimes there is a shorter way"},
    {42, 51, "You can find unique bonus levels in the Shop"},
    {52, 61, "You can remove ads in the Shop"},
    {62, 71, "You can find bonus skins in the Shop"},
    {72, 81, "Compete with your friends in the Leaderboard"},
    {82, 91, "Feel free to ask a question in the Community"},
    {92, 101, "You can change the Controls scheme in the Settings"},
    {102, 109, "If game lags - try to switch to Low Graphics in the Settings"},
};

constexpr int kTipDraws = 110;  // draws 0 ... 109

int uniformRange(int lo, int hi) {
  static std::mt19937 generator{std::random_device{}()};
  return std::uniform_int_distribution<int>(lo, hi - 1)(generator);
}

}  // namespace

const char* loadingTip(int draw) {
  for (const TipRow& row : kTips) {
    if (draw >= row.first && draw <= row.last) return row.text;
  }
  return nullptr;
}

void Loading::start() {
  eng::Engine& e = engine();
  starting = readKey(e, keys::SavedLevel);
  const float W = static_cast<float>(e.screenWidth());
  const float H = static_cast<float>(e.screenHeight());
  scrinWidth = W;
  scrinHeight = H;
  text_size_x = W / 100.0f * 23.0f;
  text_size_y = H / 100.0f * 12.0f;
  text_x = W - text_size_x;
  text_y = H - text_size_y;
  tip_size_x = W / 100.0f * 75.0f;
  tip_size_y = H / 100.0f * 25.0f;
  tip_x = W * 0.5f - tip_size_x * 0.5f;
  tip_y = H * 0.5f - tip_size_y * 0.5f;
  // Before level 1 was ever finished the player needs the camera swipe more than anything.
  if (starting != 0)
    tip = (randomRange ? randomRange : uniformRange)(0, kTipDraws);
  else
    tip = 0;
}

// Without a skin in the template the screen keeps a skin of its own, in the loading screen's look:
// changing the label size of the shared default skin would change every other screen's labels.
eng::GuiSkinPtr Loading::skin() {
  if (guiskin) return guiskin;
  if (!fallbackSkin_) {
    fallbackSkin_ = eng::makeDefaultSkin();
    fallbackSkin_->font = "DejaVuSans.ttf";
    fallbackSkin_->label.alignment = eng::Alignment::MiddleCenter;
    fallbackSkin_->label.wordWrap = true;
    fallbackSkin_->label.shrinkToFit = true;
    fallbackSkin_->label.normal.textColor = {0.92f, 0.95f, 1.0f, 1.0f};
  }
  return fallbackSkin_;
}

void Loading::onGui(eng::Gui& gui) {
  gui.setSkin(skin());
  gui.skin().label.fontSize = gui.screenWidth() / 20;
  gui.setDepth(2);
  const float W = static_cast<float>(gui.screenWidth());
  const float H = static_cast<float>(gui.screenHeight());
  if (black) gui.drawTexture({0, 0, W, H}, black);
  gui.label({text_x, text_y, text_size_x, text_size_y}, "Loading...");
  if (const char* text = loadingTip(tip)) {
    gui.label({tip_x, tip_y, tip_size_x, tip_size_y}, text);
  }
}

}  // namespace game
