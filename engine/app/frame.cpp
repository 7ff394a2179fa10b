/*
 * Steps the engine by one frame, loads an optional input script and turns counted frames into a
 * printed rate.
 */
#include "engine/app/frame.h"

#include <cmath>
#include <ostream>

#include "engine/app/input_script.h"
#include "engine/core/engine.h"

namespace eng {

void stepFrame(Engine& engine, std::int64_t deltaNs) {
  engine.runFrame(deltaNs);
  engine.input().beginFrame();
}

bool readInputScript(const std::string& path, InputScript* script, std::string* error) {
  return path.empty() || script->load(path, error);
}

FpsMeter::FpsMeter(std::ostream& out, Clock::time_point start) : out_(out), start_(start) {}

void FpsMeter::frameDone(Clock::time_point now) {
  ++frames_;
  const double seconds = std::chrono::duration<double>(now - start_).count();
  if (seconds < 1.0) return;
  // Dividing by the real span, not by one second, allows for a late frame: 90 frames in 1.5 s
  // print fps=60.
  out_ << "fps=" << std::lround(frames_ / seconds) << std::endl;
  start_ = now;
  frames_ = 0;
}

}  // namespace eng
