// The menu's pages: the page chain, the main page, the four stage pages with their level
// buttons, the shop, the rate prompt and the settings. The bonus-level, skin and unlock-info pages
// are in menu_bonus.cpp.

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "game/frontend/menushka.h"

namespace game {

namespace {

// One row of the stage table. drawStagePage also takes a missing right neighbour as the mark of
// the last stage.
struct StagePage {
  int page;
  const char* title;
  int next;      // right arrow; -1 none
  int previous;  // left arrow; -1 none
};

// Neighbours must mirror each other: a page named as next has to name this one as previous, or the
// arrows would not lead back.
constexpr StagePage kStages[] = {
    {page::Winter, "Winter Stage", page::Canyon, -1},
    {page::Canyon, "Canyon Stage", page::Forest, page::Winter},
    {page::Forest, "Forest Stage", page::City, page::Canyon},
    {page::City, "City Stage", -1, page::Forest},
};

// Null means that p is not a stage page, which drawPage uses as its test. The pointer refers to
// the constant table, so it stays valid.
const StagePage* stageOf(int p) {
  for (const StagePage& s : kStages) {
    if (s.page == p) return &s;
  }
  return nullptr;
}

// The order matters, because onGui walks this list once per event and compares each entry with the
// current page. A move to a later entry, such as Winter to Canyon, draws both pages in the same
// event; a move back to an earlier one shows on the next event. A page left out of the list would
// not be drawn at all.
std::vector<int> buildChain() {
  std::vector<int> chain = {page::Shop,     page::Rate,   page::Main,  page::Winter,
                            page::Canyon,   page::Forest, page::City,  page::BonusLevels,
                            page::Settings, page::Skins1, page::Skins2};
  for (int p = page::BonusInfoFirst; p <= page::BonusInfoLast; ++p)
    chain.push_back(p);
  for (int p = page::SkinInfoFirst; p <= page::SkinInfoLast; ++p)
    chain.push_back(p);
  return chain;
}

}  // namespace

// Built on the first call and kept from then on, so the reference stays valid between events.
const std::vector<int>& menuPageChain() {
  static const std::vector<int> chain = buildChain();
  return chain;
}

// Gives the same targets that the drawing methods pass to closeButton, so the two have to change
// together. The main page has no close button and yields -1. The skin info pages split after the
// eighth: 107 leads back to the first skin page, 108 to the second.
int menuCloseTarget(int p) {
  if (p == page::Main) return -1;
  if (p >= page::BonusInfoFirst && p <= page::BonusInfoLast) return page::BonusLevels;
  if (p >= page::SkinInfoFirst && p < page::SkinInfoFirst + 8) return page::Skins1;
  if (p >= page::SkinInfoFirst + 8 && p <= page::SkinInfoLast) return page::Skins2;
  if (p == page::BonusLevels || p == page::Skins1 || p == page::Skins2) return page::Shop;
  return page::Main;
}

void menushka::drawPage(eng::Gui& gui, int p) {
  if (p == page::Main) return drawMainPage(gui);
  if (stageOf(p)) return drawStagePage(gui, p);
  if (p == page::Shop) return drawShopPage(gui);
  if (p == page::Rate) return drawRatePrompt(gui);
  if (p == page::Settings) return drawSettingsPage(gui);
  if (p == page::BonusLevels) return drawBonusLevelsPage(gui);
  if (p == page::Skins1 || p == page::Skins2) return drawSkinPage(gui, p);
  // Whatever no test above has claimed is taken for an unlock-info page, so a new kind of page
  // needs its own test before this line.
  drawInfoPage(gui, p);
}

void menushka::drawMainPage(eng::Gui& gui) {
  const MenuLayout& m = layout;
  if (iconButton(gui, {m.button_offset_x, m.play_y, m.button_size_x, m.button_size_x}, play)) {
    playClick();
    // The test sky is for looking at the menu without the page transitions.
    if (skyboxName() != "TestMat") transition();
    window = page::Winter;
  }
}

void menushka::drawStageArrow(eng::Gui& gui, bool right, int target) {
  const MenuLayout& m = layout;
  const float x = right ? m.arrow_right_x : m.arrow_left_x;
  const eng::GuiRect r{x, m.arrow_y, m.size_level_button, m.size_level_button};
  if (iconButton(gui, r, right ? arrow_right : arrow_left)) {
    playClick();
    transition();
    window = target;
  }
}

// p must be a stage page, as the table lookup is used without a null check; drawPage makes sure of
// it. A pressed arrow or close button changes only window, so the rest of this page is still drawn
// in the same event.
void menushka::drawStagePage(eng::Gui& gui, int p) {
  const StagePage& s = *stageOf(p);
  if (s.next >= 0) drawStageArrow(gui, true, s.next);
  if (s.previous >= 0) drawStageArrow(gui, false, s.previous);
  if (s.next >= 0) {
    closeButton(gui, page::Main);
    title(gui, s.title);
  } else {
    title(gui, s.title);
    closeButton(gui, page::Main);
  }
  // Relies on the four stage pages having consecutive numbers in stage order. Forest is two after
  // Winter, so its cells start at 8 * 2 + 1 = 17 and end at 24.
  const int first = 8 * (p - page::Winter) + 1;
  for (int k = 1; k <= 8; ++k)
    drawLevelCell(gui, first + k - 1, layout.cell(k));
}

void menushka::drawLevelCell(eng::Gui& gui, int level, const eng::GuiRect& r) {
  const std::string number = std::to_string(level);
  // A locked cell is only a label, so pressing it does nothing. With levelReached = 5, level 5 is
  // open and level 6 locked; level 1 is open whatever the save holds.
  if (level >= 2 && levelReached < level) {
    if (lvlNotReached) gui.drawTexture(r, lvlNotReached);
    gui.label(r, number, cellStyle(gui));
    return;
  }
  const bool fresh = level == 1 && levelReached == 0;
  const eng::TexturePtr& face = !fresh && gold[level] == 1 ? lvlGold : lvlReached;
  // The face goes first and the button on top of it: cellStyle has no backgrounds, so the button
  // adds just the number and the press.
  if (face) gui.drawTexture(r, face);
  if (!gui.button(r, number, cellStyle(gui))) return;
  playClick();
  // Level 1 on a save that never finished it is where a new save gets its best and star times.
  if (fresh) PlayerPr();
  startLevel(level);
}

void menushka::drawShopPage(eng::Gui& gui) {
  eng::Engine& e = engine();
  const MenuLayout& m = layout;
  writeKey(e, keys::ShopFrom, 0);
  // adsy keeps the value from before the write below: on the first event with a stored 0 it stays
  // 0 while the key becomes 1, and the next event reads 1. This runs on every event the shop is
  // drawn.
  adsy = readKey(e, keys::Ads);
  if (adsy == 0) writeKey(e, keys::Ads, 1);
  title(gui, "Shop");
  if (shopBack) {
    gui.label(m.centre(m.sound_y), eng::GuiContent(shopBack), iconStyle(gui));
    gui.label(m.centre(m.controls_y), eng::GuiContent(shopBack), iconStyle(gui));
  }
  closeButton(gui, page::Main);
  if (gui.button(m.centre(m.sound_y), "Levels")) {
    window = page::BonusLevels;
    playClick();
  }
  if (gui.button(m.centre(m.controls_y), "Skins")) {
    window = page::Skins1;
    playClick();
  }
}

// "Rate It" and "Never" store the same Rated value, while "Later" stores nothing. "Rate It" leaves
// the prompt open behind the link; the other two return to the main page.
void menushka::drawRatePrompt(eng::Gui& gui) {
  eng::Engine& e = engine();
  const MenuLayout& m = layout;
  closeButton(gui, page::Main);
  if (shopBack) {
    for (float y : {m.controls_y, m.graphics_y, m.removeads_y})
      gui.label(m.centre(y), eng::GuiContent(shopBack), iconStyle(gui));
  }
  gui.label(
      {m.button_offset_x / 1.2f, m.label_info / 1.4f, m.button_size_x * 1.5f, 2 * m.button_size_y},
      "If you liked Quillmere - please, rate it");
  if (gui.button(m.centre(m.controls_y), "Rate It")) {
    writeKey(e, keys::Rated, 1);
    e.openLink(links.store);
    playClick();
  }
  if (gui.button(m.centre(m.graphics_y), "Later")) {
    window = page::Main;
    playClick();
  }
  if (gui.button(m.centre(m.removeads_y), "Never")) {
    writeKey(e, keys::Rated, 1);
    window = page::Main;
    playClick();
  }
}

namespace {

// The style is a copy, so each text can get its own padding and size without changing the skin.
struct SettingsText {
  eng::GuiRect rect;
  const char* text;
  eng::GuiStyle style;
};

// One size for a set of texts: the size at which the longest of them fits.
void shareFittingSize(eng::Gui& gui, std::vector<SettingsText>& texts) {
  // Starts at the largest int so that the first text always lowers it. The paddings must be set
  // before this, since the style is part of what is measured.
  int size = std::numeric_limits<int>::max();
  for (const SettingsText& t : texts)
    size = std::min(size, gui.fittingFontSize(t.rect, t.text, t.style));
  for (SettingsText& t : texts)
    t.style.fontSize = size;
}

// The row names start left of the panel and reach under the choices, and the two choices of a
// row overlap: each text keeps to the part of its rectangle that is its own, two neighbours
// sharing their overlap at its middle.
float middleOfOverlap(float leftRectRight, float rightRectX) {
  return (leftRectRight + rightRectX) * 0.5f;
}

std::vector<SettingsText> settingsNames(const MenuLayout& m, const eng::GuiStyle& label) {
  const float gap = m.button_size_x * 0.04f;
  std::vector<SettingsText> names = {
      {{m.sound_x, m.sound_y, m.button_size_x, m.button_size_y}, "SOUND:", label},
      {{m.controls_x, m.controls_y, m.button_size_x, m.button_size_y}, "CONTROLS:", label},
      {{m.graphics_x, m.graphics_y, m.button_size_x, m.button_size_y}, "GRAPHICS:", label},
  };
  // Runs parallel to the names above: entry i is the left choice of row i.
  const float firstChoice[] = {m.on_x, m.lefty, m.tilt_x};
  for (size_t i = 0; i < names.size(); ++i) {
    // In the sound row the name ends near 50.7% of the screen width and "ON" starts at 47.1%, so
    // they part near 48.9%. settingsChoices computes the same middle, and each side gives up half
    // the gap.
    const float split = middleOfOverlap(names[i].rect.right(), firstChoice[i]);
    names[i].style.padding = keepBetween(names[i].rect, m.panelTextLeft(), split - gap * 0.5f);
  }
  return names;
}

std::vector<SettingsText> settingsChoices(const MenuLayout& m, const eng::GuiStyle& button) {
  const float gap = m.button_size_x * 0.04f, w = m.tilt_touch_size_x, h = m.button_size_y;
  struct Row {
    float nameRight, y, leftX, rightX;
    const char *left, *right;
  };
  const float nameRight[] = {m.sound_x + m.button_size_x, m.controls_x + m.button_size_x,
                             m.graphics_x + m.button_size_x};
  const Row rows[] = {{nameRight[0], m.sound_y, m.on_x, m.off_x, "ON", "OFF"},
                      {nameRight[1], m.controls_y, m.lefty, m.righty, "LEFT", "RIGHT"},
                      {nameRight[2], m.graphics_y, m.tilt_x, m.touch_x, "LOW", "HIGH"}};
  std::vector<SettingsText> choices;
  for (const Row& r : rows) {
    const float fromName = middleOfOverlap(r.nameRight, r.leftX) + gap * 0.5f;
    const float split = middleOfOverlap(r.leftX + w, r.rightX);
    SettingsText left{{r.leftX, r.y, w, h}, r.left, button};
    left.style.padding = keepBetween(left.rect, fromName, split - gap * 0.5f);
    SettingsText right{{r.rightX, r.y, w, h}, r.right, button};
    right.style.padding = keepBetween(right.rect, split + gap * 0.5f, m.panelTextRight());
    // Left before right, row by row, gives the indices drawSettingsPage relies on: 0 and 1 sound,
    // 2 and 3 controls, 4 and 5 graphics.
    choices.push_back(left);
    choices.push_back(right);
  }
  return choices;
}

}  // namespace

void menushka::drawSettingsPage(eng::Gui& gui) {
  eng::Engine& e = engine();
  const MenuLayout& m = layout;
  title(gui, "Settings");
  closeButton(gui, page::Main);
  std::vector<SettingsText> names = settingsNames(m, gui.skin().label);
  shareFittingSize(gui, names);
  for (const SettingsText& n : names)
    gui.label(n.rect, n.text, n.style);
  // The underline, not a button face, shows which choice holds.
  std::vector<SettingsText> choices = settingsChoices(m, cellStyle(gui));
  shareFittingSize(gui, choices);
  // Draws the button as well as testing it, so each index has to be called exactly once per event,
  // even when another choice was pressed.
  auto choice = [&](int i) {
    return gui.button(choices[i].rect, choices[i].text, choices[i].style);
  };
  auto* audio = e.system<eng::AudioModule>();
  if (choice(0)) {
    if (auto* source = ownSource()) source->playDelayed(4410);
    redheader_sound_x = m.sound_header_on;
    // The volume goes up before the click is played, and "OFF" plays its click before the volume
    // drops to 0. Without an audio module the choice is still stored and underlined.
    if (audio) audio->setMasterVolume(1.0f);
    playClick();
    writeKey(e, keys::AudioVolume, 1);
  }
  if (choice(1)) {
    if (auto* source = ownSource()) source->stop();
    playClick();
    if (audio) audio->setMasterVolume(0.0f);
    writeKey(e, keys::AudioVolume, 0);
    redheader_sound_x = m.sound_header_off;
  }
  if (choice(2)) {
    playClick();
    writeKey(e, keys::Accelerometer, 1);
    redheader_control_x = m.lefty1;
    controls_header_y = m.controls_header_y1;
  }
  if (choice(3)) {
    playClick();
    writeKey(e, keys::Accelerometer, 0);
    redheader_control_x = m.righty1;
    controls_header_y = m.controls_header_y1;
  }
  if (choice(4)) {
    playClick();
    writeKey(e, keys::QualityLevel, 0);
    // Storing the level and applying it are separate steps; this one makes the choice take effect
    // at once.
    e.setQualityLevel(0);
    redheader_graphics_x = m.lefty1;
  }
  if (choice(5)) {
    playClick();
    writeKey(e, keys::QualityLevel, 1);
    e.setQualityLevel(1);
    redheader_graphics_x = m.righty1;
  }
  // Comes after the choices so that they work without the underline picture, and so that the
  // underlines use the positions a press has just set.
  if (!redheader) return;
  const float w = m.size_level_button * 1.4f, h = m.header_size_y;
  gui.drawTexture({redheader_sound_x, m.sound_header_y, w, h}, redheader);
  gui.drawTexture({redheader_graphics_x, m.graphics_header_y, w, h}, redheader);
  gui.drawTexture({redheader_control_x, controls_header_y, w, h}, redheader);
}

}  // namespace game
