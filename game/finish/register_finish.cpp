#include <string>
#include <utility>

#include "engine/core/codecs.h"
#include "engine/core/registry.h"
#include "game/finish/finish_controller.h"
#include "game/finish/star_burst.h"
#include "game/frontend/loading.h"

namespace game {

namespace {

using FC = FinishController;

// The fields a level sets on its finish controller. The last main level's class has no Next
// button field; the others all declare one (the bonus levels keep theirs hidden).
template <class T>
void addFinishFields(eng::ClassBuilder<T> b, ResultLayout layout) {
  b.field("Finished", &FC::Finished).field("YourTime", &FC::YourTime);
  b.field("BestTime", &FC::BestTime).field("Retry", &FC::Retry);
  if (layout != ResultLayout::B) b.field("NextLevel", &FC::NextLevel);
  b.field("Quit", &FC::Quit).field("Back", &FC::Back);
  b.field("achieve", &FC::achieve).field("par", &FC::par);
  b.field("shop", &FC::shop).field("elapsed", &FC::elapsed).field("best_time", &FC::best_time);
  b.field("back1", &FC::back1).field("back2", &FC::back2);
  b.field("back3", &FC::back3).field("back4", &FC::back4);
  b.field("color", &FC::color).field("loady", &FC::loady);
  b.field("reached", &FC::reached).field("notReached", &FC::notReached);
  b.field("chpok", &FC::chpok).field("unlock", &FC::unlock);
}

template <int... I>
void addFinishClasses(eng::Registry& r, std::integer_sequence<int, I...>) {
  (addFinishFields(r.add<FinishLevel<I + 1>>("nl" + std::to_string(I + 1)), kFinishTable[I].layout),
   ...);
}

}  // namespace

// The finish controllers, the result screen's star effect and the loading screen register here.
void registerFinishClasses(eng::Registry& registry) {
  addFinishClasses(registry, std::make_integer_sequence<int, kFinishTable.size()>{});
  registry.add<StarBurst>("StarBurst")
      .field("spin", &StarBurst::spin)
      .field("speed", &StarBurst::speed)
      .field("lifetime", &StarBurst::lifetime);
  registry.add<Loading>("Loading")
      .field("black", &Loading::black)
      .field("guiskin", &Loading::guiskin);
}

}  // namespace game
