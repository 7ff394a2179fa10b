// The engine's modules over a real GL context (the offscreen video driver): the demo scene rendered
// to a PNG, checked at a few known pixels.

#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/app/app.h"
#include "engine/app/frame.h"
#include "engine/app/platform.h"
#include "engine/core/engine.h"
#include "engine/store/store.h"

namespace eng {
namespace {

struct Pixel {
  int r, g, b;
  int brightness() const { return r + g + b; }
};

class DemoScreenshot : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Each test runs in a process of its own, perhaps at the same time: one file per process.
    path_ = (std::filesystem::temp_directory_path() /
             ("qm-demo-shot-" + std::to_string(::getpid()) + ".png"))
                .string();
    AppOptions o;
    o.headless = true;
    o.screenshot = path_;
    o.dataDir = QM_DATA_DIR;
    Registry registry;
    registerEngineClasses(registry);
    Engine engine(registry, EngineSettings{o.dataDir, nullptr});
    MemoryStore store;
    engine.setStore(&store);
    std::string error;
    auto platform = Platform::create(engine, o, &error);
    if (!platform) {
      skipReason_ = "no GL context: " + error;
      return;
    }
    engine.loadSceneNow(100);
    for (int i = 0; i < 5; ++i)
      stepFrame(engine, 22'222'222);
    ASSERT_TRUE(platform->screenshot(engine, path_, &error)) << error;
    pixels_ = stbi_load(path_.c_str(), &w_, &h_, &channels_, 3);
  }
  static void TearDownTestSuite() {
    if (pixels_) stbi_image_free(pixels_);
    std::filesystem::remove(path_);
  }
  void SetUp() override {
    if (!skipReason_.empty()) GTEST_SKIP() << skipReason_;
    ASSERT_NE(pixels_, nullptr);
  }
  static Pixel at(int x, int y) {
    const unsigned char* p = pixels_ + (static_cast<size_t>(y) * w_ + x) * 3;
    return {p[0], p[1], p[2]};
  }
  static inline std::string path_, skipReason_;
  static inline unsigned char* pixels_ = nullptr;
  static inline int w_ = 0, h_ = 0, channels_ = 0;
};

TEST_F(DemoScreenshot, HasTheRequestedSizeAndABlueSkyAboveGreenGround) {
  EXPECT_EQ(w_, 1280);
  EXPECT_EQ(h_, 720);
  const Pixel sky = at(640, 10);
  EXPECT_GT(sky.b, sky.r + 40) << "the top of the sky is blue";
  const Pixel ground = at(640, 650);
  EXPECT_GT(ground.g, ground.r + 30);
  EXPECT_GT(ground.g, ground.b + 30);
}

TEST_F(DemoScreenshot, TheSunnyFaceOfABoxIsBrighterThanItsShadedFace) {
  // The tall box on the right: its left face looks away from the sun.
  const Pixel shaded = at(780, 240);
  const Pixel sunny = at(825, 240);
  EXPECT_GT(sunny.r, 180);
  EXPECT_GT(sunny.brightness(), shaded.brightness() + 120);
}

}  // namespace
}  // namespace eng
