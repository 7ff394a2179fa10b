#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

#include "engine/app/app.h"
#include "engine/app/frame.h"
#include "engine/app/input_script.h"

namespace eng {
namespace {

using ::testing::HasSubstr;

TEST(InputScript, TouchesCarryOnAsStationaryUntilTheyEnd) {
  InputScript script;
  std::string error;
  ASSERT_TRUE(script.parse(R"(# a press held for three frames
      1 touch 0 began 100 50
      2 touch 0 moved 110 50
      4 touch 0 ended 110 60
      2 key down f
      3 key up f
      5 mouse down 0)",
                           "t.txt", &error))
      << error;
  InputState in;
  std::vector<TouchPhase> phases;
  for (long f = 1; f <= 5; ++f) {
    in.beginFrame();
    script.apply(f, in);
    phases.push_back(in.touchCount() ? in.touches()[0].phase : TouchPhase::Canceled);
    if (f == 2) {
      EXPECT_TRUE(in.keyDown("f"));
      EXPECT_EQ(in.touches()[0].deltaPosition, glm::vec2(10, 0));
    }
    if (f == 3) {
      EXPECT_TRUE(in.keyUp("f"));
      EXPECT_FALSE(in.key("f"));
    }
    if (f == 5) {
      EXPECT_TRUE(in.mouseButtonDown(0));
    }
  }
  EXPECT_EQ(phases,
            (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary,
                                     TouchPhase::Ended, TouchPhase::Canceled}))
      << "frame 5 has no touch (Canceled marks none here)";
  EXPECT_EQ(script.lastFrame(), 5);
}

TEST(InputScript, MalformedLinesNameTheFileAndLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"1 touch 0 pressed 1 2", "unknown touch phase"},
      {"x touch", "expected"},
      {"0 key down f", "expected"},
      {"1 key sideways f", "'down' or 'up'"},
      {"1 mouse down 7", "mouse button"},
      {"1 wave hello", "unknown input kind"},
      {"1 touch 0 began 10", "touch <id>"},
  };
  for (auto [text, why] : cases) {
    InputScript script;
    std::string error;
    EXPECT_FALSE(script.parse(std::string("\n") + text, "in.txt", &error)) << text;
    EXPECT_THAT(error, HasSubstr("in.txt:2")) << text;
    EXPECT_THAT(error, HasSubstr(why)) << text;
  }
}

TEST(Options, ParseValuesAndRejectBadOnes) {
  const char* good[] = {"quillmere", "--headless", "--screen",     "800x480",    "--scene",
                        "7",         "--frames",   "90",           "--save",     "/tmp/s.db",
                        "--input",   "run.txt",    "--dump-store", "--dump-text"};
  AppOptions o;
  std::string error;
  ASSERT_TRUE(parseOptions(14, const_cast<char**>(good), &o, &error)) << error;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.screenW, 800);
  EXPECT_EQ(o.screenH, 480);
  EXPECT_EQ(o.scene, 7);
  EXPECT_EQ(o.frames, 90);
  EXPECT_EQ(o.save, "/tmp/s.db");
  EXPECT_TRUE(o.dumpStore && o.dumpText);

  const std::vector<std::vector<const char*>> bad = {
      {"q", "--screen", "800"}, {"q", "--scene", "x"}, {"q", "--frames"},
      {"q", "--frames", "-3"},  {"q", "--what"},       {"q", "--frame-delta", "0"}};
  for (auto args : bad) {
    AppOptions b;
    EXPECT_FALSE(
        parseOptions(static_cast<int>(args.size()), const_cast<char**>(args.data()), &b, &error))
        << args[1];
  }
}

TEST(Measuring, FpsLinesComeOncePerSecondOfFramesAndTheSwitchesParse) {
  std::ostringstream out;
  const FpsMeter::Clock::time_point t0{};
  FpsMeter meter(out, t0);
  // 45 frames in the first second, then 100 frames spread over 2.5 s.
  for (int i = 1; i <= 45; ++i)
    meter.frameDone(t0 + std::chrono::microseconds(i * 1'000'000 / 45));
  for (int i = 1; i <= 100; ++i)
    meter.frameDone(t0 + std::chrono::seconds(1) + std::chrono::microseconds(i * 25'000));
  EXPECT_EQ(out.str(), "fps=45\nfps=40\nfps=40\n")
      << "each line covers one second or a little more, the remainder waits";

  const char* args[] = {"quillmere", "--fps", "--uncapped"};
  AppOptions o;
  std::string error;
  ASSERT_TRUE(parseOptions(3, const_cast<char**>(args), &o, &error)) << error;
  EXPECT_TRUE(o.fps && o.uncapped);
}

}  // namespace
}  // namespace eng
