#include "game/common/keep_first_family.h"

#include <utility>

#include "engine/core/registry.h"

namespace game {

namespace {

template <size_t... I>
void registerAll(eng::Registry& r, std::index_sequence<I...>) {
  (r.add<KeepFirstObject<I>>(kKeepFirstClasses[I]), ...);
}

}  // namespace

void registerKeepFirstClasses(eng::Registry& registry) {
  registerAll(registry, std::make_index_sequence<kKeepFirstClasses.size()>());
}

}  // namespace game
