/*
 * Feeds text, argument lists and made-up clock times to the input script parser, the option parser
 * and the frame-rate meter, and checks both what they accept and the message given on refusal. An
 * input script is parsed once and then applied frame by frame to an InputState, whose touches,
 * keys and buttons are read back. The tests share no state, so they can run in any order.
 */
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
  // Key and mouse lines for earlier frames follow a later touch line here, so the parser must take
  // lines out of frame order, as well as the comment line and the indentation.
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
    // A round opens a new frame and then applies that frame's lines. Frame 3 has no touch line, so
    // the finger must come back as Stationary, and after its end in frame 4 it must be gone by
    // frame 5.
    in.beginFrame();
    script.apply(f, in);
    // There is no first touch to read in an empty frame, so Canceled is recorded instead, a phase
    // this script does not use.
    phases.push_back(in.touchCount() ? in.touches()[0].phase : TouchPhase::Canceled);
    if (f == 2) {
      EXPECT_TRUE(in.keyDown("f"));
      // The finger went from (100, 50) to (110, 50).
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
  // Frame 5 comes from the mouse line; the last touch line is for frame 4.
  EXPECT_EQ(script.lastFrame(), 5);
}

TEST(InputScript, MalformedLinesNameTheFileAndLine) {
  // Some cases pin limits that a plain number parser could let through: 9223372036854775807 fits
  // in 64 bits but is over the allowed 1000000000, +5 carries a sign, and 1e999 overflows a
  // double. The two spaces in the shift case make it a different, unknown name.
  const std::pair<const char*, const char*> cases[] = {
      {"1 touch 0 pressed 1 2", "unknown touch phase"},
      {"x touch", "the frame 'x' is not a number"},
      {"0 key down f", "the frame '0'"},
      {"9223372036854775807 key down f", "from 1 to 1000000000"},
      {"+5 key down f", "the frame '+5'"},
      {"1 key down F", "lower case"},
      {"1 key down jump", "unknown key name 'jump'"},
      {"1 key down left  shift", "unknown key name"},
      {"1 touch 0 began 10 20 30", "unexpected '30'"},
      {"1 touch -1 began 10 20", "finger id"},
      {"1 touch 0 began 10 1e999", "touch <id>"},
      {"1 key sideways f", "'down' or 'up'"},
      {"1 mouse down 7", "mouse button"},
      {"1 wave hello", "unknown input kind"},
      {"1 touch 0 began 10", "touch <id>"},
  };
  for (auto [text, why] : cases) {
    InputScript script;
    std::string error;
    // The newline put in front moves the bad text to the second line, so the error must say
    // in.txt:2; a parser that counted from zero or passed over empty lines in its count would fail
    // here.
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
  // The 14 includes the program name in front of the options.
  ASSERT_TRUE(parseOptions(14, const_cast<char**>(good), &o, &error)) << error;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.screenW, 800);
  EXPECT_EQ(o.screenH, 480);
  EXPECT_EQ(o.scene, 7);
  EXPECT_EQ(o.frames, 90);
  EXPECT_EQ(o.save, "/tmp/s.db");
  EXPECT_TRUE(o.dumpStore && o.dumpText);

  // Each is refused with a message that names the option.
  const std::vector<std::vector<const char*>> bad = {{"--screen", "800"},
                                                     {"--screen", "1280x720junk"},
                                                     {"--screen", "1e3x1e3"},
                                                     {"--screen", "-5x10"},
                                                     {"--screen", "0x720"},
                                                     {"--scene", "x"},
                                                     {"--scene", "+1"},
                                                     {"--scene", " 1"},
                                                     {"--frames"},
                                                     {"--frames", "-3"},
                                                     {"--frames", "1e9"},
                                                     {"--frames", "99999999999"},
                                                     {"--what"},
                                                     {"--frame-delta", "0"},
                                                     {"--frame-delta", "nan"},
                                                     {"--frame-delta", "inf"},
                                                     {"--frame-delta", "-0.1"},
                                                     {"--frame-delta", "0.5abc"},
                                                     {"--frame-delta", "1e-300"},
                                                     {"--save", ""},
                                                     {"--screenshot", ""},
                                                     {"--input", ""},
                                                     {"--data", ""}};
  for (auto args : bad) {
    // The first argument stands for the program name, so a filler goes in front and the option
    // under test becomes args[1], the text the message must contain.
    args.insert(args.begin(), "q");
    AppOptions b;
    // Emptied so that a message from the round before cannot satisfy the check below.
    error.clear();
    EXPECT_FALSE(
        parseOptions(static_cast<int>(args.size()), const_cast<char**>(args.data()), &b, &error))
        << args[1] << " " << (args.size() > 2 ? args[2] : "");
    EXPECT_THAT(error, HasSubstr(args[1]));
  }
  // Values that must still pass: a width of 1 and a height of 16384, and scene 0, although 0 is
  // refused as a screen width.
  const char* fine[] = {"q", "--frame-delta", "0.02", "--screen", "1x16384", "--scene", "0"};
  AppOptions f;
  EXPECT_TRUE(parseOptions(7, const_cast<char**>(fine), &f, &error)) << error;
  EXPECT_DOUBLE_EQ(f.frameDelta, 0.02);
}

TEST(InputScript, AFileOverTheLimitIsRefusedUnread) {
  InputScript script;
  std::string error;
  // /dev/zero never reaches an end, so load has to stop at its limit instead of reading until the
  // file runs out.
  EXPECT_FALSE(script.load("/dev/zero", &error));
  EXPECT_THAT(error, HasSubstr("larger than 16 MiB"));
  EXPECT_FALSE(script.load("/no/such/script.txt", &error));
  EXPECT_THAT(error, HasSubstr("cannot read the input script '/no/such/script.txt'"));
}

TEST(Measuring, FpsLinesComeOncePerSecondOfFramesAndTheSwitchesParse) {
  std::ostringstream out;
  // Times are passed in, so the test neither sleeps nor depends on the machine's speed.
  const FpsMeter::Clock::time_point t0{};
  FpsMeter meter(out, t0);
  // 45 frames in the first second, then 100 frames spread over 2.5 s.
  for (int i = 1; i <= 45; ++i)
    meter.frameDone(t0 + std::chrono::microseconds(i * 1'000'000 / 45));
  // Frames 25 ms apart make 40 a second. The 2.5 s hold two full seconds, so two more lines come
  // out, and the last 20 frames are still waiting for their second to fill.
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
