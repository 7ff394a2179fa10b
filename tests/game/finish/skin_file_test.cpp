/*
 * Checks the reading of GUI skins from JSON: keys in the file change a default skin, the rest keep
 * their values, and a bad key or value is reported with its path. Both ways in are used: the asset
 * loader, which returns null and fills an error string, and parseGuiSkin, which throws.
 */
#include <gtest/gtest.h>

#include "engine/data/assets.h"
#include "engine/gui/skin_file.h"
#include "engine/render/render_components.h"

namespace eng {
namespace {

TEST(SkinFile, ChangesWhatItNamesAndKeepsTheRest) {
  Assets assets(QM_DATA_DIR);
  registerRenderAssets(assets);
  registerGuiSkinAssets(assets);
  std::string error;
  GuiSkinPtr skin = assets.load<GuiSkin>("templates/finish/assets/loading_skin.json", &error);
  ASSERT_TRUE(skin) << error;
  EXPECT_EQ(skin->font, "DejaVuSans.ttf");
  EXPECT_EQ(skin->label.alignment, Alignment::MiddleCenter);
  EXPECT_TRUE(skin->label.wordWrap);
  EXPECT_EQ(skin->label.normal.textColor, (Color{0.92f, 0.95f, 1.0f, 1.0f}));
  EXPECT_TRUE(skin->button.normal.background) << "the default button look stays";

  const nlohmann::json full = nlohmann::json::parse(R"({
    "fontSize": 20,
    "box": {"normal": {"background": "templates/finish/assets/panel.png", "textColor": "#ff8000"},
            "border": [1, 2, 3, 4], "clip": true},
    "styles": [{"name": "title", "fontSize": 40, "alignment": "upper right"}]})");
  skin = parseGuiSkin(full, assets);
  EXPECT_EQ(skin->fontSize, 20);
  ASSERT_TRUE(skin->box.normal.background);
  // The width shows that the image itself was loaded, not just its path stored.
  EXPECT_EQ(skin->box.normal.background->width, 16);
  // The green part of #ff8000 is hex 80, which is 128 of 255.
  EXPECT_NEAR(skin->box.normal.textColor.g, 128 / 255.0f, 1e-6);
  // The last of the four border numbers is the bottom one.
  EXPECT_EQ(skin->box.border.bottom, 4);
  EXPECT_TRUE(skin->box.clip);
  ASSERT_NE(skin->find("title"), nullptr);
  EXPECT_EQ(skin->find("title")->alignment, Alignment::UpperRight);
}

// A path joins the keys with dots and gives list entries their index, as in styles[0].alignment.
TEST(SkinFile, ErrorsNameTheKey) {
  Assets assets(QM_DATA_DIR);
  registerRenderAssets(assets);
  const std::pair<const char*, const char*> cases[] = {
      {R"({"lable": {}})", "lable: unknown key"},
      {R"({"label": {"wordwrap": true}})", "label.wordwrap: unknown key"},
      {R"({"label": {"fontSize": 1.5}})", "label.fontSize: expected a whole number"},
      {R"({"button": {"hover": {"textColor": [1, 2]}}})",
       "button.hover.textColor: expected a colour"},
      {R"({"box": {"normal": {"background": "textures/none.png"}}})", "box.normal.background: "},
      {R"({"styles": [{"alignment": "middle"}]})", "styles[0].alignment: expected an alignment"},
  };
  for (const auto& [text, message] : cases) {
    try {
      parseGuiSkin(nlohmann::json::parse(text), assets);
      ADD_FAILURE() << text << " was accepted";
    } catch (const std::runtime_error& e) {
      // The expected text is looked for inside the message. For the absent image only the key is
      // fixed, and what follows it is left open.
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
  // The parser above needs the render assets for its textures; loading a GuiSkin by path also
  // needs this registration.
  registerGuiSkinAssets(assets);
  std::string error;
  EXPECT_FALSE(assets.load<GuiSkin>("templates/finish/missing.json", &error));
  EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
}

}  // namespace
}  // namespace eng
