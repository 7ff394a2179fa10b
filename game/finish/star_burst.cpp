#include "game/finish/star_burst.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace game {

void StarBurst::start() {
  for (eng::Transform* piece : transform().children()) {
    startScales_.push_back(piece->localScale());
    const glm::vec3 p = piece->localPosition();
    // A piece at the centre goes straight up.
    directions_.push_back(glm::length(p) > 1e-4f ? glm::normalize(p) : glm::vec3(0, 1, 0));
  }
}

void StarBurst::update() {
  const float dt = engine().time().deltaTime();
  age_ += dt;
  if (age_ >= lifetime) {
    engine().destroy(&gameObject());
    return;
  }
  const float left = 1.0f - age_ / lifetime;
  const auto& pieces = transform().children();
  for (size_t i = 0; i < pieces.size() && i < directions_.size(); ++i) {
    eng::Transform& piece = *pieces[i];
    piece.setLocalPosition(piece.localPosition() + directions_[i] * (speed * left * dt));
    piece.rotate(glm::vec3(0, 1, 0), spin * dt);
    piece.setLocalScale(startScales_[i] * std::max(left, 0.0f));
  }
}

}  // namespace game
