#pragma once
// Leaders: the menu's game-services widget. At start it activates the client and signs the player
// in; it draws the sign-in / leaderboards button and the achievements button in the menu's bottom
// icon row; the end of every sign-in attempt posts the stored best times (Submitting), and the
// first sign-in that works runs the one-time achievement catch-up (Unused).

#include <array>
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/gui/gui.h"
#include "engine/gui/style.h"
#include "engine/render/texture.h"

namespace game {

class Leaders : public eng::Behaviour {
 public:
  // Layout, from the screen size at start.
  float scrinWidth = 0, scrinHeight = 0;
  float xy = 0;   // left edge of the sign-in button
  float yy = 0;   // top edge of both buttons
  float w = 0;    // side of both buttons
  float yy2 = 0;  // left edge of the achievements button
  // Editor data.
  eng::GuiSkinPtr guiskin;
  eng::TexturePtr Gplay;         // before any attempt has ended
  eng::TexturePtr Loady;         // while the spinner runs
  eng::TexturePtr Leaderboards;  // once an attempt has ended or the player is signed in
  eng::TexturePtr Back;          // drawn unturned under the sign-in button
  eng::TexturePtr achieve;
  // State.
  eng::TexturePtr switchy;
  float angle = 0;
  bool rot = false;
  bool possible = false;
  // What the routines read.
  std::array<std::int64_t, 40> level{};  // Best1 ... Best40
  int king = 0;                          // SavedLevel
  std::array<int, 40> gold{};            // Gold1 ... Gold40

  void start() override;
  void onGui(eng::Gui& gui) override;

  // Posts every stored best time to its level's leaderboard.
  void Submitting();
  // Reports what the star flags and SavedLevel already earn, then marks the save done.
  void Unused();

 private:
  void signInButton(eng::Gui& gui);
  void attemptEnded(bool success);
};

}  // namespace game
