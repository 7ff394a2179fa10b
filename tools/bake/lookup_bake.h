#pragma once
// Bakes the game's lighting lookups ahead of time. The description is a scene-format file whose
// every object carries one lookup baker: its parameters, and in `TargetPath` the PNG under the
// data folder that the bake goes to. Each baker is the game's own class, set up from the file as
// a scene would set it up, and bakes with its own BakeTex.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/render/texture.h"
#include "game/effects/lookup_bakers.h"

namespace bake {

class LookupBakes {
 public:
  // Reads and checks `file` (named so in errors) against the data folder `dataDir`. Throws
  // eng::DataError naming the file, the object, the component and the field.
  LookupBakes(const std::string& dataDir, const std::string& file);
  ~LookupBakes();

  struct Entry {
    std::string object;
    std::string target;  // the TargetPath: a PNG under the data folder
    game::LookupBaker* baker;
  };
  const std::vector<Entry>& entries() const { return entries_; }

  // The entry's baker bakes now; its texture.
  eng::TexturePtr bake(const Entry& e) const;
  // Bakes every entry into dataDir/TargetPath; false with *error at the first that fails.
  bool writeAll(std::string* error) const;

 private:
  void check(const eng::SceneData& scene);
  void take(const eng::SceneData& scene, const std::vector<eng::GameObject*>& roots);

  std::string dataDir_, file_;
  eng::Registry registry_;
  std::unique_ptr<eng::Engine> engine_;
  std::vector<Entry> entries_;
};

// Writes the texture (rows from the top, as a Texture holds them) as a PNG, through a temporary
// file, so a write that fails leaves the old file whole.
bool writeTexturePng(const eng::Texture& t, const std::string& path, std::string* error);

}  // namespace bake
