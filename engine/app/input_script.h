#pragma once
// Scripted input for headless runs and tests: touches and keys at given frames. Format:
// docs/input-script.md.

#include <map>
#include <string>
#include <vector>

#include "engine/input/input.h"

namespace eng {

class InputScript {
 public:
  // Scripts larger than this are refused unread: no run of ours needs more.
  static constexpr size_t kMaxBytes = 16u << 20;
  // Reads and parses a file; false with *error naming it (or the line) when it can't be used.
  bool load(const std::string& path, std::string* error);
  // Parses the text; false with *error naming the line when it is malformed.
  bool parse(const std::string& text, const std::string& file, std::string* error);
  // Fills `input` for frame number `frame` (1 = the first frame). Touches that began and have not
  // ended carry on as Stationary in frames that don't mention them.
  void apply(long frame, InputState& input);
  long lastFrame() const;

 private:
  struct TouchLine {
    int id;
    TouchPhase phase;
    float x, y;
  };
  struct KeyLine {
    bool down;
    std::string name;
  };
  struct MouseLine {
    bool down;
    int button;
  };
  struct Frame {
    std::vector<TouchLine> touches;
    std::vector<KeyLine> keys;
    std::vector<MouseLine> mouse;
  };
  std::map<long, Frame> frames_;
  std::map<int, Touch> held_;  // touches that carry on
};

}  // namespace eng
