// A material file names its lighting lookup as {"texture", "mode"}; anything else there is refused
// with the file and the key named.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/data/assets.h"
#include "engine/render/render_components.h"

namespace eng {
namespace {

// Runs material JSON through the asset loader from a throwaway directory that lasts for one test.
// The texture it names is put into the assets from memory, while each material text is written to
// disk and loaded by path. One test checks the material that comes back, the other the error text.
class MaterialLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/qm_lookup_XXXXXX";
    // mkdtemp writes the chosen name over the X's, so dir has to be a writable array and is copied
    // to root_ only afterwards.
    ASSERT_NE(mkdtemp(dir), nullptr);
    root_ = dir;
    std::filesystem::create_directories(root_ + "/materials");
    assets_ = std::make_unique<Assets>(root_);
    registerRenderAssets(*assets_);
    // No ramp.png exists on disk; the key must match the path spelled in the JSON texts.
    assets_->put<Texture>("textures/ramp.png", ramp_);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  std::shared_ptr<Material> load(const std::string& text, std::string* error) {
    // The counter gives m0.json, then m1.json, so two loads in one test never share a path.
    const std::string name = "materials/m" + std::to_string(serial_++) + ".json";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // load below reads it.
    std::ofstream(root_ + "/" + name) << text;
    return assets_->load<Material>(name, error);
  }

  std::string root_;
  std::unique_ptr<Assets> assets_;
  TexturePtr ramp_ = makeSolidTexture(4, 4, 0x808080ffu, "ramp");
  int serial_ = 0;
};

TEST_F(MaterialLookup, NamesTheTextureAndTheMode) {
  for (const auto& [name, mode] :
       {std::pair{"terms", LookupMode::Terms}, std::pair{"color", LookupMode::Color},
        std::pair{"toon", LookupMode::Toon}}) {
    std::string error;
    auto m = load(std::string(R"({"shader": "lit", "lookup": {"texture": "textures/ramp.png",
                                 "mode": ")") +
                      name + "\"}}",
                  &error);
    ASSERT_TRUE(m) << error;
    // Compares pointers: an equal copy of the ramp would fail.
    EXPECT_EQ(m->texture("_LookupTex"), ramp_);
    EXPECT_EQ(m->lookupMode(), mode);
    EXPECT_STREQ(lookupModeName(mode), name);
  }
}

TEST_F(MaterialLookup, RefusesWhatNoShaderCouldRead) {
  // Each pair holds a JSON text and a fragment its error must contain.
  const std::pair<const char*, const char*> bad[] = {
      {R"({"lookup": {"texture": "textures/ramp.png", "mode": "shiny"}})",
       "lookup.mode: unknown mode 'shiny' (terms, color or toon)"},
      {R"({"lookup": {"texture": "textures/ramp.png"}})", "lookup.mode: expected"},
      {R"({"lookup": {"mode": "toon"}})", "lookup.texture: expected a texture path"},
      {R"({"lookup": "textures/ramp.png"})", "lookup.texture: expected a texture path"},
      {R"({"lookup": {"texture": "textures/ramp.png", "mode": "toon", "size": 2}})",
       "lookup.size: unknown key"},
      {R"({"lookup": {"texture": "textures/none.png", "mode": "toon"}})", "none.png"},
      {R"({"shader": "unlit", "lookup": {"texture": "textures/ramp.png", "mode": "toon"}})",
       "lookup: only the lit and transparent shaders"},
  };
  for (const auto& [text, message] : bad) {
    SCOPED_TRACE(text);
    std::string error;
    EXPECT_FALSE(load(text, &error));
    // Stops before the serial number, which differs for each case.
    EXPECT_NE(error.find("materials/m"), std::string::npos) << error;
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace eng
