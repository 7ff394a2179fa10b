/*
 * Gives each test a private data folder, an engine set up on it, and one process-wide log of
 * behaviour callbacks. A test builds a TestWorld, writes scene files, steps frames, then asks the
 * log how often or in what order callbacks ran. Building a world clears that log, so two worlds
 * alive at once would share it and the second would wipe it.
 */
#pragma once
// A small world for engine tests: a temporary data folder with scene files written by the test, a
// registry with recording behaviours, and an engine over them.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/frame.h"
#include "engine/core/codecs.h"
#include "engine/core/engine.h"

namespace eng::test {

inline std::vector<std::string>& events() {
  static std::vector<std::string> log;
  return log;
}

// Records every callback as "<object>.<callback>".
class Recorder : public Behaviour {
 public:
  std::string label() const { return gameObject().name(); }
  void awake() override { events().push_back(label() + ".awake"); }
  void start() override { events().push_back(label() + ".start"); }
  void update() override { events().push_back(label() + ".update"); }
  void lateUpdate() override { events().push_back(label() + ".late"); }
  void fixedUpdate() override { events().push_back(label() + ".fixed"); }
  void onDisable() override { events().push_back(label() + ".disable"); }
  void onSceneLoaded(int i) override {
    events().push_back(label() + ".loaded" + std::to_string(i));
  }
};

// Fields of every kind, for the file tests.
class Fields : public Behaviour {
 public:
  int count = 0;
  float speed = 0;
  bool flag = false;
  std::string text;
  glm::vec3 offset{0};
  Color tint;
  Ref<GameObject> target;
  Ref<Recorder> recorder;
  TemplateRef prefab;
  std::vector<Ref<GameObject>> list;
};

// Lists all ten members of Fields; a member added to the class must be added here as well to be
// registered.
inline void registerTestClasses(Registry& r) {
  r.add<Recorder>("Recorder");
  r.add<Fields>("Fields")
      .QM_FIELD(Fields, count)
      .QM_FIELD(Fields, speed)
      .QM_FIELD(Fields, flag)
      .QM_FIELD(Fields, text)
      .QM_FIELD(Fields, offset)
      .QM_FIELD(Fields, tint)
      .QM_FIELD(Fields, target)
      .QM_FIELD(Fields, recorder)
      .QM_FIELD(Fields, prefab)
      .QM_FIELD(Fields, list);
}

class TestWorld {
 public:
  TestWorld() {
    static int serial = 0;
    // Process id plus a counter keep folders apart between parallel test processes and between
    // worlds in one process: process 812 gets qm-core-812-0, then qm-core-812-1.
    dir_ = std::filesystem::temp_directory_path() /
           ("qm-core-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    std::filesystem::create_directories(dir_ / "scenes");
    std::filesystem::create_directories(dir_ / "templates");
    registerTestClasses(registry_);
    engine_ = std::make_unique<Engine>(registry_, EngineSettings{dir_.string(), nullptr});
    events().clear();
  }
  ~TestWorld() {
    // The engine goes first, while its registry and data folder still exist.
    engine_.reset();
    std::filesystem::remove_all(dir_);
  }
  void write(const std::string& rel, const std::string& text) {
    std::filesystem::create_directories((dir_ / rel).parent_path());
    std::ofstream(dir_ / rel) << text;
  }
  void scene(int index, const std::string& text) {
    write("scenes/" + std::to_string(index) + ".json", text);
  }
  Engine& engine() { return *engine_; }
  Registry& registry() { return registry_; }
  // One frame of 1/45 s, as every host runs it.
  void frame(int n = 1) {
    // The step is in nanoseconds: 1,000,000,000 / 45 = 22,222,222, so 45 frames fall 10 ns short
    // of a second.
    for (int i = 0; i < n; ++i)
      stepFrame(*engine_, 22'222'222);
  }

 private:
  std::filesystem::path dir_;
  Registry registry_;
  std::unique_ptr<Engine> engine_;
};

inline int countOf(const std::string& e) {
  int n = 0;
  for (auto& x : events())
    n += x == e;
  return n;
}

// Gives the first match. A missing event yields -1, which is below every real index, so an order
// check needs a presence check beside it.
inline int indexOf(const std::string& e) {
  for (size_t i = 0; i < events().size(); ++i) {
    if (events()[i] == e) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace eng::test
