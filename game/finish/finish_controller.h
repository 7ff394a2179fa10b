#pragma once
// The finish controller of a level (nl1 ... nl40): when anything enters its volume it plays its
// sound, removes the in-level screen, records the run (time, best time, progress, star flags) and
// puts up the result screen, whose Retry, Next, Quit and Shop buttons it then answers. The forty
// classes are this one implementation over a row of the per-level table.

#include "engine/audio/audio_source.h"
#include "engine/core/color.h"
#include "engine/core/engine.h"
#include "engine/gui/gui_components.h"
#include "engine/input/input.h"
#include "game/finish/finish_table.h"

namespace game {

class FinishController : public eng::Behaviour {
 public:
  explicit FinishController(const FinishRow& row) : row_(row) {}
  const FinishRow& row() const { return row_; }

  eng::Ref<eng::ScreenText> Finished, YourTime, BestTime;
  eng::Ref<eng::ScreenTexture> Retry, NextLevel, Quit, Back;
  eng::Ref<eng::ScreenText> achieve, par;
  eng::Ref<eng::ScreenTexture> shop;
  float shop_size = 0;  // kept for the editor; nothing reads it
  eng::Ref<eng::ScreenTexture> elapsed, best_time;
  eng::Ref<eng::ScreenTexture> back1, back2, back3, back4;
  int time = 0;
  float timers_x = 0, icons_size = 0, first_y = 0, second_y = 0, back12_size_x = 0;
  float buttons_y = 0, quit_x = 0, retry_x = 0, next_x = 0, buttons_size = 0;
  float records_y = 0, new_record_x = 0, par_x = 0, backs_size_x = 0, backs_size_y = 0;
  float achieves_y = 0, achieve_x = 0;
  eng::Ref<eng::GameObject> GUISDestroy;
  eng::Color color;  // white unless the scene sets it
  eng::TemplateRef loady;
  int partime = 0;
  float finished_y = 0, yourtime_y = 0, besttime_y = 0;
  float back_size_x = 0, back_size_y = 0, back_x = 0, back_y = 0;
  eng::Color reached, notReached;
  int min = 0, sec = 0, milli = 0;
  int bestmin = 0, bestsec = 0, bestmilli = 0;
  int BestMinutes = 0;  // the best time in whole ms, whatever the name says
  int BestSeconds = 0;  // kept for the editor; nothing reads it
  eng::Touch touch;
  int count = 0;
  eng::ClipPtr chpok;
  int c = 0;
  bool nextlevel = false;
  eng::TemplateRef unlock;

  void start() override;
  void onTriggerEnter(eng::Collider& other) override;
  void lateUpdate() override;

 private:
  void layoutScreen();
  void layoutRows(int W, int H);
  void layoutTexts(int W, int H);
  void layoutButtons(int W, int H);
  void layoutLabelsAndPanel(int W, int H);
  void fitTexts(int W, int H);
  void playSound();
  void advanceProgress();
  void fillTimes();
  void showResult();
  void awardStar();
  void showButtons();
  void pressButtons(glm::vec2 p);
  void spawnLoadingScreen();

  FinishRow row_;
};

// The class registered as "nl<N>".
template <int N>
class FinishLevel : public FinishController {
 public:
  static_assert(N >= 1 && N <= static_cast<int>(kFinishTable.size()));
  FinishLevel() : FinishController(kFinishTable[N - 1]) {}
};

}  // namespace game
