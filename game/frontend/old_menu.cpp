#include "game/frontend/old_menu.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "game/common/progress.h"

namespace game {

namespace {

constexpr float kCellSize = 128, kCellLabel = 100;
constexpr float kFirstColumn = -428, kColumnStep = 180;
constexpr float kFirstRow = -268, kRowStep = 150;
constexpr int kCellsPerRow = 5, kLevelsPerPage = 10;

// The first level on a level page.
int firstLevelOf(int page) {
  return (page - old_page::Levels1) * kLevelsPerPage + 1;
}

}  // namespace

void MenuScript::onGui(eng::Gui& gui) {
  gui.setSkin(guiskin);
  levelReached = readKey(engine(), keys::SavedLevel);
  // The calm music belongs to an older front end; it goes whenever one shows up.
  Music.reset(engine().find("Music_Calm"));
  engine().destroy(Music);

  const Centre c{static_cast<float>(gui.screenWidth() / 2),
                 static_cast<float>(gui.screenHeight() / 2)};
  // A button that moves to a later page lets that page draw in the same event.
  if (window == old_page::Main && drawMain(gui, c)) return;
  if (window == old_page::Confirm && drawConfirm(gui, c)) return;
  for (int page = old_page::Levels1; page <= old_page::Levels3; ++page) {
    if (window == page && drawLevelPage(gui, c, page)) return;
  }
}

bool MenuScript::drawMain(eng::Gui& gui, Centre c) {
  const eng::GuiRect newGame{c.x - 400, c.y - 80, 800, 120};
  const eng::GuiRect load{c.x - 400, c.y + 42, 800, 120};
  const eng::GuiRect extra{c.x - 400, c.y + 164, 800, 120};
  for (const eng::GuiRect& r : {newGame, load, extra})
    gui.drawTexture(r, game);
  if (gui.button(newGame, "New Game")) {
    // Nothing to lose on a save that never got past level 1: no question asked.
    if (levelReached != 0) {
      window = old_page::Confirm;
    } else {
      PlayerPr();
    }
  }
  if (gui.button(load, "Load")) {
    window = old_page::Levels1;
    playChpok();
  }
  if (gui.button(extra, "Extra")) window = old_page::Levels2;
  return false;
}

bool MenuScript::drawConfirm(eng::Gui& gui, Centre c) {
  gui.drawTexture({c.x - 250, c.y + 20, 200, 90}, game);
  gui.drawTexture({c.x + 50, c.y + 20, 200, 90}, game);
  gui.label({c.x - 300, c.y - 150, 600, 200}, "This will clear your progress. Are you sure?");
  if (gui.button({c.x - 250, c.y + 20, 200, 80}, "yes")) PlayerPr();
  if (gui.button({c.x + 50, c.y + 20, 200, 80}, "no")) {
    window = old_page::Main;
    return true;
  }
  return false;
}

bool MenuScript::drawLevelPage(eng::Gui& gui, Centre c, int page) {
  const int first = firstLevelOf(page);
  const int last = std::min(first + kLevelsPerPage - 1, kOldMenuLevels);
  for (int level = first; level <= last; ++level) {
    const int i = level - first;
    drawCell(gui,
             {c.x + kFirstColumn + kColumnStep * (i % kCellsPerRow),
              c.y + kFirstRow + kRowStep * (i / kCellsPerRow), kCellSize, kCellSize},
             level);
  }
  if (page != old_page::Levels3 && gui.button({c.x + 22, c.y + 40, 128, 128}, arrow_right))
    window = page + 1;
  if (page != old_page::Levels1 && gui.button({c.x - 158, c.y + 40, 128, 128}, arrow_left))
    window = page - 1;
  if (gui.button({c.x - 160, c.y + 192, 320, 96}, game)) {
    window = old_page::Main;
    return true;
  }
  return false;
}

void MenuScript::drawCell(eng::Gui& gui, const eng::GuiRect& cell, int level) {
  const eng::GuiRect label{cell.x, cell.y, kCellLabel, kCellLabel};
  if (level == 1) {
    // Level 1 is always open.
    gui.drawTexture(cell, lvlReached);
    if (gui.button(label, "1")) startLevel(1);
  } else if (level == 2) {
    if (levelReached < 2) {
      gui.drawTexture(cell, lvlNotReached);
      gui.label(label, " 2");
    } else if (gui.button(cell, "2")) {
      startLevel(2);
    }
  } else if (levelReached < level) {
    gui.drawTexture(cell, lvlNotReached);
  } else if (gui.button(cell, lvlReached)) {
    startLevel(level);
  }
}

// A save that was never seeded has no star times and best times of 0, so no finish would ever
// store a record; seed what it lacks as the main menu would. Keys that hold a value (a record a
// finish stored, the progress counter) keep it.
void MenuScript::startLevel(int level) {
  SeedMissingKeys(engine());
  engine().loadScene(level);
}

void MenuScript::playChpok() {
  auto* source = getComponent<eng::AudioSource>();
  if (source && chpok) source->playOneShot(chpok);
}

void MenuScript::PlayerPr() {
  eng::Engine& e = engine();
  writeKey(e, keys::SavedLevel, 0);
  for (int n = 1; n <= kOldBestTimeLevels; ++n) {
    writeKey(e, familyKey(keys::BestMinutesLvl, n), kOldBestTimeUnset);
    writeKey(e, familyKey(keys::BestSecondsLvl, n), kOldBestTimeUnset);
    writeKey(e, familyKey(keys::BestSemisecondsLvl, n), kOldBestTimeUnset);
  }
  // The reset loads level 1 itself, without the level cells' seeding: it writes its own keys only.
  e.loadScene(1);
}

}  // namespace game
