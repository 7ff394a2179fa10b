// Frame time of the GL renderer: 300 lit boxes on a ground plane at 1280x720, uncapped, in the
// offscreen GL context (run with SDL_VIDEODRIVER=offscreen when there is no display).

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/host/sdl_window.h"
#include "engine/render/renderer.h"

namespace eng {
namespace {

struct BoxField {
  MeshPtr box = makeBox();
  MeshPtr ground = makePlane(200.0f, 200.0f, 1);
  Material boxMat{ShaderKind::Lit}, groundMat{ShaderKind::Lit}, sky{ShaderKind::Skybox};
  FrameDesc frame;

  BoxField() {
    groundMat.setColor({0.5f, 0.7f, 0.4f, 1});
    frame.items.push_back({ground.get(), &groundMat, glm::mat4(1.0f), 0, 0});
    for (int i = 0; i < 300; ++i) {
      const float x = static_cast<float>(i % 20) * 2.0f - 19.0f;
      const float z = static_cast<float>(i / 20) * 2.0f;
      const glm::mat4 m = glm::rotate(glm::translate(glm::mat4(1.0f), {x, 0.5f, z + 4.0f}),
                                      0.3f * i, glm::vec3(0, 1, 0));
      frame.items.push_back({box.get(), &boxMat, m, 0, static_cast<std::uint64_t>(i + 1)});
    }
    LightDesc sun;
    sun.direction = glm::normalize(glm::vec3(-0.5f, -1.0f, 0.4f));
    frame.lights.push_back(sun);
    LightDesc lamp;
    lamp.type = LightType::Point;
    lamp.position = {0, 3, 10};
    lamp.range = 12.0f;
    lamp.color = {1.0f, 0.6f, 0.3f};
    frame.lights.push_back(lamp);
    frame.skybox = &sky;
    CameraDesc cam;
    cam.view = viewLookAt({0, 12, -12}, {0, 0, 14});
    frame.cameras.push_back(cam);
  }
};

void BM_Frame300LitBoxes(benchmark::State& state) {
  SdlWindow window;
  std::string error;
  if (!window.open({1280, 720, false, "bench"}, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto renderer = createGlRenderer(&error);
  if (!renderer) {
    state.SkipWithError(error.c_str());
    return;
  }
  renderer->setScreenSize(window.drawableWidth(), window.drawableHeight());
  renderer->setQuality(static_cast<Quality>(state.range(0)));
  BoxField scene;
  renderer->render(scene.frame);  // uploads
  glFinish();
  for (auto _ : state) {
    renderer->render(scene.frame);
    glFinish();  // count the GPU's work, not just the submission
    window.swap();
  }
  state.counters["draws"] = renderer->lastResult().drawCalls;
}
BENCHMARK(BM_Frame300LitBoxes)
    ->ArgName("quality")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The CPU side alone: frustum tests and visibility for the same frame, headless.
void BM_NullRendererVisibility(benchmark::State& state) {
  NullRenderer renderer;
  renderer.setScreenSize(1280, 720);
  BoxField scene;
  for (auto _ : state)
    benchmark::DoNotOptimize(renderer.render(scene.frame).visibleIds.size());
}
BENCHMARK(BM_NullRendererVisibility)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace eng
