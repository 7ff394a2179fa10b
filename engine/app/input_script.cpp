/*
 * Turns a text script into per-frame input and replays it into an InputState. load reads the file
 * under a size limit and hands the text to parse, which checks it line by line and files the
 * entries by frame number. apply sends one frame's key and mouse changes and builds its touch list
 * from that frame's lines plus the fingers still down. Those fingers are remembered between calls,
 * so frames have to be applied in increasing order.
 */
#include "engine/app/input_script.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/app/app.h"

namespace eng {

namespace {
std::string trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  const size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}
}  // namespace

bool InputScript::load(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot read the input script '" + path + "'";
    return false;
  }
  // Read no more than the limit and one byte: a device or a runaway file is refused, not slurped.
  // The text grows as it is read, so a script of a few kilobytes takes a few kilobytes.
  std::string text;
  char chunk[1 << 16];
  // The last read asks for at most one byte past the limit, which is enough to tell that the file
  // is too large.
  while (in && text.size() <= kMaxBytes) {
    in.read(chunk,
            static_cast<std::streamsize>(std::min(sizeof chunk, kMaxBytes + 1 - text.size())));
    text.append(chunk, static_cast<size_t>(in.gcount()));
  }
  if (in.bad()) {
    *error = "cannot read the input script '" + path + "'";
    return false;
  }
  if (text.size() > kMaxBytes) {
    *error = "the input script '" + path + "' is larger than " +
             std::to_string(kMaxBytes / (1024 * 1024)) + " MiB";
    return false;
  }
  return parse(text, path, error);
}

namespace {

// A frame number: digits only, 1 ... the longest run there can be.
bool readFrame(const std::string& word, long* out) {
  // Ten digits hold kMaxFrames, and stopping there keeps n from overflowing a 64-bit long before
  // the range check.
  if (word.empty() || word.size() > 10) return false;
  long n = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  *out = n;
  return n >= 1 && n <= kMaxFrames;
}

bool hasLowerCaseName(const std::string& name) {
  for (char c : name)
    if (c >= 'A' && c <= 'Z') return false;
  return true;
}

}  // namespace

bool InputScript::parse(const std::string& text, const std::string& file, std::string* error) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& why) {
    *error = file + ":" + std::to_string(number) + ": " + why;
    return false;
  };
  // One stream for every line: making a stream costs more than reading a line of the script.
  std::istringstream in;
  while (std::getline(lines, line)) {
    ++number;
    line = trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    // Reading the previous line to its end leaves eof set; str() does not reset it, so without
    // this the next read would fail.
    in.clear();
    in.str(line);
    std::string frameWord, kind;
    long frame = 0;
    if (!(in >> frameWord >> kind)) return fail("expected '<frame> touch|key|mouse ...'");
    if (!readFrame(frameWord, &frame))
      return fail("the frame '" + frameWord + "' is not a number from 1 to " +
                  std::to_string(kMaxFrames));
    // Lines may come in any frame order, and several for one frame gather here in file order.
    Frame& f = frames_[frame];
    if (kind == "touch") {
      TouchLine t{};
      std::string phase, extra;
      if (!(in >> t.id >> phase >> t.x >> t.y))
        return fail("expected 'touch <id> <phase> <x> <y>'");
      if (t.id < 0) return fail("a finger id is 0 or more, not " + std::to_string(t.id));
      if (!parseTouchPhase(phase, &t.phase)) return fail("unknown touch phase '" + phase + "'");
      if (in >> extra) return fail("unexpected '" + extra + "' after the touch's position");
      f.touches.push_back(t);
    } else if (kind == "key" || kind == "mouse") {
      std::string dir;
      in >> dir;
      if (dir != "down" && dir != "up") return fail("expected 'down' or 'up'");
      std::string rest;
      // Takes the whole rest of the line, so a name with spaces reaches the check in one piece.
      std::getline(in, rest);
      rest = trim(rest);
      if (rest.empty()) return fail("missing key name or mouse button");
      if (kind == "key") {
        if (!hasLowerCaseName(rest)) return fail("key names are lower case, not '" + rest + "'");
        if (!isKeyName(rest)) return fail("unknown key name '" + rest + "'");
        f.keys.push_back({dir == "down", rest});
      } else {
        if (rest != "0" && rest != "1" && rest != "2")
          return fail("mouse button must be 0, 1 or 2");
        f.mouse.push_back({dir == "down", rest[0] - '0'});
      }
    } else {
      return fail("unknown input kind '" + kind + "'");
    }
  }
  return true;
}

void InputScript::apply(long frame, InputState& input) {
  std::vector<Touch> touches;
  auto it = frames_.find(frame);
  std::map<int, bool> mentioned;
  if (it != frames_.end()) {
    for (const KeyLine& k : it->second.keys) {
      if (k.down) {
        input.pressKey(k.name);
      } else {
        input.releaseKey(k.name);
      }
    }
    for (const MouseLine& m : it->second.mouse) {
      if (m.down) {
        input.pressMouse(m.button);
      } else {
        input.releaseMouse(m.button);
      }
    }
    for (const TouchLine& t : it->second.touches) {
      Touch touch;
      touch.fingerId = t.id;
      touch.phase = t.phase;
      touch.position = {t.x, t.y};
      // The delta is measured from the finger's last scripted position, however many frames ago:
      // (10, 20) on frame 3 and (15, 20) on frame 7 give (5, 0). A finger not held yet gets zero.
      auto prev = held_.find(t.id);
      touch.deltaPosition =
          prev == held_.end() ? glm::vec2(0) : touch.position - prev->second.position;
      touches.push_back(touch);
      mentioned[t.id] = true;
      if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
        // The end is still reported in this frame; dropping the finger here stops it from carrying
        // on as Stationary in the next.
        held_.erase(t.id);
      } else {
        held_[t.id] = touch;
      }
    }
  }
  for (auto& [id, touch] : held_) {
    // held_ already has the fingers this frame moved, so without this check they would be listed
    // twice.
    if (mentioned.count(id)) continue;
    Touch still = touch;
    still.phase = TouchPhase::Stationary;
    still.deltaPosition = glm::vec2(0);
    touches.push_back(still);
  }
  // The mouse follows the first scripted touch, or else the held finger with the lowest id; with
  // no touches it stays put. This has to come before the move below empties the list.
  if (!touches.empty()) input.setMousePosition(touches.front().position);
  input.setTouches(std::move(touches));
}

long InputScript::lastFrame() const {
  return frames_.empty() ? 0 : frames_.rbegin()->first;
}

}  // namespace eng
