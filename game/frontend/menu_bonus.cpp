// The menu's bonus-level page, its two skin pages and the unlock-info pages, where a locked bonus
// level or skin is explained and, while there are coins, sold.

#include <limits>
#include <string>

#include "game/frontend/menushka.h"

namespace game {

namespace {

constexpr int kBonusLevelPrice = 25;
constexpr int kSkinPrice = 10;       // skins 1 ... 8, from the main levels' stars
constexpr int kBonusSkinPrice = 15;  // skins 9 ... 16, from the bonus levels' stars
constexpr int kSkinsPerPage = 8;
constexpr float kOffScreen = 10000;

// An edited save may hold any total; it stops at the largest value rather than wrapping round.
int addWithoutOverflow(int total, int price) {
  return total > std::numeric_limits<int>::max() - price ? std::numeric_limits<int>::max()
                                                         : total + price;
}

}  // namespace

// Bonus level k and skin k open from star group k, main levels 4k - 3 ... 4k: the bonus level from
// their Bonus flags, the skin from their Bonusball flags. Skins 9 ... 16 open from the star of
// bonus level s - 8, which is level 24 + s.
MenuUnlock bonusLevelUnlock(int k) {
  return {keys::Bonus,      4 * k - 3, 4 * k, kBonusLevelPrice, page::BonusInfoFirst + k - 1,
          page::BonusLevels};
}

MenuUnlock skinUnlock(int s) {
  const int info = page::SkinInfoFirst + s - 1;
  if (s <= kSkinsPerPage)
    return {keys::Bonusball, 4 * s - 3, 4 * s, kSkinPrice, info, page::Skins1};
  return {keys::Bonusball, 24 + s, 24 + s, kBonusSkinPrice, info, page::Skins2};
}

MenuUnlock unlockOfInfoPage(int p) {
  if (p <= page::BonusInfoLast) return bonusLevelUnlock(p - page::BonusInfoFirst + 1);
  return skinUnlock(p - page::SkinInfoFirst + 1);
}

std::string unlockText(int p) {
  const MenuUnlock item = unlockOfInfoPage(p);
  if (item.first > kMainLevelCount) {
    return "Complete bonus level " + std::to_string(item.first - kMainLevelCount) + " at Star Time";
  }
  return "Complete levels " + std::to_string(item.first) + "-" + std::to_string(item.last) +
         " at Star Time";
}

bool menushka::isOpen(const LevelFlags& flags, const MenuUnlock& item) const {
  for (int n = item.first; n <= item.last; ++n) {
    if (flags[n] != 1) return false;
  }
  return true;
}

// ---- bonus levels (page 10) ----

void menushka::drawBonusLevelsPage(eng::Gui& gui) {
  // Read anew on every event, so a purchase shows as soon as the page is back.
  for (int n = 1; n <= kLevelCount; ++n)
    bonus[n] = readKey(engine(), familyKey(keys::Bonus, n));
  closeButton(gui, page::Shop);
  title(gui, "Bonus Levels");
  gui.label(layout.centre(layout.removeads_y), "Tap any for info");
  for (int k = 1; k <= kSkinsPerPage; ++k)
    drawBonusLevelCell(gui, k, layout.cell(k));
}

void menushka::drawBonusLevelCell(eng::Gui& gui, int k, const eng::GuiRect& r) {
  const MenuUnlock item = bonusLevelUnlock(k);
  const int scene = kMainLevelCount + k;
  const std::string number = std::to_string(k);
  if (isOpen(bonus, item)) {
    // A bought bonus level has its Bonus flags but no star of its own, so it shows plain.
    const eng::TexturePtr& face = gold[scene] == 1 ? lvlGold : lvlReached;
    if (face) gui.drawTexture(r, face);
    if (!gui.button(r, number, cellStyle(gui))) return;
    playClick();
    startLevel(scene);
    return;
  }
  if (lvlNotReached) gui.drawTexture(r, lvlNotReached);
  gui.label(r, number, cellStyle(gui));
  // Locked cells lead to their info page without a click.
  if (gui.button(r, "", iconStyle(gui))) window = item.infoPage;
}

// ---- skins (pages 70 and 71) ----

void menushka::drawSkinPage(eng::Gui& gui, int p) {
  eng::Engine& e = engine();
  const bool first = p == page::Skins1;
  const int firstSkin = first ? 1 : kSkinsPerPage + 1;
  const int fromFlag = first ? 1 : kMainLevelCount + 1;
  const int toFlag = first ? kMainLevelCount : kLevelCount;
  for (int n = fromFlag; n <= toFlag; ++n)
    bonusball[n] = readKey(e, familyKey(keys::Bonusball, n));
  bonus_ball = readKey(e, keys::Ball);
  placeMarker(firstSkin);
  const MenuLayout& m = layout;
  const eng::GuiRect marker{selected_x, selected_y, m.size_level_button, m.size_level_button};
  // The marker goes under the skin icons, which show through its middle.
  if (first) {
    if (ballSelected) gui.drawTexture(marker, ballSelected);
    gui.label(m.centre(m.removeads_y), "Tap any for info");
    title(gui, "Bonus Skins");
    closeButton(gui, page::Shop);
    drawSkinArrow(gui, p);
  } else {
    gui.label(m.centre(m.removeads_y), "Tap any for info");
    if (ballSelected) gui.drawTexture(marker, ballSelected);
    title(gui, "Bonus Skins");
  }
  for (int i = 0; i < kSkinsPerPage; ++i)
    drawSkinCell(gui, firstSkin + i, m.cell(i + 1));
  if (first) return;
  closeButton(gui, page::Shop);
  drawSkinArrow(gui, p);
}

// The marker covers the chosen skin's cell when that skin is on this page, else it is off screen.
void menushka::placeMarker(int firstSkin) {
  const int k = bonus_ball - firstSkin + 1;
  if (k < 1 || k > kSkinsPerPage) {
    selected_x = selected_y = kOffScreen;
    return;
  }
  const eng::GuiRect cell = layout.cell(k);
  selected_x = cell.x;
  selected_y = cell.y;
}

// The two skin pages lead to each other without a transition.
void menushka::drawSkinArrow(eng::Gui& gui, int p) {
  const MenuLayout& m = layout;
  const bool right = p == page::Skins1;
  const eng::GuiRect r{right ? m.arrow_right_x : m.arrow_left_x, m.arrow_y, m.size_level_button,
                       m.size_level_button};
  if (!iconButton(gui, r, right ? arrow_right : arrow_left)) return;
  playClick();
  window = right ? page::Skins2 : page::Skins1;
}

void menushka::drawSkinCell(eng::Gui& gui, int s, const eng::GuiRect& r) {
  const MenuUnlock item = skinUnlock(s);
  const bool open = isOpen(bonusball, item);
  const std::vector<eng::TexturePtr>& icons = open ? ballUnlocked : ballLocked;
  const size_t i = static_cast<size_t>(s - 1);
  // A scene with fewer icons leaves the cell empty; it can still be pressed.
  if (i < icons.size() && icons[i]) gui.drawTexture(r, icons[i]);
  if (!gui.button(r, "", iconStyle(gui))) return;
  if (!open) {
    window = item.infoPage;
    return;
  }
  playClick();
  // The marker follows from the next event, when the page reads Ball again.
  writeKey(engine(), keys::Ball, s);
}

// ---- unlock-info pages (41 ... 48, 100 ... 115) ----

void menushka::drawInfoPage(eng::Gui& gui, int p) {
  const MenuLayout& m = layout;
  const bool narrow = p == 41 || p == 42 || p == 100 || p == 101;
  const eng::GuiRect r =
      narrow ? eng::GuiRect{m.button_offset_x, m.label_info, m.button_size_x, 2 * m.button_size_y}
             : eng::GuiRect{m.button_offset_x / 1.025f, m.label_info, m.button_size_x * 1.1f,
                            2 * m.button_size_y};
  gui.label(r, unlockText(p));
  const MenuUnlock item = unlockOfInfoPage(p);
  if (coins > 0) {
    gui.box({m.button_offset_x, m.or_y, m.button_size_x, 2 * m.button_size_y}, "OR");
    const eng::GuiRect buyRect{m.shoptext_x, m.buy_y, m.button_size_x, m.button_size_y};
    if (iconButton(gui, buyRect, priceTexture(item.price))) buy(item);
  }
  closeButton(gui, item.back);
}

const eng::TexturePtr& menushka::priceTexture(int price) const {
  if (price == kBonusLevelPrice) return unlock25;
  return price == kSkinPrice ? unlock10 : unlock15;
}

// It takes more coins than the price: a balance equal to it is not enough. The item is written
// first, then what it cost, then the new balance.
void menushka::buy(const MenuUnlock& item) {
  eng::Engine& e = engine();
  if (readKey(e, keys::Coins) <= item.price) return;
  for (int n = item.first; n <= item.last; ++n)
    writeKey(e, familyKey(item.flag, n), 1);
  spent = addWithoutOverflow(readKey(e, keys::Spent), item.price);
  writeKey(e, keys::Spent, spent);
  coins = readKey(e, keys::Coins) - item.price;
  writeKey(e, keys::Coins, coins);
  playClick();
  window = item.back;
}

}  // namespace game
