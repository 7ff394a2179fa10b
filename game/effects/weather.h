#pragma once
// The menu's weather copies end themselves: the snow once a stage page other than Winter shows,
// the rain once the sky is no longer the City page's.

#include <string>

#include "engine/core/engine.h"

namespace eng {
class Material;
}

namespace game {

// The sky the rain belongs under; the page-transition overlay sets it for the City page.
inline constexpr const char* kRainSky = "CityBox";

// Whether the snow goes while `page` shows: the Canyon, Forest and City stage pages.
bool snowLeavesOn(int page);
// A material's name as the scene data knows it: its file name without folder or extension.
std::string materialName(const eng::Material* m);
// The name of the sky the scene draws now, "" without one.
std::string currentSkyName(const eng::Engine& engine);

class Snow : public eng::Behaviour {
 public:
  void update() override;
};

class Rain : public eng::Behaviour {
 public:
  void update() override;
};

}  // namespace game
