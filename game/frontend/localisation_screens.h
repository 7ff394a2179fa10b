#pragma once
// The two behaviours over the language packs: one that loads a language when its object starts,
// and a small screen that shows two sample sentences and lets the player pick among six languages.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/frontend/localisation.h"

namespace eng {
class Gui;
}

namespace game {

class LanguageController : public eng::Behaviour {
 public:
  Language currentLanguage = Language::English;

  void start() override;
};

class TestScript : public eng::Behaviour {
 public:
  Language defaultLanguage = Language::English;
  int selection = 0;
  int prevSel = 0;
  std::vector<std::string> selections = std::vector<std::string>(kLanguageCount);

  void start() override;
  void onGui(eng::Gui& gui) override;

  // The grid's cells in their order on screen, which differs from the order of the languages.
  static Language cellLanguage(int cell);

 private:
  void relabel();
};

}  // namespace game
