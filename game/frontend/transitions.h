#pragma once
// The menu's page-transition overlays. `In` fades its surface in over half a second and hands over
// to `Out`, which switches the sky to the page now shown (starting the snow or rain that goes with
// it) while the screen is covered, then fades away. Both only drive the alpha of their own
// renderer's material.

#include <vector>

#include "engine/core/engine.h"
#include "engine/render/material.h"

namespace game {

inline constexpr double kOverlayFadeSeconds = 0.5;

// What Out does for a menu page: the skybox index into its `mat` list (-1: the sky stays) and the
// weather it starts.
struct PageBackdrop {
  int sky = -1;
  bool snow = false;
  bool rain = false;
};
PageBackdrop pageBackdrop(int page);

// The fade-in overlay.
class BackgroundAlpha : public eng::Behaviour {
 public:
  eng::TemplateRef Out;

  void start() override;
  void update() override;

 private:
  eng::Routine run();
};

// The fade-out overlay; note the capital G that sets it apart from the fade-in's name.
class BackGroundAlpha2 : public eng::Behaviour {
 public:
  std::vector<eng::MaterialPtr> mat;  // the pages' skyboxes, see pageBackdrop
  eng::TemplateRef Snow, Rain;

  void start() override;
  void update() override;

 private:
  void applyPage(int page);
  eng::Routine run();
};

}  // namespace game
