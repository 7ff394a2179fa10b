/*
 * Loads a language when a scene starts or a grid cell is picked, and draws texts in it.
 * LanguageManager's pack is shared, so the last load decides the language for both classes.
 * TestScript keeps its labels in selections, so relabel has to follow each of its loads.
 */
#include "game/frontend/localisation_screens.h"

#include <array>

#include "engine/core/engine.h"
#include "engine/gui/gui.h"

namespace game {

namespace {

// The grid's cells: the key of each label and the language it loads.
struct Cell {
  const char* labelKey;
  Language language;
};
// The grid's order differs from the enum's: cell 1 is Spanish, whose value is 5, so a cell index
// must go through this table.
constexpr std::array<Cell, kLanguageCount> kCells = {{{"english", Language::English},
                                                      {"spanish", Language::Spanish},
                                                      {"russian", Language::Russian},
                                                      {"french", Language::French},
                                                      {"italian", Language::Italian},
                                                      {"chinese", Language::Chinese}}};

}  // namespace

void LanguageController::start() {
  LanguageManager::LoadLanguageFile(engine(), currentLanguage);
}

Language TestScript::cellLanguage(int cell) {
  return cell >= 0 && cell < kLanguageCount ? kCells[cell].language : Language::English;
}

void TestScript::relabel() {
  selections.assign(kCells.size(), "");
  for (size_t i = 0; i < kCells.size(); ++i)
    selections[i] = LanguageManager::GetText(kCells[i].labelKey);
}

void TestScript::start() {
  LanguageManager::LoadLanguageFile(engine(), defaultLanguage);
  relabel();
}

void TestScript::onGui(eng::Gui& gui) {
  gui.label({10, 25, 300, 20}, "Sentence 1: " + LanguageManager::GetText("HelloWorld"));
  gui.label({10, 50, 300, 20}, "Sentence 2: " + LanguageManager::GetText("HelloWorld2"));
  const float width = static_cast<float>(gui.screenWidth() - 20);
  selection = gui.selectionGrid({10, 100, width, 50}, selection, selections,
                                static_cast<int>(selections.size()));
  // Drawing runs again and again, so this test keeps the file from being read each time. prevSel
  // is set before the load, so a failed load isn't retried.
  if (selection == prevSel) return;
  prevSel = selection;
  LanguageManager::LoadLanguageFile(engine(), cellLanguage(selection));
  relabel();
}

}  // namespace game
