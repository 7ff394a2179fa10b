#pragma once
// GUI skins kept in files under the data folder, so a screen's look is scene data like its
// textures. A skin file starts from the default skin and changes what it names:
//
//   {"font": "DejaVuSans-Bold.ttf", "fontSize": 18,
//    "label": {"alignment": "middle center", "wordWrap": true,
//              "normal": {"textColor": [1, 1, 1]}},
//    "button": {"normal": {"background": "textures/button.png"}, "border": [6, 6, 6, 6]},
//    "styles": [{"name": "title", "fontSize": 40}]}
//
// Style keys: normal, hover, active, onNormal (each {"background": texture path or null,
// "textColor": colour}), border, padding, margin ([left, right, top, bottom]), font, fontSize,
// alignment, wordWrap, clip. Unknown keys are errors that name the file and the key.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/gui/style.h"

namespace eng {

class Assets;

// Reads a skin from JSON; textures are loaded through `assets`. Throws std::runtime_error naming
// the key that is wrong.
GuiSkinPtr parseGuiSkin(const nlohmann::json& j, Assets& assets);

// Teaches the asset catalog to load skin files (.json), so a behaviour field of type GuiSkinPtr
// takes a path such as "skins/loading.json". Needs the texture loader for backgrounds.
void registerGuiSkinAssets(Assets& assets);

}  // namespace eng
