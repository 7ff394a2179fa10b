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
  b.QM_FIELD(FC, Finished).QM_FIELD(FC, YourTime);
  b.QM_FIELD(FC, BestTime).QM_FIELD(FC, Retry);
  if (layout != ResultLayout::B) b.QM_FIELD(FC, NextLevel);
  b.QM_FIELD(FC, Quit).QM_FIELD(FC, Back);
  b.QM_FIELD(FC, achieve).QM_FIELD(FC, par);
  b.QM_FIELD(FC, shop).QM_FIELD(FC, elapsed).QM_FIELD(FC, best_time);
  b.QM_FIELD(FC, back1).QM_FIELD(FC, back2);
  b.QM_FIELD(FC, back3).QM_FIELD(FC, back4);
  b.QM_FIELD(FC, color).QM_FIELD(FC, loady);
  b.QM_FIELD(FC, reached).QM_FIELD(FC, notReached);
  b.QM_FIELD(FC, chpok).QM_FIELD(FC, unlock);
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
      .QM_FIELD(StarBurst, size)
      .QM_FIELD(StarBurst, speed)
      .QM_FIELD(StarBurst, lifetime);
  registry.add<Loading>("Loading").QM_FIELD(Loading, black).QM_FIELD(Loading, guiskin);
}

}  // namespace game
