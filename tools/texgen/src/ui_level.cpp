// Interface art shown inside a level: the in-level screen, the arrow pads, the
// result screen, the hint overlay and the loading screen.
#include "noise.h"
#include "sink.h"
#include "style.h"

namespace {

constexpr int kIcon = 256;

Canvas iconButton(Rgba face, const Shape& glyph) {
  Canvas c = roundButton(kIcon, face);
  drawGlyph(c, glyph);
  return c;
}

V2 mid(int size) {
  return {size * 0.5f, size * 0.5f};
}

// A dark see-through pill that keeps white numbers readable over any scenery.
Canvas strip(int w, int h, Rgba tint) {
  Canvas c(w, h);
  // The pill keeps this far from the canvas edge, about 9.8 px for a height of 164. The rim below
  // follows the outline shrunk by the same pad and is slightly thinner than it, so it stays within
  // the fill.
  const float pad = h * 0.06f;
  const Shape body = roundBox({w * 0.5f, h * 0.5f}, {w * 0.5f - pad, h * 0.5f - pad}, h * 0.5f);
  c.fill(body, vertical(0, static_cast<float>(h), withAlpha(shade(tint, -0.35f), 0.62f),
                        withAlpha(shade(tint, -0.6f), 0.72f)));
  c.stroke(grow(body, -pad), pad * 0.9f, withAlpha(shade(tint, 0.4f), 0.55f));
  return c;
}

Canvas arrowPad(float angle) {
  const int size = 320;
  Canvas c = roundButton(size, hex(0xdfe9ff), 0.55f);
  drawGlyph(c, arrowGlyph(mid(size), size * 0.3f, angle), withAlpha(ink::kWhite, 0.95f));
  return c;
}

void drawPadAndPause(Sink& out) {
  out.save("ui/level/pause.png", iconButton(ink::kOrange, pauseGlyph(mid(kIcon), kIcon * 0.3f)));
  out.save("ui/level/restart.png", iconButton(ink::kTeal, restartGlyph(mid(kIcon), kIcon * 0.33f)));
  out.save("ui/level/resume.png", iconButton(ink::kGreen, playGlyph(mid(kIcon), kIcon * 0.34f)));
  out.save("ui/level/quit.png", iconButton(ink::kRed, homeGlyph(mid(kIcon), kIcon * 0.32f)));
  // Angles are in radians with y growing downwards, so -kPi / 2 points up and kPi / 2 points down.
  out.save("ui/level/arrow_up.png", arrowPad(-kPi / 2));
  out.save("ui/level/arrow_down.png", arrowPad(kPi / 2));
  out.save("ui/level/arrow_left.png", arrowPad(kPi));
  out.save("ui/level/arrow_right.png", arrowPad(0));
}

void drawJoystick(Sink& out) {
  Canvas knob = roundButton(kIcon, hex(0xdfe9ff), 0.7f);
  out.save("ui/level/joy_knob.png", knob);
  const int size = 512;
  Canvas back(size, size);
  const V2 m = mid(size);
  back.fill(circle(m, size * 0.47f), withAlpha(ink::kInk, 0.35f));
  back.stroke(circle(m, size * 0.44f), size * 0.02f, withAlpha(ink::kWhite, 0.45f));
  // The offset and the glyph turn by the same quarter steps, so each chevron points outwards. They
  // sit 512 * 0.34 = 174 px from the centre, inside the ring at 225 px.
  for (int i = 0; i < 4; ++i) {
    back.fill(chevronGlyph(m + rotated({size * 0.34f, 0}, i * kPi / 2), size * 0.08f, i * kPi / 2),
              withAlpha(ink::kWhite, 0.5f));
  }
  out.save("ui/level/joy_back.png", back);
}

void drawClockRow(Sink& out) {
  Canvas timer(kIcon, kIcon);
  drawClock(timer, mid(kIcon), kIcon * 0.4f, ink::kBlue);
  out.save("ui/level/timer.png", timer);
  Canvas starIcon(kIcon, kIcon);
  drawStar(starIcon, {kIcon * 0.5f, kIcon * 0.53f}, kIcon * 0.42f, ink::kGold);
  out.save("ui/level/star.png", starIcon);
  out.save("ui/level/back1.png", strip(1024, 164, ink::kBlue));
  out.save("ui/level/back2.png", strip(1024, 164, ink::kGold));
}

void drawPausePanel(Sink& out) {
  const int w = 400, h = 900;
  Canvas c = panel(w, h, ink::kNight, 0.8f, w * 0.12f);
  // A band of soft dots along the top gives the panel a little character.
  Random rnd(11);
  // The constant seed repeats the same dots on each run; an extra draw in the loop would shift all
  // that follow. Centres keep 30 px from the sides and radii stop at 11, so no dot reaches the
  // side of the canvas.
  for (int i = 0; i < 26; ++i) {
    const V2 p = {rnd.range(30, w - 30.0f), rnd.range(40, 170)};
    c.fill(circle(p, rnd.range(4, 11)), withAlpha(ink::kWhite, rnd.range(0.05f, 0.15f)));
  }
  out.save("ui/level/pause_back.png", c);
}

void drawStartBanner(Sink& out) {
  const int w = 1024, h = 128;
  Canvas c(w, h);
  c.apply([&](int, int y, Rgba) {
    const float v = (y + 0.5f) / h;
    // Fades the band in and out over the top and bottom 18 %. The second call has its edges
    // swapped to make a falling ramp: v = 0.91 gives 0.5, so the alpha there is 0.35.
    const float edge = smoothstep(0.0f, 0.18f, v) * smoothstep(1.0f, 0.82f, v);
    return withAlpha(mix(hex(0x2a3d6b), ink::kNight, v), 0.7f * edge);
  });
  // Both gold lines lie just inside the part of the band at full strength, 0.18 to 0.82: this one
  // covers about 0.188 to 0.212.
  c.fill(roundBox({w * 0.5f, h * 0.2f}, {w * 0.5f, h * 0.012f}, 0), withAlpha(ink::kGold, 0.8f));
  c.fill(roundBox({w * 0.5f, h * 0.8f}, {w * 0.5f, h * 0.012f}, 0), withAlpha(ink::kGold, 0.8f));
  out.save("ui/level/start_back.png", c);
}

void drawResultButtons(Sink& out) {
  out.save("ui/level/retry.png", iconButton(ink::kOrange, restartGlyph(mid(kIcon), kIcon * 0.33f)));
  out.save("ui/level/next.png", iconButton(ink::kGreen, nextGlyph(mid(kIcon), kIcon * 0.32f)));
  out.save("ui/level/shop.png", iconButton(ink::kPurple, bagGlyph(mid(kIcon), kIcon * 0.33f)));
}

void drawResultRows(Sink& out) {
  Canvas elapsed(kIcon, kIcon);
  drawStopwatch(elapsed, {kIcon * 0.5f, kIcon * 0.56f}, kIcon * 0.36f, ink::kTeal);
  out.save("ui/level/elapsed.png", elapsed);
  Canvas best(kIcon, kIcon);
  drawBadge(best, trophyGlyph(mid(kIcon), kIcon * 0.4f), ink::kGold, kIcon * 0.025f);
  out.save("ui/level/best_time.png", best);
  out.save("ui/level/result_back1.png", strip(1024, 242, ink::kTeal));
  out.save("ui/level/result_back2.png", strip(1024, 242, ink::kGold));
  out.save("ui/level/result_back3.png", strip(512, 185, ink::kRed));
  out.save("ui/level/result_back4.png", strip(512, 185, ink::kGold));
}

void drawResultPanel(Sink& out) {
  const int w = 640, h = 1008;
  Canvas c = panel(w, h, ink::kNight, 0.86f, w * 0.08f);
  const Rgba colours[] = {ink::kOrange, ink::kTeal, ink::kGold, ink::kRed, ink::kBlue, ink::kGreen};
  Random rnd(7);
  // The colour index wraps at 6, the length of colours, so the two must change together. Each
  // piece turns about its own centre p, which keeps it where it was placed.
  for (int i = 0; i < 34; ++i) {
    const V2 p = {rnd.range(40, w - 40.0f), rnd.range(30, 210)};
    const Shape bit =
        rotate(roundBox(p, {rnd.range(6, 12), rnd.range(3, 6)}, 3), p, rnd.range(0, kPi));
    c.fill(bit, withAlpha(colours[i % 6], 0.75f));
  }
  out.save("ui/level/result_back.png", c);
}

void drawHint(Sink& out) {
  Canvas tip(kIcon, kIcon);
  const V2 m = {kIcon * 0.56f, kIcon * 0.55f};
  for (int i = 0; i < 3; ++i) {
    // The rows land at y = 89.6, 115.2 and 140.8. The left ends move 8 px right per row while the
    // right ends stay at 76.8, so the lines shorten downwards.
    const float y = m.y - kIcon * (0.2f - i * 0.1f);
    tip.fill(capsule({kIcon * 0.08f + i * 8.0f, y}, {kIcon * 0.3f, y}, kIcon * 0.022f),
             withAlpha(ink::kWhite, 0.85f));
  }
  drawGlyph(tip, handGlyph(m, kIcon * 0.4f));
  out.save("ui/level/tip.png", tip);
  const int w = 1024, h = 24;
  Canvas bar(w, h);
  bar.fill(roundBox({w * 0.5f, h * 0.5f}, {w * 0.5f - 2, h * 0.5f - 3}, h * 0.5f), [&](V2 p) {
    const float u = p.x / w;
    // Both ends fade to nothing over a fifth of the width; at u = 0.1 the alpha is 0.45.
    return withAlpha(ink::kWhite, 0.9f * smoothstep(0, 0.2f, u) * smoothstep(1, 0.8f, u));
  });
  out.save("ui/level/tip_strip.png", bar);
  out.save("ui/level/fade.png", Canvas(64, 64, ink::kNight), false);
}

void drawLoading(Sink& out) {
  const int w = 960, h = 540;
  Canvas c(w, h);
  c.apply([&](int x, int y, Rgba) {
    // Dividing by width and height separately makes the glow an ellipse that fits the picture. It
    // fades out at a distance of 0.625: the left edge, level with the centre, gives 1 - 0.5 * 1.6
    // = 0.2, squared to 0.04.
    const float dx = (x - w * 0.5f) / w, dy = (y - h * 0.45f) / h;
    const float glow = 1 - clamp01(std::sqrt(dx * dx + dy * dy) * 1.6f);
    return mix(hex(0x111a30), hex(0x2b3f70), glow * glow);
  });
  Random rnd(5);
  for (int i = 0; i < 18; ++i) {
    const V2 p = {rnd.range(0, static_cast<float>(w)), rnd.range(0, static_cast<float>(h))};
    c.fill(circle(p, rnd.range(20, 70)), withAlpha(hex(0x7fa4ff), rnd.range(0.03f, 0.07f)), 6);
  }
  out.save("ui/level/loading_back.png", c, false, 3);
}

}  // namespace

// The helpers share no canvas, and those that scatter shapes seed a generator of their own, so
// their order does not affect any picture.
void drawLevelUi(Sink& out) {
  drawPadAndPause(out);
  drawJoystick(out);
  drawClockRow(out);
  drawPausePanel(out);
  drawStartBanner(out);
  drawResultButtons(out);
  drawResultRows(out);
  drawResultPanel(out);
  drawHint(out);
  drawLoading(out);
}
