#pragma once
// The chosen ball skin on the ball and on the shattered ball's fragments, the blast that throws the
// fragments apart after an ordinary death, and the themed props that some bonus levels show for
// a matching skin.

#include <array>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/material.h"

namespace game {

inline constexpr int kSkinCount = 17;  // 0 = the plain ball, 1..16 the skins of the menu

// The skin material for a stored `Ball` value, or null when the value is no skin or the list has
// no usable entry for it.
eng::MaterialPtr skinMaterial(const std::vector<eng::MaterialPtr>& mats, int selected);

class MatChanger : public eng::Behaviour {
 public:
  std::vector<eng::MaterialPtr> mats;
  int selected = 0;
  eng::Ref<eng::GameObject> sphere;
  eng::TemplateRef NoirLeague, SilentLeague, VolleySwamp, SpaceGolf, AquaBasketball, Bowling;

  struct Prop {
    int scene;
    int skin;
    eng::TemplateRef MatChanger::*templ;
  };
  static const std::array<Prop, 6> kProps;

  void start() override;
  void onSceneLoaded(int sceneIndex) override;
};

class DestroingMat : public eng::Behaviour {
 public:
  eng::MaterialPtr mat;
  std::vector<eng::MaterialPtr> mats;
  int selected = 0;
  std::vector<eng::Ref<eng::GameObject>> first;

  static constexpr float kBlastStrength = 5.0f;

  void awake() override;
  void update() override;

 private:
  void blast();
};

}  // namespace game
