/*
 * Turns the screen size and the coin balance into the positions and sizes the menu draws with.
 * computeMenuLayout fills a zeroed MenuLayout in three passes: the frame, the pages, then the
 * settings rows. The last pass reads button_size_x and size_level_button, which the second one
 * stores, so it has to come after it. The member functions and keepBetween then combine stored
 * values into rectangles and paddings without looking at the screen again.
 */
#include "game/frontend/menu_layout.h"

#include <algorithm>

#include "game/common/layout.h"

namespace game {

// k has to be 1 ... 8, since it picks the array element directly. k = 6 lands in the lower row
// with index (6 - 1) % 4 = 1, the second column.
eng::GuiRect MenuLayout::cell(int k) const {
  const float columns[] = {first_level_button_x, second_level_button_x, third_level_button_x,
                           fourth_level_button_x};
  const float y = k <= 4 ? new_game_button_offset_y : load_button_offset_y;
  return {columns[(k - 1) % 4], y, size_level_button, size_level_button};
}

eng::GuiRect MenuLayout::closeRect() const {
  return {button_offset_x, back_button_offset_y, button_size_x, icons_size};
}

eng::GuiRect MenuLayout::centre(float y) const {
  return {button_offset_x, y, button_size_x, button_size_y};
}

// The panel's picture has a border about a twentieth of its width wide.
float MenuLayout::panelTextLeft() const {
  return background_x + size_background_x * 0.06f;
}

float MenuLayout::panelTextRight() const {
  return background_x + size_background_x * 0.94f;
}

// An edge that already lies inside its limit gets 0 rather than a negative padding. With r from
// 100 to 300 and limits 120 and 310, the left padding is 20 and the right one 0.
eng::GuiEdges keepBetween(const eng::GuiRect& r, float left, float right) {
  eng::GuiEdges e;
  e.left = std::max(0.0f, left - r.x);
  e.right = std::max(0.0f, r.right() - right);
  return e;
}

namespace {

void placeFrame(MenuLayout& m, float W, float H, int coins) {
  m.size_background_x = W / 100 * 37;
  m.background_x = W * 0.5f - m.size_background_x * 0.5f;
  m.title_size_x = W / 100 * 35;
  m.name_offset_y = H / 100 * 3;
  m.icons_size = W / 100 * 8;
  m.small_icons_y = H / 100 * 83.5f;
  // The coin display fills the last 18% of the width, from 82% on. At 73% an icon 8% wide ends at
  // 81%, just clear of it.
  m.settings_x = coins > 0 ? W / 100 * 73 : W / 100 * 91;
  m.shop_x = W / 100;
  m.c_y = H / 100;
  m.g_y = H / 100 * 16;
  m.f_y = H / 100 * 31;
  m.coins_size_x = W / 100 * 18;
  m.coin_x = W - m.coins_size_x;
  m.coin_text_x = W + m.coins_size_x / -1.25f;
  m.coin_y = H / 100 * 75.2f;
}

void placePages(MenuLayout& m, const Screen& s, float W, float H) {
  m.button_size_x = W / 100 * 25;
  m.button_size_y = H / 100 * 10;
  m.button_offset_x = W * 0.5f - m.button_size_x * 0.5f;
  m.shoptext_x = m.button_offset_x;
  m.stages_y = H / 100 * 20;
  m.new_game_button_offset_y = H / 100 * 33;
  m.load_button_offset_y = H / 100 * 50;
  m.back_button_offset_y = H / 100 * 83;
  // The division drops the remainder before the multiplication: a height of 1080 gives 10 * 35 =
  // 350, where float arithmetic would give 378.
  m.play_y = static_cast<float>(idiv(s.H, 100)) * 35;
  m.size_level_button = W / 100 * 7.7f;
  m.first_level_button_x = W / 100 * 32;
  m.second_level_button_x = W / 100 * 41.5f;
  m.third_level_button_x = W / 100 * 50.9f;
  m.fourth_level_button_x = W / 100 * 60.25f;
  m.arrow_left_x = W / 100 * 22;
  m.arrow_right_x = W / 100 * 70;
  m.arrow_y = H / 100 * 41;
  m.sound_y = H / 100 * 30;
  m.controls_y = H / 100 * 42;
  m.graphics_y = H / 100 * 54;
  m.removeads_y = H / 100 * 66;
  m.label_info = H / 100 * 25;
  m.or_y = H / 100 * 45;
  m.buy_y = H / 100 * 59;
}

void placeSettings(MenuLayout& m, const Screen& s, float W, float H) {
  const float half = static_cast<float>(idiv(s.W, 2));
  m.tilt_touch_size_x = m.size_level_button * 1.6f;
  m.header_size_y = H / 100;
  m.sound_x = half - m.button_size_x / 1.03f;
  // The negative divisor makes this a step to the left of the middle, as in the row above.
  m.controls_x = half + m.button_size_x / -1.15f;
  m.graphics_x = half + m.button_size_x / -1.13f;
  m.on_x = W / 100 * 47.1f;
  m.off_x = W / 100 * 56.5f;
  m.lefty = W / 100 * 47;
  m.righty = W / 100 * 56.5f;
  m.tilt_x = W / 100 * 46.7f;
  m.touch_x = W / 100 * 56.2f;
  m.sound_header_y = H / 100 * 37.5f;
  m.controls_header_y1 = H / 100 * 50;
  m.graphics_header_y = H / 100 * 62;
  m.sound_header_on = W / 100 * 48.1f;
  m.sound_header_off = W / 100 * 57.3f;
  m.lefty1 = W / 100 * 47.9f;
  m.righty1 = W / 100 * 57;
}

}  // namespace

MenuLayout computeMenuLayout(int W, int H, int coins) {
  MenuLayout m;
  const Screen s{W, H};
  const float w = static_cast<float>(W), h = static_cast<float>(H);
  placeFrame(m, w, h, coins);
  placePages(m, s, w, h);
  placeSettings(m, s, w, h);
  return m;
}

}  // namespace game
