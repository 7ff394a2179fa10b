#pragma once
// Where the main menu puts things: every rectangle of the menu is built from these values, which
// are fractions of the screen size computed once when the menu starts. "div" in a comment marks an
// integer division of the whole-pixel screen size; everything else is float arithmetic.

#include "engine/gui/gui_types.h"

namespace game {

struct MenuLayout {
  float size_background_x = 0, background_x = 0;
  float title_size_x = 0, name_offset_y = 0;
  float button_size_x = 0, button_size_y = 0, button_offset_x = 0, shoptext_x = 0;
  float stages_y = 0, new_game_button_offset_y = 0, load_button_offset_y = 0;
  float back_button_offset_y = 0, play_y = 0;
  float icons_size = 0, small_icons_y = 0, settings_x = 0, shop_x = 0;
  float c_y = 0, g_y = 0, f_y = 0;
  float coins_size_x = 0, coin_x = 0, coin_text_x = 0, coin_y = 0;
  float size_level_button = 0;
  float first_level_button_x = 0, second_level_button_x = 0, third_level_button_x = 0,
        fourth_level_button_x = 0;
  float arrow_left_x = 0, arrow_right_x = 0, arrow_y = 0;
  float sound_y = 0, controls_y = 0, graphics_y = 0, removeads_y = 0;
  float label_info = 0, or_y = 0, buy_y = 0;
  float tilt_touch_size_x = 0, header_size_y = 0;
  float sound_x = 0, controls_x = 0, graphics_x = 0;
  float on_x = 0, off_x = 0, lefty = 0, righty = 0, tilt_x = 0, touch_x = 0;
  float sound_header_y = 0, controls_header_y1 = 0, graphics_header_y = 0;
  float sound_header_on = 0, sound_header_off = 0, lefty1 = 0, righty1 = 0;

  // Grid cell k = 1 ... 8 of a page: four columns, two rows.
  eng::GuiRect cell(int k) const;
  // The close button every page but the main page carries.
  eng::GuiRect closeRect() const;
  // A page title, a text button or a label in the centre column at height y.
  eng::GuiRect centre(float y) const;
  // Where text inside the background panel may reach, clear of its rounded border.
  float panelTextLeft() const;
  float panelTextRight() const;
};

// The padding that keeps a control's text to the part of `r` between x = `left` and x = `right`.
eng::GuiEdges keepBetween(const eng::GuiRect& r, float left, float right);

// `coins` is the balance when the menu starts: the shop icon makes room for the coin display only
// while there are coins to show.
MenuLayout computeMenuLayout(int W, int H, int coins);

}  // namespace game
