#pragma once
// The older main menu, kept beside `menushka`: fixed pixel sizes placed from the screen centre, a
// main page with "New Game", "Load" and "Extra", a confirmation before the progress is cleared and
// three pages of level cells gated by SavedLevel. Levels load directly, without a loading screen.

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/gui/gui.h"
#include "engine/gui/style.h"
#include "engine/render/texture.h"

namespace game {

namespace old_page {
inline constexpr int Main = 0;
inline constexpr int Confirm = 1;
inline constexpr int Levels1 = 2, Levels2 = 3, Levels3 = 4;  // levels 1-10, 11-20, 21-27
}  // namespace old_page

inline constexpr int kOldMenuLevels = 27;
// Its reset writes the older best-time keys of levels 1 ... 30.
inline constexpr int kOldBestTimeLevels = 30;
inline constexpr int kOldBestTimeUnset = 1000;

class MenuScript : public eng::Behaviour {
 public:
  eng::GuiSkinPtr guiskin;
  int levelReached = 0;
  int window = old_page::Main;
  eng::TexturePtr game, arrow_left, arrow_right, lvlReached, lvlNotReached;
  eng::ClipPtr chpok;
  eng::Ref<eng::GameObject> Music;

  void onGui(eng::Gui& gui) override;

  // Clears the progress (SavedLevel and the older best-time keys) and starts level 1.
  void PlayerPr();

 private:
  struct Centre {
    float x, y;
  };
  // Each returns true when the event ends there.
  bool drawMain(eng::Gui& gui, Centre c);
  bool drawConfirm(eng::Gui& gui, Centre c);
  bool drawLevelPage(eng::Gui& gui, Centre c, int page);
  void drawCell(eng::Gui& gui, const eng::GuiRect& cell, int level);
  void playChpok();
  void startLevel(int level);
};

}  // namespace game
