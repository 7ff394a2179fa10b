#pragma once
// The frame as every host runs it (the desktop window, the headless runner, the test worlds), and
// the frame-rate meter of --fps.

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace eng {

class Engine;
class InputScript;

// One frame: the host has filled this frame's input (window events, a script, a test's keys and
// touches); the engine runs the frame (docs/frame-order.md), then the frame's input edges (keys and
// buttons that went down or up, pointer motion, the wheel) are cleared, so a press is seen in
// exactly one frame whoever the host is. Held keys and touches stay as the host left them.
void stepFrame(Engine& engine, std::int64_t deltaNs);

// Reads an input script (docs/input-script.md); an empty path is an empty script. False with *error
// when the file can't be read or is malformed.
bool readInputScript(const std::string& path, InputScript* script, std::string* error);

// Counts frames and prints "fps=N" once a second of real time, flushed at once, so that a measuring
// script reading the pipe sees each figure as it comes.
class FpsMeter {
 public:
  using Clock = std::chrono::steady_clock;
  explicit FpsMeter(std::ostream& out, Clock::time_point start = Clock::now());
  void frameDone(Clock::time_point now = Clock::now());

 private:
  std::ostream& out_;
  Clock::time_point start_;
  long frames_ = 0;
};

}  // namespace eng
