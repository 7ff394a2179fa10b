/*
 * Turns a description file into baked lookup textures and writes them as PNG files. The
 * constructor parses the file, checks its shape on the parsed data, instantiates it in a private
 * engine and then checks the values on the live bakers, so bad input throws before anything is
 * baked. What passes becomes an entry list that bake and writeAll work from. Entries point at
 * bakers belonging to that engine, so they must not be used after the LookupBakes is gone.
 */
#include "tools/bake/lookup_bake.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/app/modules.h"
#include "engine/core/data_error.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_loader.h"
#include "engine/data/scene_data.h"
#include "engine/render/render_components.h"
#include "engine/render/renderer.h"
#include "game/register.h"

namespace bake {

namespace {

namespace fs = std::filesystem;

// Big enough for any lighting lookup, small enough that a slip of the keyboard can't ask for
// gigabytes.
constexpr int kMaxSide = 1024;

// Throws instead of returning empty text, so a missing file is reported as unreadable and not as
// bad JSON.
std::string readFile(const std::string& file) {
  std::ifstream in(file);
  if (!in) throw eng::DataError(file + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Both ends are allowed: 1 and 1024 pass, 0 and 1025 throw.
void checkSide(const std::string& where, const char* field, int side) {
  if (side < 1 || side > kMaxSide) {
    throw eng::DataError(where + ": field '" + field + "': must be 1 … " +
                         std::to_string(kMaxSide) + ", not " + std::to_string(side));
  }
}

// What the bake's size comes from: the baker's own width and height, or a toon's ramp.
void checkSize(const std::string& where, const game::LookupBaker& baker) {
  // The size rules depend on the concrete class, so a new kind of baker needs its own branch here;
  // without one it passes with no size check.
  if (auto* toon = dynamic_cast<const game::ToonPack*>(&baker)) {
    if (!toon->gradient) {
      throw eng::DataError(where + ": field 'gradient': a toon bake needs its colour ramp");
    }
    // The larger side keeps both under the limit: a 2048 by 4 ramp is refused with 2048 in the
    // message. This comes before ensurePixels, so an oversized ramp is turned away before its
    // pixels are asked for.
    checkSide(where, "gradient", std::max(toon->gradient->width, toon->gradient->height));
    if (!toon->gradient->ensurePixels()) {
      throw eng::DataError(where + ": field 'gradient': '" + toon->gradient->name +
                           "' cannot be decoded");
    }
  } else if (auto* rim = dynamic_cast<const game::MobileISpecLookupTexture*>(&baker)) {
    checkSide(where, "width", rim->width);
    checkSide(where, "height", rim->height);
  } else if (auto* skin = dynamic_cast<const game::MobileSkinLookupTexture*>(&baker)) {
    checkSide(where, "width", skin->width);
    checkSide(where, "height", skin->height);
  }
}

// The tests run from plain to costly, and the first that fails gives the message. The extension is
// compared exactly, so ".PNG" is refused. A path such as textures/../../t.png passes the prefix
// and extension tests and is left for resolve to reject.
void checkTarget(const std::string& where, const std::string& target, const eng::Assets& assets) {
  const std::string field = where + ": field 'TargetPath'";
  std::string error;
  if (target.empty()) throw eng::DataError(field + ": names no file to bake into");
  if (target.rfind("textures/", 0) != 0 || fs::path(target).extension() != ".png") {
    throw eng::DataError(field + ": '" + target + "' is not a PNG under textures/");
  }
  if (assets.resolve(target, &error).empty()) throw eng::DataError(field + ": " + error);
}

}  // namespace

LookupBakes::LookupBakes(const std::string& dataDir, const std::string& file)
    : dataDir_(dataDir), file_(file) {
  // Classes are registered before parsing, because the parsed components refer to their registered
  // class info.
  eng::registerEngineClasses(registry_);
  game::registerGameClasses(registry_);
  engine_ = std::make_unique<eng::Engine>(registry_, eng::EngineSettings{dataDir, nullptr});
  eng::registerRenderAssets(engine_->assets());
  const auto scene = engine_->loader().parseScene(readFile(file), file);
  // Must come before instantiation and take, which relies on every root having exactly one
  // component and that component being a baker.
  check(*scene);
  take(*scene, engine_->loader().instantiateScene(*engine_, *scene).roots);
}

LookupBakes::~LookupBakes() = default;

// The shape of the file: objects of one baker each, nothing else.
void LookupBakes::check(const eng::SceneData& scene) {
  if (scene.roots.empty()) throw eng::DataError(file_ + ": describes no bake");
  for (const eng::ObjectData& o : scene.roots) {
    const std::string where = eng::dataWhere(file_, o.name);
    if (o.templ || !o.children.empty() || o.components.size() != 1) {
      throw eng::DataError(where + ": must hold one lookup baker and nothing else");
    }
    const eng::ClassInfo& info = *o.components[0].info;
    // No object exists yet, so the class's prototype is asked whether it derives from LookupBaker.
    if (!dynamic_cast<const game::LookupBaker*>(&info.prototype())) {
      throw eng::DataError(eng::dataWhere(file_, o.name, info.name) + ": is not a lookup baker");
    }
  }
}

void LookupBakes::take(const eng::SceneData& scene, const std::vector<eng::GameObject*>& roots) {
  std::set<std::string> targets;
  // Parsed and live roots are paired by index, so both lists must keep the file's order.
  for (size_t i = 0; i < roots.size(); ++i) {
    const eng::ComponentData& c = scene.roots[i].components[0];
    const std::string where = eng::dataWhere(file_, roots[i]->name(), c.info->name);
    auto* baker = roots[i]->getComponent<game::LookupBaker>();
    checkTarget(where, baker->TargetPath, engine_->assets());
    checkSize(where, *baker);
    // insert reports false when the path is already in the set, so the later of two objects with
    // the same target is the one named. Letting both through would make the second bake replace
    // the first one's file.
    if (!targets.insert(baker->TargetPath).second) {
      throw eng::DataError(where + ": field 'TargetPath': '" + baker->TargetPath +
                           "' is baked by another object too");
    }
    entries_.push_back({roots[i]->name(), baker->TargetPath, baker});
  }
}

// Bakes again on each call and returns the texture the baker then holds, which may be null.
eng::TexturePtr LookupBakes::bake(const Entry& e) const {
  e.baker->BakeTex();
  return e.baker->lookupTexture;
}

// Stops at the first failure, and files written before it stay. The error pointer must not be
// null.
bool LookupBakes::writeAll(std::string* error) const {
  for (const Entry& e : entries_) {
    const eng::TexturePtr t = bake(e);
    if (!t || !writeTexturePng(*t, (fs::path(dataDir_) / e.target).string(), error)) {
      // A failed write has already filled in *error; only a null texture still needs a message.
      if (!t) *error = eng::dataWhere(file_, e.object) + ": baked nothing";
      return false;
    }
  }
  return true;
}

// Expects width times height times 4 bytes in rgba, as the row copy below relies on that size.
bool writeTexturePng(const eng::Texture& t, const std::string& path, std::string* error) {
  // writePng takes rows from the bottom, as the screen gives them.
  const size_t row = static_cast<size_t>(t.width) * 4;
  std::vector<std::uint8_t> bottomFirst(t.rgba.size());
  // Reverses the order of the rows but not the pixels within them: with height 3, row 0 goes to 2,
  // row 1 stays and row 2 goes to 0.
  for (int y = 0; y < t.height; ++y) {
    std::copy_n(&t.rgba[y * row], row, &bottomFirst[(t.height - 1 - y) * row]);
  }
  std::error_code ec;
  // The error code is not looked at here: if the folder could not be made, opening the file inside
  // it fails below.
  fs::create_directories(fs::path(path).parent_path(), ec);
  const std::string part = path + ".part";
  if (!eng::writePng(part, t.width, t.height, bottomFirst, error)) return false;
  // The temporary file lies beside its target, so the rename stays on one file system and replaces
  // an old file in one step.
  fs::rename(part, path, ec);
  if (ec) {
    *error = "cannot write '" + path + "': " + ec.message();
    // Reuses ec, so the message has to be built before this line.
    fs::remove(part, ec);
    return false;
  }
  return true;
}

}  // namespace bake
