#pragma once
// The main menu: one behaviour on the menu scene that reads the saved progress when the menu opens,
// draws the frame (title, icon row, coins, community links) and then the page chain, one block per
// page number in a fixed order, and starts the level loads behind the loading screen.

#include <array>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/gui/gui.h"
#include "engine/gui/style.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "game/common/progress.h"
#include "game/frontend/menu_layout.h"
#include "game/frontend/menu_links.h"

namespace eng {
class AudioSource;
}

namespace game {

// Page numbers kept in menushka::window.
namespace page {
inline constexpr int Main = 0;
inline constexpr int Winter = 2, Canyon = 3, Forest = 4, City = 5;
inline constexpr int Settings = 7;
inline constexpr int BonusLevels = 10;
inline constexpr int BonusInfoFirst = 41, BonusInfoLast = 48;
inline constexpr int Skins1 = 70, Skins2 = 71;
inline constexpr int SkinInfoFirst = 100, SkinInfoLast = 115;
inline constexpr int Rate = 600;
inline constexpr int Shop = 700;
}  // namespace page

// What a locked bonus level or skin takes: the flags `flag`<first> ... `flag`<last> that open it
// (only a value of 1 counts), the coins it sells for, its unlock-info page and the page a purchase
// or the info page's close button leads to.
struct MenuUnlock {
  const char* flag;
  int first, last;
  int price;
  int infoPage;
  int back;
};
// Bonus level k = 1 ... 8 (scene 32 + k).
MenuUnlock bonusLevelUnlock(int k);
// Skin s = 1 ... 16.
MenuUnlock skinUnlock(int s);
// The item an unlock-info page (41 ... 48, 100 ... 115) is about.
MenuUnlock unlockOfInfoPage(int page);
// What an unlock-info page says opens its item.
std::string unlockText(int page);

// The order in which the page blocks run within one GUI event.
const std::vector<int>& menuPageChain();
// Where a page's close button (or a held Escape) leads; -1 for the main page, which has none.
int menuCloseTarget(int page);

class menushka : public eng::Behaviour {
 public:
  using LevelFlags = std::array<int, kLevelCount + 1>;  // index = level 1 ... 40; 0 unused

  // Class-wide, for the whole process (reset by resetSharedState):
  // the open page, written by the menu, read by the page-transition overlays (BackGroundAlpha2)
  // for the backdrop and by the menu snow, which goes under the stage pages that have leaves;
  static inline int window = 0;
  // copies of Bonus<N>, refreshed and read by the menu alone;
  static inline LevelFlags bonus{};
  // the links the community icons and the rate prompt open, read by the menu alone.
  static inline MenuLinks links{};

  // Copies of the saved progress.
  int levelReached = 0;
  int coins = 0;
  int shop_from_level = 0;
  int quality_level = 0;
  int _volume = 0;
  int controls_preset = 0;
  int bonus_ball = 0;
  LevelFlags bonusball{};
  LevelFlags gold{};
  int spent = 0;
  int adsy = 0;

  // Menu state.
  bool comm = false;
  float selected_x = 0, selected_y = 0;
  float redheader_sound_x = 0, redheader_control_x = 0, controls_header_y = 0,
        redheader_graphics_x = 0;
  MenuLayout layout;

  // Editor fields.
  eng::GuiSkinPtr guiskin;
  eng::TexturePtr background, coin_icon, shop, settings, Community, Facebook, Twitter, play, close,
      arrow_left, arrow_right, lvlReached, lvlNotReached, lvlGold, ballSelected, redheader,
      shopBack, unlock10, unlock15, unlock25;
  std::vector<eng::TexturePtr> ballUnlocked, ballLocked;
  eng::ClipPtr click;
  eng::TemplateRef Loading, In, Snow;
  eng::Ref<eng::Transform> follower;
  eng::MaterialPtr matty;

  // Found when the menu starts.
  eng::Ref<eng::GameObject> tap;

  void start() override;
  void update() override;
  void onGui(eng::Gui& gui) override;

  // New-save seeding, run by the level "1" button while level 1 was never finished.
  void PlayerPr();
  // The level-load routine of scene `scene` (1 ... 40): removes "Tap", puts up the loading screen,
  // waits 0.2 s of game time and loads the scene.
  eng::Routine Load(int scene);

 private:
  // Start-up steps.
  void readProgress();
  void removeLevelMusic();
  void chooseFirstPage();
  void applyGraphics();
  void applySound();
  void applyControls();
  void startWeather();

  // Common actions.
  void playClick();
  // Escape or the Menu key went down, and no services screen is open to take it.
  bool backPressed() const;
  void transition();
  bool iconButton(eng::Gui& gui, const eng::GuiRect& r, const eng::TexturePtr& tex);
  // The close button; a held Escape counts as a press while no services screen is open.
  void closeButton(eng::Gui& gui, int target);
  void startLevel(int scene);
  eng::AudioSource* ownSource() const;
  std::string skyboxName() const;

  // The frame, drawn on every page.
  void drawFrame(eng::Gui& gui);
  void drawCoins(eng::Gui& gui);
  void drawIconRow(eng::Gui& gui);
  void drawCommunity(eng::Gui& gui);

  // Pages.
  void drawPage(eng::Gui& gui, int page);
  void drawMainPage(eng::Gui& gui);
  void drawStagePage(eng::Gui& gui, int page);
  void drawStageArrow(eng::Gui& gui, bool right, int target);
  void drawLevelCell(eng::Gui& gui, int level, const eng::GuiRect& r);
  void drawShopPage(eng::Gui& gui);
  void drawRatePrompt(eng::Gui& gui);
  void drawSettingsPage(eng::Gui& gui);
  void drawBonusLevelsPage(eng::Gui& gui);
  void drawBonusLevelCell(eng::Gui& gui, int k, const eng::GuiRect& r);
  void drawSkinPage(eng::Gui& gui, int page);
  void drawSkinArrow(eng::Gui& gui, int page);
  void drawSkinCell(eng::Gui& gui, int s, const eng::GuiRect& r);
  void placeMarker(int firstSkin);
  void drawInfoPage(eng::Gui& gui, int page);
  const eng::TexturePtr& priceTexture(int price) const;
  void buy(const MenuUnlock& item);
  bool isOpen(const LevelFlags& flags, const MenuUnlock& item) const;
  void title(eng::Gui& gui, const char* text);

  // The skin from the scene, or the menu's own when the scene gives none.
  eng::GuiSkinPtr skin();
  // Picture buttons draw only their picture; level numbers draw over their cell texture.
  eng::GuiStyle iconStyle(eng::Gui& gui) const;
  eng::GuiStyle cellStyle(eng::Gui& gui) const;
  eng::GuiSkinPtr ownSkin_;
};

}  // namespace game
