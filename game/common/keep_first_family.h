#pragma once
// The keep-first classes: the music of each stage and bonus world, and four weather and helper
// objects. One behaviour; each class has its own instance slot, so objects of different classes
// never interfere.

#include <array>

#include "game/common/keep_first.h"

namespace eng {
class Registry;
}

namespace game {

inline constexpr std::array<const char*, 15> kKeepFirstClasses = {"MusicSingletonWinter",
                                                                  "MusicSingletonCanyon",
                                                                  "MusicSingleton_Forest",
                                                                  "MusicSingletonCity",
                                                                  "MusicSingletonSky",
                                                                  "MusicSingletonSpace",
                                                                  "MusicSingletonCave",
                                                                  "MusicSingletonSwamp",
                                                                  "MusicSingletonNoir",
                                                                  "MusicSingletonRoom",
                                                                  "MusicSingletonUnderwater",
                                                                  "RainSingleton",
                                                                  "SnowSingleton",
                                                                  "singly",
                                                                  "TapjoSingleton"};

template <size_t Index>
class KeepFirstObject : public eng::Behaviour {
 public:
  // The live instance, across loads. Class-wide (reset by resetSharedState): read by each later
  // copy as it wakes, and by GetInstance.
  static inline eng::Ref<eng::GameObject> instance;
  static eng::GameObject* GetInstance() { return instance.get(); }
  void awake() override { claimKeepFirst(*this, instance); }
};

void registerKeepFirstClasses(eng::Registry& registry);

}  // namespace game
