/*
 * Supplies the built-in look of the GUI without image files, by computing small rounded panels
 * pixel by pixel and assigning them to the states of the default styles. The panels are made to be
 * stretched as nine-slices, so their corner radius and the border set on the styles belong
 * together. It also holds the lookup of custom styles by name.
 */
#include "engine/gui/style.h"

#include <cmath>

namespace eng {

namespace {

// A rounded panel with a lighter rim, `size` pixels square, corners of radius `radius`.
TexturePtr makePanel(int size, int radius, std::uint32_t fill, std::uint32_t rim,
                     const std::string& name) {
  TexturePtr t = makeSolidTexture(size, size, 0, name);
  t->mipmaps = false;
  t->repeat = false;
  // Colours are packed as 0xRRGGBBAA, so channel 0 is the top byte. For 0x202020B0, channel 3 is
  // 0xB0, the alpha.
  const auto channel = [](std::uint32_t c, int i) {
    return static_cast<std::uint8_t>(c >> (24 - 8 * i));
  };
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Distance outside the rounded corner (negative inside).
      const float cx =
          std::clamp(static_cast<float>(x) + 0.5f, float(radius), float(size - radius));
      const float cy =
          std::clamp(static_cast<float>(y) + 0.5f, float(radius), float(size - radius));
      // (cx, cy) is the nearest point of the inner square that the corner circles are centred on.
      // With size 16 and radius 5 that square runs from 5 to 11: pixel (0, 0) is 6.36 away, so d =
      // 1.36 and it is clear; pixel (1, 1) has d = -0.05 and coverage 0.55.
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - radius;
      const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
      // On a straight side the outermost pixel has d = -0.5 and the next one -1.5, so the rim is
      // one pixel wide there.
      const std::uint32_t c = d > -1.5f ? rim : fill;
      std::uint8_t* px = &t->rgba[(static_cast<std::size_t>(y) * size + x) * 4];
      for (int i = 0; i < 3; ++i)
        px[i] = channel(c, i);
      // Only alpha is scaled by coverage; the colour stays at full strength along the smoothed
      // edge.
      px[3] = static_cast<std::uint8_t>(channel(c, 3) * coverage);
    }
  }
  return t;
}

GuiStyle makeStyle(const std::string& name, Alignment alignment, GuiEdges padding) {
  GuiStyle s;
  s.name = name;
  s.alignment = alignment;
  s.padding = padding;
  return s;
}

}  // namespace

GuiStyle GuiStyle::none() {
  GuiStyle s;
  s.name = "none";
  return s;
}

// The pointer goes into customStyles, so adding or removing styles can leave it dangling. box,
// button and label are not searched.
GuiStyle* GuiSkin::find(const std::string& styleName) {
  for (GuiStyle& s : customStyles) {
    if (s.name == styleName) return &s;
  }
  return nullptr;
}

GuiSkinPtr makeDefaultSkin() {
  auto skin = std::make_shared<GuiSkin>();
  skin->name = "default";
  // One pixel more than the panels' corner radius of 5, so the rounding stays in the fixed corners
  // and only the middle 4 of 16 pixels stretch.
  const GuiEdges corners{6, 6, 6, 6};

  skin->box = makeStyle("box", Alignment::UpperCenter, {4, 4, 4, 4});
  skin->box.normal.background = makePanel(16, 5, 0x202020B0, 0x606060C0, "gui box");
  skin->box.border = corners;

  GuiStyle& b = skin->button;
  b = makeStyle("button", Alignment::MiddleCenter, {6, 6, 3, 3});
  b.normal.background = makePanel(16, 5, 0x404040E0, 0x8A8A8AF0, "gui button");
  b.hover.background = makePanel(16, 5, 0x585858E8, 0xB0B0B0F0, "gui button hover");
  b.active.background = makePanel(16, 5, 0x282828F0, 0xD0D0D0FF, "gui button active");
  // Both states hold the same texture object, so a change to its pixels shows in both.
  b.onNormal.background = b.active.background;
  b.normal.textColor = {0.9f, 0.9f, 0.9f, 1};
  b.hover.textColor = {1, 1, 1, 1};
  b.active.textColor = {1, 1, 1, 1};
  b.onNormal.textColor = {1, 1, 1, 1};
  b.border = corners;
  b.margin = {4, 4, 4, 4};

  skin->label = makeStyle("label", Alignment::UpperLeft, {3, 3, 3, 3});
  skin->label.wordWrap = true;
  return skin;
}

}  // namespace eng
