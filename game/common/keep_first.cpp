#include "game/common/keep_first.h"

namespace game {

bool claimKeepFirst(eng::Behaviour& self, eng::Ref<eng::GameObject>& slot) {
  eng::GameObject* current = slot.get();
  if (current && current != &self.gameObject() && !current->destroyRequested()) {
    self.engine().destroy(&self.gameObject());
    return false;
  }
  slot.reset(&self.gameObject());
  self.engine().keepAcrossLoads(&self.gameObject());
  return true;
}

}  // namespace game
