#include "game/effects/weather.h"

#include <filesystem>

#include "engine/render/render_components.h"
#include "game/frontend/menushka.h"

namespace game {

bool snowLeavesOn(int page) {
  return page == page::Canyon || page == page::Forest || page == page::City;
}

std::string materialName(const eng::Material* m) {
  if (!m) return "";
  return std::filesystem::path(m->name).stem().string();
}

std::string currentSkyName(const eng::Engine& engine) {
  const auto* render = engine.system<eng::RenderModule>();
  return render ? materialName(render->skybox().get()) : "";
}

void Snow::update() {
  if (snowLeavesOn(menushka::window)) engine().destroy(&gameObject());
}

// Without any sky the rain goes too: it only ever belongs under the City sky.
void Rain::update() {
  if (currentSkyName(engine()) != kRainSky) engine().destroy(&gameObject());
}

}  // namespace game
