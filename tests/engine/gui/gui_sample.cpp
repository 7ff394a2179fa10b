// Draws a sample screen (menu-like buttons and labels, screen elements, a turned icon) offscreen
// and writes it to a PNG, for looking at the GUI by eye: gui_sample <width> <height> <out.png>.
// Also prints how long recording and drawing a frame take.

#include "engine/gui/gl_renderer.h"
#include "engine/gui/gui.h"
#include "engine/gui/screen_elements.h"
#include "gl_context.h"

#include <epoxy/gl.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace eng;

namespace {

// A disc or an upward triangle, white on transparent, with soft edges.
TexturePtr makeShape(int size, bool triangle, std::uint32_t rgba, const std::string& name) {
  // Starts as a plain square of the colour; the loop then rewrites only the alpha byte, which cuts
  // out the shape.
  TexturePtr t = makeSolidTexture(size, size, rgba, name);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Samples at pixel centres in 0..1 units, so the shape is symmetric about the middle at any
      // size.
      const float fx = (x + 0.5f) / size, fy = (y + 0.5f) / size;
      float inside;
      if (triangle) {
        const float half = fy * 0.45f;  // widens toward the bottom
        // The smallest of the distances to the slanted sides (measured along x), the bottom and
        // the top, in pixels. It is positive only when the point is within all of them.
        inside = std::min(
            {(half - std::abs(fx - 0.5f)) * size, (0.95f - fy) * size, (fy - 0.05f) * size});
      } else {
        inside = (0.45f - std::hypot(fx - 0.5f, fy - 0.5f)) * size;
      }
      // Turns the distance into a one-pixel soft edge: -0.5 gives 0, 0 gives half and 0.5 gives
      // the full alpha of the colour's low byte. For an opaque colour, a pixel centre right on the
      // edge gets 127.
      t->rgba[(static_cast<size_t>(y) * size + x) * 4 + 3] =
          static_cast<std::uint8_t>(std::clamp(inside + 0.5f, 0.0f, 1.0f) * (rgba & 0xFF));
    }
  }
  return t;
}

// Holds what must last between frames: textures, the skin and the grid's choice. It has to outlive
// the client callback, which refers to it.
struct Sample {
  TexturePtr panel = makeSolidTexture(4, 4, 0x10203AFF, "panel");
  TexturePtr strip = makeSolidTexture(4, 4, 0x000000A0, "strip");
  TexturePtr coin = makeShape(128, false, 0xF2C230FF, "coin");
  TexturePtr arrow = makeShape(128, true, 0xFFFFFFFF, "arrow");
  GuiSkinPtr skin = makeDefaultSkin();
  int grid = 1;
  float angle = 30;

  void menu(Gui& gui) {
    const float W = float(gui.screenWidth()), H = float(gui.screenHeight());
    gui.setSkin(skin);
    gui.setDepth(3);
    // Font sizes follow the screen width, so the text keeps its proportion to the buttons: a width
    // of 1280 gives 42 here.
    gui.skin().button.fontSize = gui.screenWidth() / 30;
    gui.skin().label.fontSize = gui.screenWidth() / 30;
    gui.skin().box.fontSize = gui.screenWidth() / 20;
    const float panelW = W / 100 * 37;
    gui.drawTexture({W * 0.5f - panelW * 0.5f, 0, panelW, H}, panel);
    const float titleW = W / 100 * 35, rowH = H / 100 * 10;
    gui.box({float(gui.screenWidth() / 2) - titleW * 0.5f, H / 100 * 3, titleW, rowH}, "QUILLMERE");
    const float bw = W / 100 * 25, bx = W * 0.5f - bw * 0.5f;
    gui.label({bx, H / 100 * 20, bw, rowH}, "Winter Stage");
    gui.button({bx, H / 100 * 30, bw, rowH}, "Play");
    gui.button({bx, H / 100 * 42, bw, rowH}, "Settings");
    // A copy, so the smaller centred text doesn't change the skin's own label style.
    GuiStyle tip = gui.skin().label;
    tip.fontSize = gui.screenWidth() / 50;
    tip.alignment = Alignment::MiddleCenter;
    tip.normal.textColor = {0.7f, 0.85f, 1, 1};
    gui.label({bx, H / 100 * 54, bw, rowH * 2}, "Complete levels at Star Time to unlock ball skins",
              tip);
    // The returned choice is stored and passed in again next frame; without that a click would not
    // last.
    grid = gui.selectionGrid({bx, H / 100 * 75, bw, rowH * 0.8f}, grid, {"LOW", "HIGH"}, 2);
    const float icon = W / 100 * 8;
    gui.button({W / 100, H / 100 * 83.5f, icon, icon}, coin);
    // A spinner: one icon turned about its own centre.
    const glm::mat3 before = gui.matrix();
    gui.beginGroup({0, 0, W, H});
    const GuiRect spin{W / 100 * 10, H / 100 * 83.5f, icon, icon};
    // The pivot is the icon's centre, so it turns in place. At 1280x720 the icon is 102.4 wide
    // from x = 128, which puts the pivot at (179.2, 652.4).
    gui.rotateAroundPivot(angle, {spin.x + icon * 0.5f, spin.y + icon * 0.5f});
    gui.button(spin, arrow);
    gui.endGroup();
    // Takes the turn off again, so the label below stays upright.
    gui.setMatrix(before);
    gui.setColor({1, 0.3f, 0.3f, 1});
    gui.label({W - W / 100 * 23, H - H / 100 * 12, W / 100 * 23, H / 100 * 12}, "Loading...");
  }
};

}  // namespace

int main(int argc, char** argv) {
  const int w = argc > 1 ? std::atoi(argv[1]) : 1280;
  const int h = argc > 2 ? std::atoi(argv[2]) : 720;
  const std::string out = argc > 3 ? argv[3] : "/tmp/gui-sample.png";
  // Declared before the renderer and so destroyed after it: the context is still there when the
  // renderer goes.
  OffscreenGl gl(w, h);
  if (!gl.ok()) {
    std::fprintf(stderr, "no GL context: %s\n", gl.error().c_str());
    return 1;
  }
  GuiSystem system(std::string(QM_DATA_DIR) + "/fonts");
  GuiRenderer renderer;
  Sample sample;

  // Screen elements as an in-level screen lays them out about the centre.
  TextureElement pause;
  // Whole-number division comes first: a width of 1280 gives 12 * 10 = 120, not 128. The strip
  // height below rounds the same way, 140 instead of 144 at a height of 720.
  const float pauseSize = float(w / 100 * 10);
  pause.texture = sample.arrow;
  pause.rect = {float(w / 2) - 1.1f * pauseSize, float(h / 2) - 1.1f * pauseSize, pauseSize,
                pauseSize};
  TextureElement strip;
  const float stripH = float(h / 100 * 20);
  strip.texture = sample.strip;
  // Measured from the centre: at 1280x720 it runs from x = -640 to 640 and from y = -70 to 70, a
  // band across the full width.
  strip.rect = {-float(w / 2), -0.5f * stripH, float(w), stripH};
  strip.depth = 1;
  TextElement banner;
  banner.text = "Tap any key to start";
  banner.fontSize = h / 8;
  banner.alignment = Alignment::MiddleCenter;
  TextElement clock;
  clock.text = "0. 12. 34";
  clock.fontSize = h / 18;
  clock.pixelOffset = {-float(w) / 2.3f, float(h) / 2.26f};
  clock.color = {1, 0.85f, 0.2f, 1};
  // Holds plain pointers to the locals above, which must stay alive until the last runFrame in the
  // timing loop.
  const std::vector<const ScreenElement*> elements = {&pause, &strip, &banner, &clock};

  const std::vector<GuiClient> clients = {{1, [&](Gui& g) { sample.menu(g); }}};
  // Hover over "Settings" so its hover look shows.
  const GuiFrameInput hover = GuiFrameInput::hover({w * 0.5f, h * 0.47f});
  GuiDrawList list = system.runFrame(w, h, hover, clients, elements);

  gl.clear(0.05f, 0.05f, 0.08f);
  const auto first = std::chrono::steady_clock::now();
  renderer.render(list, system.fonts(), w, h);
  // GL may queue commands and return early; waiting here makes the time cover the drawing itself.
  glFinish();
  const double firstDraw =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - first).count();
  // Saved before the timing loop, which never clears: its frames are drawn over one another, so
  // translucent parts would build up in the picture.
  if (!gl.savePng(out)) return 1;
  std::printf("%s", dumpText(list).c_str());

  // Figures: the same frame again, glyphs already in the atlas.
  const int frames = 200;
  using Clock = std::chrono::steady_clock;
  double record = 0, draw = 0;
  for (int i = 0; i < frames; ++i) {
    // t0 to t1 covers building the draw list and t1 to t2 rendering it, including the wait for GL.
    // Both sums are in microseconds and are divided by the frame count when printed.
    const auto t0 = Clock::now();
    list = system.runFrame(w, h, hover, clients, elements);
    const auto t1 = Clock::now();
    renderer.render(list, system.fonts(), w, h);
    glFinish();
    const auto t2 = Clock::now();
    record += std::chrono::duration<double, std::micro>(t1 - t0).count();
    draw += std::chrono::duration<double, std::micro>(t2 - t1).count();
  }
  std::printf("GL: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  std::printf(
      "%dx%d: first draw (glyphs rasterised and uploaded) %.1f ms; then record %.1f us/frame, "
      "draw %.1f us/frame, %zu items, %d vertices, %zu glyphs, %zu atlas pages\n",
      w, h, firstDraw, record / frames, draw / frames, list.items.size(),
      renderer.lastVertexCount(), system.fonts().glyphCount(), system.fonts().pages().size());
  return 0;
}
