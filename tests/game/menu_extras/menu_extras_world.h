#pragma once
// A small world for the overlay, language and old-menu tests: a temporary data folder that links
// the real fonts, textures, materials, sounds and language packs (or holds packs a test writes),
// and an engine with rendering, sound and the screen GUI over null backends and an in-memory save.

#include <fstream>
#include <sstream>
#include <string>

#include "tests/game/support/game_world.h"

namespace game {
void registerGameClasses(eng::Registry& registry);
}  // namespace game

namespace game::test {

class MenuExtrasWorld : public GameWorld {
 public:
  // `realPacks` links data/Languages; otherwise the test writes its own packs.
  explicit MenuExtrasWorld(bool realPacks = true, int w = 1280, int h = 720)
      : GameWorld({.name = "menu-extras",
                   .link = {"fonts", "textures", "materials", "sounds"},
                   .prepare = [realPacks](const fs::path& dir) { linkData(dir, realPacks); },
                   .classes = {registerGameClasses},
                   .width = w,
                   .height = h}) {}

  const fs::path& dir() const { return dataDir(); }
  void write(const std::string& rel, const std::string& text) {
    fs::create_directories((dir() / rel).parent_path());
    std::ofstream(dir() / rel, std::ios::binary) << text;
  }
  std::string read(const std::string& rel) const {
    std::ifstream in(dir() / rel, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  void load(int index, const std::string& sceneText) {
    write("scenes/" + std::to_string(index) + ".json", sceneText);
    GameWorld::load(index);
  }

  // One frame of 1/45 s with no touches, or with one touch in `phase` at a point given from the
  // top-left corner like the GUI's rectangles.
  void frame(int n = 1) {
    for (int i = 0; i < n; ++i)
      touchFrame(nullptr, eng::TouchPhase::Began);
  }
  void click(glm::vec2 topLeft) {
    touchFrame(&topLeft, eng::TouchPhase::Began);
    touchFrame(&topLeft, eng::TouchPhase::Ended);
  }
  static glm::vec2 centre(const eng::GuiRect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

  eng::RenderModule& render() { return *engine().system<eng::RenderModule>(); }
  // Whole log lines, matched exactly.
  bool logged(const std::string& line) const { return loggedCount(line) > 0; }
  int loggedCount(const std::string& line) const {
    int n = 0;
    for (const std::string& l : engine().logLines())
      n += l == line;
    return n;
  }

 private:
  static void linkData(const fs::path& dir, bool realPacks) {
    const fs::path data(QM_DATA_DIR);
    fs::create_directories(dir / "templates");
    // The overlays bring the menu weather along.
    for (const char* sub : {"transitions", "effects"})
      fs::create_directory_symlink(data / "templates" / sub, dir / "templates" / sub);
    if (realPacks) {
      fs::create_directory_symlink(data / "Languages", dir / "Languages");
    } else {
      fs::create_directories(dir / "Languages");
    }
  }
  void touchFrame(const glm::vec2* topLeft, eng::TouchPhase phase) {
    eng::InputState& in = engine().input();
    in.setTouches({});
    if (topLeft) {
      const glm::vec2 p{topLeft->x, engine().screenHeight() - topLeft->y};
      in.setTouches({{0, p, {0, 0}, phase}});
    }
    eng::stepFrame(engine(), kFrameNs);
  }
};

}  // namespace game::test
