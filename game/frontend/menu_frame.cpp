// The menu's frame: the skin and styles, the elements drawn on every page, and the common
// buttons.

#include <string>

#include "engine/gui/style.h"
#include "engine/services/services_module.h"
#include "game/common/layout.h"
#include "game/frontend/menushka.h"

namespace game {

namespace {

eng::TexturePtr menuTexture(eng::Engine& e, const char* file) {
  std::string error;
  return e.assets().load<eng::Texture>(std::string("textures/ui/menu/") + file, &error);
}

}  // namespace

// Without a skin in the scene the menu builds its own in the menu's look. It is the menu's alone:
// the frame changes its font sizes on every GUI event, which must not reach other screens.
eng::GuiSkinPtr menushka::skin() {
  if (guiskin) return guiskin;
  if (ownSkin_) return ownSkin_;
  ownSkin_ = eng::makeDefaultSkin();
  eng::GuiSkin& s = *ownSkin_;
  // Regular weight: at a thirtieth of the width the bold face runs out of the settings rows.
  s.font = "DejaVuSans.ttf";
  s.box.font = "DejaVuSans-Bold.ttf";
  s.label.alignment = eng::Alignment::MiddleCenter;
  s.label.normal.textColor = {1.0f, 1.0f, 1.0f, 1.0f};
  s.box.alignment = eng::Alignment::MiddleCenter;
  s.box.normal.textColor = {1.0f, 0.97f, 0.88f, 1.0f};
  // The font sizes follow the screen width alone; on a wide screen or with a long text they would
  // run out of their boxes.
  for (eng::GuiStyle* style : {&s.box, &s.button, &s.label})
    style->shrinkToFit = true;
  // The title keeps clear of the box's golden rim.
  const float rimX = layout.title_size_x * 0.05f, rimY = layout.button_size_y * 0.14f;
  s.box.padding = {rimX, rimX, rimY, rimY};
  eng::Engine& e = engine();
  if (auto t = menuTexture(e, "skin_button.png")) {
    s.button.normal.background = t;
    s.button.hover.background = menuTexture(e, "skin_button_hover.png");
    s.button.active.background = menuTexture(e, "skin_button_active.png");
    s.button.onNormal.background = s.button.active.background;
    s.button.border = {48, 48, 48, 48};
  }
  if (auto t = menuTexture(e, "skin_box.png")) {
    s.box.normal.background = t;
    s.box.border = {48, 48, 48, 48};
  }
  return ownSkin_;
}

eng::GuiStyle menushka::iconStyle(eng::Gui& gui) const {
  if (const eng::GuiStyle* s = gui.skin().find("icon")) return *s;
  eng::GuiStyle s = eng::GuiStyle::none();
  s.name = "icon";
  s.alignment = eng::Alignment::MiddleCenter;
  return s;
}

eng::GuiStyle menushka::cellStyle(eng::Gui& gui) const {
  eng::GuiStyle s = gui.skin().button;
  if (const eng::GuiStyle* found = gui.skin().find("cell")) s = *found;
  s.normal.background = s.hover.background = s.active.background = s.onNormal.background = nullptr;
  s.alignment = eng::Alignment::MiddleCenter;
  s.fontSize = gui.skin().button.fontSize;
  return s;
}

bool menushka::iconButton(eng::Gui& gui, const eng::GuiRect& r, const eng::TexturePtr& tex) {
  return gui.button(r, eng::GuiContent(tex), iconStyle(gui));
}

void menushka::closeButton(eng::Gui& gui, int target) {
  const bool back = gui.keyHeld("escape") && !eng::gameServices(engine()).screenOpen();
  if (iconButton(gui, layout.closeRect(), close) || back) {
    playClick();
    window = target;
  }
}

void menushka::title(eng::Gui& gui, const char* text) {
  gui.label(layout.centre(layout.stages_y), text);
}

void menushka::onGui(eng::Gui& gui) {
  drawFrame(gui);
  for (int p : menuPageChain()) {
    // Each block looks at the page when its turn comes, so a later block may draw in the same
    // event after an earlier one changed the page.
    if (window == p) drawPage(gui, p);
  }
}

void menushka::drawFrame(eng::Gui& gui) {
  const int Wi = gui.screenWidth();
  const float H = static_cast<float>(gui.screenHeight());
  gui.setSkin(skin());
  gui.setDepth(3);
  if (background) {
    gui.drawTexture({layout.background_x, 0, layout.size_background_x, H}, background);
  }
  const float titleX = static_cast<float>(idiv(Wi, 2)) - layout.title_size_x * 0.5f;
  gui.box({titleX, layout.name_offset_y, layout.title_size_x, layout.button_size_y}, "QUILLMERE");
  drawCoins(gui);
  gui.skin().button.fontSize = idiv(Wi, 30);
  gui.skin().label.fontSize = idiv(Wi, 30);
  gui.skin().box.fontSize = idiv(Wi, 20);
  drawIconRow(gui);
  drawCommunity(gui);
}

void menushka::drawCoins(eng::Gui& gui) {
  if (coins <= 0) return;
  const MenuLayout& m = layout;
  if (coin_icon) {
    gui.drawTexture({m.coin_x, m.small_icons_y, m.coins_size_x, m.icons_size}, coin_icon,
                    eng::ScaleMode::StretchToFill, true);
  }
  gui.label({m.coin_text_x, m.coin_y, m.coins_size_x, m.coins_size_x}, std::to_string(coins));
}

void menushka::drawIconRow(eng::Gui& gui) {
  const MenuLayout& m = layout;
  if (iconButton(gui, {m.settings_x, m.small_icons_y, m.icons_size, m.icons_size}, shop)) {
    playClick();
    window = page::Shop;
  }
  if (iconButton(gui, {m.shop_x, m.small_icons_y, m.icons_size, m.icons_size}, settings)) {
    playClick();
    window = page::Settings;
  }
}

void menushka::drawCommunity(eng::Gui& gui) {
  const MenuLayout& m = layout;
  if (iconButton(gui, {m.shop_x, m.c_y, m.icons_size, m.icons_size}, Community)) {
    playClick();
    comm = !comm;
  }
  if (!comm) return;
  if (iconButton(gui, {m.shop_x, m.f_y, m.icons_size, m.icons_size}, Facebook)) {
    playClick();
    engine().openLink(links.community);
  }
  if (iconButton(gui, {m.shop_x, m.g_y, m.icons_size, m.icons_size}, Twitter)) {
    playClick();
    engine().openLink(links.news);
  }
}

}  // namespace game
