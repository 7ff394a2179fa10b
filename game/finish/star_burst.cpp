#include "game/finish/star_burst.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace game {

// Each star flies the way its place in the template points from the anchor; one placed on the
// anchor goes straight up.
void StarBurst::start() {
  for (eng::Transform* child : transform().children()) {
    auto* piece = child->gameObject().getComponent<eng::ScreenTexture>();
    if (!piece) continue;
    const glm::vec2 p{piece->element.rect.x, piece->element.rect.y};
    pieces_.emplace_back(piece);
    directions_.push_back(glm::length(p) > 1e-4f ? glm::normalize(p) : glm::vec2(0, 1));
  }
  place(1.0f);
}

void StarBurst::update() {
  const float dt = engine().time().deltaTime();
  age_ += dt;
  if (age_ >= lifetime) {
    engine().destroy(&gameObject());
    return;
  }
  const float left = 1.0f - age_ / lifetime;
  travelled_ += speed * left * dt;
  place(std::max(left, 0.0f));
}

// Sizes and distances follow the screen height, so the burst looks the same on every screen.
void StarBurst::place(float scale) {
  const float H = static_cast<float>(engine().screenHeight());
  const float side = size * H * scale;
  for (size_t i = 0; i < pieces_.size(); ++i) {
    if (!pieces_[i]) continue;
    const glm::vec2 c = directions_[i] * (travelled_ * H);
    pieces_[i]->element.rect = {c.x - side * 0.5f, c.y - side * 0.5f, side, side};
  }
}

}  // namespace game
