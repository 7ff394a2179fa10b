/*
 * Builds a GUI skin from JSON by laying the keys it finds over a fresh default skin. Control goes
 * down the nesting of the data: the skin reader hands each style to the style reader, which hands
 * each state and value to smaller readers. Each level extends a dotted path, and a bad value
 * throws with that path in front of the message. The loader registered with the asset catalog is
 * where those exceptions stop and become a null result with an error text.
 */
#include "engine/gui/skin_file.h"

#include <stdexcept>

#include "engine/data/assets.h"

namespace eng {

namespace {

using nlohmann::json;

// Being noreturn, this lets the readers below end in a call to it without returning a value.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
  throw std::runtime_error(where + ": " + what);
}

// Takes text or an array. "#ff8000" gives red 255/255 = 1, green 128/255 = about 0.5, blue 0 and,
// with no fourth pair, alpha 1. Array numbers are used as they stand, with no clamping or division
// by 255.
Color readColour(const json& v, const std::string& where) {
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    // The digits are checked before std::stoi sees them, because stoi stops quietly at the first
    // bad character: "1g" would read as 1.
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
        s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
      auto byte = [&](size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16) / 255.0f; };
      return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
    }
  } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    bool numbers = true;
    for (const json& x : v)
      numbers = numbers && x.is_number();
    if (numbers) {
      return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
              v.size() == 4 ? v[3].get<float>() : 1.0f};
    }
  }
  // Every malformed form falls through to here: wrong length, a character that is not a hex digit,
  // a non-number in the array or another JSON type.
  fail(where, "expected a colour [r, g, b], [r, g, b, a] or \"#rrggbb\"");
}

GuiEdges readEdges(const json& v, const std::string& where) {
  if (!v.is_array() || v.size() != 4) fail(where, "expected [left, right, top, bottom]");
  for (const json& x : v) {
    if (!x.is_number()) fail(where, "expected numbers");
  }
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
}

// The index of the matching name is cast to the enum, so this table must stay in the order of
// Alignment. "middle center" is entry 4. The match is exact, including case and the single space.
Alignment readAlignment(const json& v, const std::string& where) {
  static const char* names[] = {"upper left",  "upper center",  "upper right",
                                "middle left", "middle center", "middle right",
                                "lower left",  "lower center",  "lower right"};
  if (v.is_string()) {
    for (int i = 0; i < 9; ++i) {
      if (v.get<std::string>() == names[i]) return static_cast<Alignment>(i);
    }
  }
  fail(where, "expected an alignment such as \"middle center\"");
}

std::string readString(const json& v, const std::string& where) {
  if (!v.is_string()) fail(where, "expected a string");
  return v.get<std::string>();
}

// A number written with a fraction is refused even when it is whole: 18 passes, 18.0 does not.
int readInt(const json& v, const std::string& where) {
  if (!v.is_number_integer()) fail(where, "expected a whole number");
  return v.get<int>();
}

bool readBool(const json& v, const std::string& where) {
  if (!v.is_boolean()) fail(where, "expected true or false");
  return v.get<bool>();
}

// Changes only the keys that are present, so a state that names just textColor keeps the
// background it had.
void readState(GuiStyleState& out, const json& j, const std::string& where, Assets& assets) {
  if (!j.is_object()) fail(where, "expected an object");
  for (const auto& [key, v] : j.items()) {
    const std::string at = where + "." + key;
    if (key == "textColor") {
      out.textColor = readColour(v, at);
    } else if (key == "background") {
      // An explicit null removes a background that came from the default skin, while leaving the
      // key out keeps it.
      if (v.is_null()) {
        out.background.reset();
        continue;
      }
      std::string error;
      out.background = assets.load<Texture>(readString(v, at), &error);
      // The path passed on here reads like "button.normal.background", so the message leads to the
      // exact key as well as the load error.
      if (!out.background) fail(at, error);
    } else {
      fail(at, "unknown key");
    }
  }
}

// Writes into an existing style, so what the result looks like depends on what the caller passes:
// a built-in style keeps its default values for unnamed keys, a new one keeps those of GuiStyle.
void readStyle(GuiStyle& out, const json& j, const std::string& where, Assets& assets) {
  if (!j.is_object()) fail(where, "expected an object");
  for (const auto& [key, v] : j.items()) {
    const std::string at = where + "." + key;
    if (key == "name")
      out.name = readString(v, at);
    else if (key == "normal")
      readState(out.normal, v, at, assets);
    else if (key == "hover")
      readState(out.hover, v, at, assets);
    else if (key == "active")
      readState(out.active, v, at, assets);
    else if (key == "onNormal")
      readState(out.onNormal, v, at, assets);
    else if (key == "border")
      out.border = readEdges(v, at);
    else if (key == "padding")
      out.padding = readEdges(v, at);
    else if (key == "margin")
      out.margin = readEdges(v, at);
    else if (key == "font")
      out.font = readString(v, at);
    else if (key == "fontSize")
      out.fontSize = readInt(v, at);
    else if (key == "alignment")
      out.alignment = readAlignment(v, at);
    else if (key == "wordWrap")
      out.wordWrap = readBool(v, at);
    else if (key == "clip")
      out.clip = readBool(v, at);
    else if (key == "shrinkToFit")
      out.shrinkToFit = readBool(v, at);
    else
      fail(at, "unknown key");
  }
}

}  // namespace

// Either returns a complete skin or throws; a half-changed skin is dropped with the exception and
// never reaches the caller.
GuiSkinPtr parseGuiSkin(const json& j, Assets& assets) {
  if (!j.is_object()) fail("skin", "expected an object");
  // makeDefaultSkin builds a new object on each call, so the edits below do not show in other
  // skins.
  GuiSkinPtr skin = makeDefaultSkin();
  for (const auto& [key, v] : j.items()) {
    if (key == "name")
      skin->name = readString(v, key);
    else if (key == "font")
      skin->font = readString(v, key);
    else if (key == "fontSize")
      skin->fontSize = readInt(v, key);
    else if (key == "label")
      readStyle(skin->label, v, key, assets);
    else if (key == "box")
      readStyle(skin->box, v, key, assets);
    else if (key == "button")
      readStyle(skin->button, v, key, assets);
    else if (key == "styles") {
      if (!v.is_array()) fail(key, "expected a list of styles");
      for (size_t i = 0; i < v.size(); ++i) {
        // Custom styles start from a plain GuiStyle, not from label, box or button: no background,
        // no padding values from the default skin, and font size 0, which means the skin's size.
        GuiStyle style;
        readStyle(style, v[i], key + "[" + std::to_string(i) + "]", assets);
        // Names are not compared here. With two styles of the same name, GuiSkin::find returns the
        // one listed first.
        skin->customStyles.push_back(std::move(style));
      }
    } else {
      fail(key, "unknown key");
    }
  }
  return skin;
}

// The loader keeps the address of the catalog, so the catalog must stay at that address for as
// long as the loader can run.
void registerGuiSkinAssets(Assets& assets) {
  Assets* a = &assets;
  assets.setLoader<GuiSkin>([a](const std::string& path, std::string* error) -> GuiSkinPtr {
    std::string text;
    if (!readWholeFile(path, &text)) {
      *error = "cannot read GUI skin '" + path + "'";
      return nullptr;
    }
    // Covers syntax errors from json::parse as well as the errors thrown by the readers, and adds
    // the file path to both. The loader writes to *error unchecked, so it must not be null.
    try {
      return parseGuiSkin(json::parse(text), *a);
    } catch (const std::exception& e) {
      *error = "GUI skin '" + path + "': " + e.what();
      return nullptr;
    }
  });
}

}  // namespace eng
