/*
 * Builds buttons, panels, symbols and small pictures by stacking fills of distance shapes on a
 * canvas. The glyph functions draw nothing: they return a Shape placed around a centre and scaled
 * by r, with y pointing down, and drawGlyph or drawBadge then paints it. Painting runs from back
 * to front, as shadow, ink, face and highlight, so the order of the fills is part of the look.
 */
#include "style.h"

#include <memory>

#ifndef TEXGEN_FONT_DIR
// A build may define its own folder; this fallback is a relative path, so it depends on the
// directory the tool is started from.
#define TEXGEN_FONT_DIR "data/fonts"
#endif

// The static local loads the font on the first call, and later calls share that object, so the
// reference stays good until the program exits.
const Font& boldFont() {
  static const Font font(std::string(TEXGEN_FONT_DIR) + "/DejaVuSans-Bold.ttf");
  return font;
}

namespace {

// Multiplies the alpha the colour already has instead of replacing it: 0.5 faded by 0.5 gives
// 0.25.
Rgba faded(Rgba c, float alpha) {
  return withAlpha(c, c.a * alpha);
}

Paint faceGradient(Rgba face, float top, float bottom, float alpha) {
  return vertical(top, bottom, faded(shade(face, 0.22f), alpha), faded(shade(face, -0.14f), alpha));
}

// Intersecting with the face keeps the highlight off the ink rim. The white fades to nothing at
// the ellipse's lowest point, so no hard edge shows there.
void sheen(Canvas& c, const Shape& face, V2 centre, V2 radii, float top, float alpha) {
  const Shape spot = meet(face, ellipse(centre, radii));
  c.fill(spot, vertical(top, centre.y + radii.y, withAlpha(ink::kWhite, 0.38f * alpha),
                        withAlpha(ink::kWhite, 0.0f)));
}

}  // namespace

Canvas roundButton(int size, Rgba face, float alpha) {
  Canvas c(size, size);
  const V2 mid = {size * 0.5f, size * 0.5f};
  // For a size of 100 the radius is 44 and the rim 3, which leaves 6 pixels on each side for the
  // shadow.
  const float r = size * 0.44f, rim = size * 0.03f;
  c.shadow(circle(mid, r), {0, r * 0.07f}, r * 0.14f, faded(ink::kInk, 0.35f * alpha));
  c.fill(circle(mid, r), faded(ink::kInk, alpha));
  // The ink disc stays visible as the rim because the face painted over it is smaller by rim.
  const Shape inner = circle(mid, r - rim);
  c.fill(inner, faceGradient(face, mid.y - r, mid.y + r, alpha));
  // A darker lower lip makes the face read as a pressable dome.
  c.fill(cut(inner, circle({mid.x, mid.y - r * 0.06f}, r - rim)), faded(shade(face, -0.3f), alpha));
  sheen(c, inner, {mid.x, mid.y - r * 0.42f}, {r * 0.66f, r * 0.42f}, mid.y - r, alpha);
  return c;
}

Canvas pillButton(int w, int h, Rgba face, float radius) {
  Canvas c(w, h);
  const float pad = h * 0.08f;
  // The body sits slightly high to leave room for the shadow: for h = 100, pad is 8, with 8 pixels
  // free above the body and 12.8 below.
  const V2 mid = {w * 0.5f, h * 0.5f - pad * 0.3f};
  const V2 half = {w * 0.5f - pad, h * 0.5f - pad * 1.3f};
  // The corner radius is a share of the body's height, not the canvas height, so 0.5 gives exactly
  // half.y and fully round ends.
  const float rr = half.y * 2 * radius, rim = h * 0.045f;
  const Shape body = roundBox(mid, half, rr);
  c.shadow(body, {0, pad * 0.6f}, pad * 1.2f, withAlpha(ink::kInk, 0.35f));
  c.fill(body, ink::kInk);
  // The corner radius shrinks by the same rim as the sides, which keeps the ink band equally wide
  // around the corners.
  const Shape inner = roundBox(mid, {half.x - rim, half.y - rim}, rr - rim);
  c.fill(inner, faceGradient(face, mid.y - half.y, mid.y + half.y, 1));
  // Cutting away a copy of the face shifted upwards leaves a thin crescent along the bottom, the
  // darker lip.
  c.fill(cut(inner, moved(inner, {0, -half.y * 0.12f})), shade(face, -0.3f));
  sheen(c, inner, {mid.x, mid.y - half.y * 0.55f}, {half.x * 1.1f, half.y * 0.5f}, mid.y - half.y,
        1);
  return c;
}

// Here radius is in pixels, unlike the share that pillButton takes. The margin follows the shorter
// side.
Canvas panel(int w, int h, Rgba face, float alpha, float radius) {
  Canvas c(w, h);
  const float pad = std::min(w, h) * 0.03f;
  const Shape body = roundBox({w * 0.5f, h * 0.5f}, {w * 0.5f - pad, h * 0.5f - pad}, radius);
  c.fill(body, vertical(0, static_cast<float>(h), withAlpha(shade(face, 0.1f), alpha),
                        withAlpha(shade(face, -0.1f), alpha)));
  // A negative grow shrinks the outline, so the light line runs inside the panel's edge.
  c.stroke(grow(body, -pad * 0.6f), pad * 0.5f, withAlpha(ink::kWhite, 0.25f));
  return c;
}

void drawGlyph(Canvas& c, const Shape& glyph, Rgba fill) {
  // Line weights are set for a 64-pixel canvas and scale with the shorter side: at 128 pixels k is
  // 2 and the ink rim is 1.8 pixels wide.
  const float k = std::min(c.width(), c.height()) / 64.0f;
  c.shadow(glyph, {0, k * 1.3f}, k * 2.5f, withAlpha(ink::kInk, 0.45f));
  c.fill(grow(glyph, k * 0.9f), withAlpha(ink::kInk, 0.85f));
  c.fill(glyph, fill);
}

// The rim grows outwards from the shape, so callers must leave space for it and for the shadow.
// The gradient spans the whole canvas height, so a small shape shows just a part of its range.
void drawBadge(Canvas& c, const Shape& shape, Rgba face, float rim) {
  const float h = static_cast<float>(c.height());
  c.shadow(shape, {0, rim * 1.2f}, rim * 2.5f, withAlpha(ink::kInk, 0.35f));
  c.fill(grow(shape, rim), ink::kInk);
  c.fill(shape, vertical(0, h, shade(face, 0.25f), shade(face, -0.15f)));
}

// Growing the distance of a sharp polygon rounds its corners. The other glyphs use the same step,
// so the points given here lie inside the final outline by 0.1 * r.
Shape playGlyph(V2 c, float r) {
  return grow(polygon({{c.x - 0.4f * r, c.y - 0.62f * r},
                       {c.x + 0.68f * r, c.y},
                       {c.x - 0.4f * r, c.y + 0.62f * r}}),
              r * 0.1f);
}

Shape pauseGlyph(V2 c, float r) {
  return unite(roundBox({c.x - 0.3f * r, c.y}, {0.17f * r, 0.6f * r}, 0.09f * r),
               roundBox({c.x + 0.3f * r, c.y}, {0.17f * r, 0.6f * r}, 0.09f * r));
}

Shape homeGlyph(V2 c, float r) {
  const Shape roof = grow(polygon({{c.x - 0.72f * r, c.y - 0.02f * r},
                                   {c.x, c.y - 0.72f * r},
                                   {c.x + 0.72f * r, c.y - 0.02f * r}}),
                          0.07f * r);
  const Shape body = roundBox({c.x, c.y + 0.28f * r}, {0.5f * r, 0.4f * r}, 0.08f * r);
  const Shape chimney =
      roundBox({c.x + 0.42f * r, c.y - 0.5f * r}, {0.1f * r, 0.2f * r}, 0.03f * r);
  // The door reaches down to 0.71 * r while the walls end at 0.68 * r, so the cut opens through
  // the bottom edge and leaves no sill.
  const Shape door = roundBox({c.x, c.y + 0.45f * r}, {0.15f * r, 0.26f * r}, 0.12f * r);
  return cut(unite({roof, body, chimney}), door);
}

Shape restartGlyph(V2 c, float r) {
  // Angles run clockwise from straight up, as the sine and negated cosine below show. The ring
  // goes from about 43 to 318 degrees, leaving a gap of about 85 degrees at the top.
  const float a0 = 0.75f, a1 = 5.55f, radius = 0.52f * r;
  const Shape ring = arc(c, radius, a0, a1, 0.24f * r);
  const V2 n = {std::sin(a1), -std::cos(a1)};
  // n points outwards at the ring's end and t points onwards along the clockwise path, so the
  // arrowhead straddles the ring and aims into the gap.
  const V2 t = {std::cos(a1), std::sin(a1)};
  const V2 p = c + n * radius;
  const Shape head =
      grow(polygon({p + n * 0.34f * r, p + t * 0.36f * r, p - n * 0.34f * r}), 0.04f * r);
  return unite(ring, head);
}

Shape nextGlyph(V2 c, float r) {
  const Shape tri = grow(polygon({{c.x - 0.55f * r, c.y - 0.55f * r},
                                  {c.x + 0.35f * r, c.y},
                                  {c.x - 0.55f * r, c.y + 0.55f * r}}),
                         0.08f * r);
  // The bar starts at 0.39 * r and the triangle's rounded tip reaches 0.43 * r, so the two join
  // into one symbol.
  return unite(tri, roundBox({c.x + 0.52f * r, c.y}, {0.13f * r, 0.6f * r}, 0.08f * r));
}

Shape crossGlyph(V2 c, float r) {
  const float k = 0.5f * r;
  return unite(capsule({c.x - k, c.y - k}, {c.x + k, c.y + k}, 0.16f * r),
               capsule({c.x - k, c.y + k}, {c.x + k, c.y - k}, 0.16f * r));
}

Shape arrowGlyph(V2 c, float r, float angle) {
  // The shaft ends at 0.18 * r, beyond the head's back edge at 0.02 * r, so the union has no seam.
  const Shape shaft = roundBox({c.x - 0.22f * r, c.y}, {0.4f * r, 0.2f * r}, 0.08f * r);
  const Shape head = grow(polygon({{c.x + 0.02f * r, c.y - 0.58f * r},
                                   {c.x + 0.62f * r, c.y},
                                   {c.x + 0.02f * r, c.y + 0.58f * r}}),
                          0.08f * r);
  return rotate(unite(shaft, head), c, angle);
}

Shape chevronGlyph(V2 c, float r, float angle) {
  const Shape v = polyline(
      {{c.x - 0.2f * r, c.y - 0.5f * r}, {c.x + 0.3f * r, c.y}, {c.x - 0.2f * r, c.y + 0.5f * r}},
      0.3f * r);
  // Turning about c, the glyph's own centre, keeps the symbol in place at any angle.
  return rotate(v, c, angle);
}

Shape gearGlyph(V2 c, float r) {
  std::vector<Shape> parts = {circle(c, 0.52f * r)};
  for (int i = 0; i < 8; ++i) {
    // Each tooth spans 0.44 to 0.80 * r from the centre, so its root is sunk in the 0.52 * r disc
    // and stays attached. The loop turns copies of this top tooth in steps of 45 degrees.
    const Shape tooth = roundBox({c.x, c.y - 0.62f * r}, {0.14f * r, 0.18f * r}, 0.05f * r);
    parts.push_back(rotate(tooth, c, i * kPi / 4));
  }
  // The hole is cut last, from the finished union, so no part can fill it in again.
  return cut(unite(parts), circle(c, 0.22f * r));
}

Shape cartGlyph(V2 c, float r) {
  const Shape basket = grow(polygon({{c.x - 0.5f * r, c.y - 0.35f * r},
                                     {c.x + 0.62f * r, c.y - 0.35f * r},
                                     {c.x + 0.45f * r, c.y + 0.18f * r},
                                     {c.x - 0.36f * r, c.y + 0.18f * r}}),
                            0.06f * r);
  const Shape handle = polyline({{c.x - 0.8f * r, c.y - 0.58f * r},
                                 {c.x - 0.55f * r, c.y - 0.5f * r},
                                 {c.x - 0.36f * r, c.y + 0.3f * r},
                                 {c.x + 0.45f * r, c.y + 0.3f * r}},
                                0.12f * r);
  return unite({basket, handle, circle({c.x - 0.25f * r, c.y + 0.55f * r}, 0.13f * r),
                circle({c.x + 0.35f * r, c.y + 0.55f * r}, 0.13f * r)});
}

Shape bagGlyph(V2 c, float r) {
  const Shape body = grow(polygon({{c.x - 0.5f * r, c.y - 0.2f * r},
                                   {c.x + 0.5f * r, c.y - 0.2f * r},
                                   {c.x + 0.58f * r, c.y + 0.62f * r},
                                   {c.x - 0.58f * r, c.y + 0.62f * r}}),
                          0.08f * r);
  // From -90 to 90 degrees is the upper half circle; its ends meet the bag's top edge, where the
  // body covers them.
  const Shape handle = arc({c.x, c.y - 0.2f * r}, 0.3f * r, -kPi * 0.5f, kPi * 0.5f, 0.12f * r);
  return unite(body, handle);
}

Shape padlockGlyph(V2 c, float r) {
  const Shape body = roundBox({c.x, c.y + 0.22f * r}, {0.55f * r, 0.42f * r}, 0.12f * r);
  const Shape shackle = arc({c.x, c.y - 0.2f * r}, 0.32f * r, -kPi * 0.5f, kPi * 0.5f, 0.16f * r);
  // Straight legs carry the half-circle shackle down into the body. Their half width of 0.08 * r
  // matches half the shackle's width, so the sides run on without a step.
  const Shape legs = unite(roundBox({c.x - 0.32f * r, c.y - 0.12f * r}, {0.08f * r, 0.12f * r}, 0),
                           roundBox({c.x + 0.32f * r, c.y - 0.12f * r}, {0.08f * r, 0.12f * r}, 0));
  const Shape hole = unite(circle({c.x, c.y + 0.15f * r}, 0.1f * r),
                           roundBox({c.x, c.y + 0.3f * r}, {0.045f * r, 0.14f * r}, 0.03f * r));
  return cut(unite({body, shackle, legs}), hole);
}

Shape checkGlyph(V2 c, float r) {
  return polyline({{c.x - 0.5f * r, c.y},
                   {c.x - 0.12f * r, c.y + 0.4f * r},
                   {c.x + 0.55f * r, c.y - 0.42f * r}},
                  0.26f * r);
}

Shape starGlyph(V2 c, float r) {
  // Growing by 0.1 * r rounds the five points, which is why the star starts from an outer radius
  // of 0.88 * r rather than r.
  return grow(star(c, 0.88f * r, 0.42f * r, 5, 0), 0.1f * r);
}

Shape heartGlyph(V2 c, float r) {
  // The circles are 0.3 * r from the middle with a radius of 0.33 * r, so they overlap slightly
  // and leave the notch between them.
  const Shape lobes = unite(circle({c.x - 0.3f * r, c.y - 0.2f * r}, 0.33f * r),
                            circle({c.x + 0.3f * r, c.y - 0.2f * r}, 0.33f * r));
  const Shape tip = grow(polygon({{c.x - 0.58f * r, c.y - 0.05f * r},
                                  {c.x + 0.58f * r, c.y - 0.05f * r},
                                  {c.x, c.y + 0.6f * r}}),
                         0.04f * r);
  return unite(lobes, tip);
}

Shape trophyGlyph(V2 c, float r) {
  // The box's top edge passes through the circle's centre, so the intersection keeps the lower
  // half: a bowl with a flat top.
  const Shape bowl = meet(circle({c.x, c.y - 0.45f * r}, 0.55f * r),
                          roundBox({c.x, c.y - 0.1f * r}, {0.6f * r, 0.35f * r}, 0));
  const Shape rim = roundBox({c.x, c.y - 0.5f * r}, {0.55f * r, 0.1f * r}, 0.05f * r);
  // The two arcs are the outward halves, left from 180 to 360 degrees and right from 0 to 180, so
  // the handles bulge away from the bowl.
  const Shape handles =
      unite(arc({c.x - 0.5f * r, c.y - 0.3f * r}, 0.2f * r, kPi, 2 * kPi, 0.1f * r),
            arc({c.x + 0.5f * r, c.y - 0.3f * r}, 0.2f * r, 0, kPi, 0.1f * r));
  const Shape stem = roundBox({c.x, c.y + 0.35f * r}, {0.1f * r, 0.15f * r}, 0.02f * r);
  const Shape base = roundBox({c.x, c.y + 0.6f * r}, {0.38f * r, 0.12f * r}, 0.06f * r);
  return unite({bowl, rim, handles, stem, base});
}

Shape podiumGlyph(V2 c, float r) {
  const float w = 0.26f * r, bottom = c.y + 0.65f * r;
  // The steps share one bottom edge, so top alone sets their height. Each is 0.48 * r wide at a
  // spacing of 0.53 * r, which leaves narrow gaps between them.
  const auto step = [&](float x, float top) {
    return roundBox({x, (top + bottom) * 0.5f}, {w - 0.02f * r, (bottom - top) * 0.5f}, 0.06f * r);
  };
  return unite({step(c.x - 0.53f * r, c.y + 0.05f * r), step(c.x, c.y - 0.3f * r),
                step(c.x + 0.53f * r, c.y + 0.22f * r),
                grow(star({c.x, c.y - 0.62f * r}, 0.22f * r, 0.1f * r, 5, 0), 0.03f * r)});
}

Shape peopleGlyph(V2 c, float r) {
  const auto person = [&](V2 p, float s) {
    const Shape head = circle({p.x, p.y - 0.3f * s}, 0.24f * s);
    // The box cuts the ellipse off just below its middle, leaving rounded shoulders on a flat
    // base.
    const Shape body = meet(ellipse({p.x, p.y + 0.42f * s}, {0.45f * s, 0.42f * s}),
                            roundBox({p.x, p.y + 0.25f * s}, {0.5f * s, 0.25f * s}, 0));
    return unite(head, body);
  };
  // The left figure is smaller and a little lower. Both merge into one silhouette, so a rim drawn
  // around the result has no line between them.
  return unite(person({c.x - 0.32f * r, c.y + 0.08f * r}, 0.85f * r),
               person({c.x + 0.32f * r, c.y - 0.02f * r}, r));
}

Shape bubbleGlyph(V2 c, float r) {
  const Shape body = roundBox({c.x, c.y - 0.1f * r}, {0.68f * r, 0.46f * r}, 0.3f * r);
  // The tail's upper points lie inside the bubble, whose bottom edge is at 0.36 * r, so it grows
  // out of the body without a gap.
  const Shape tail = grow(polygon({{c.x - 0.35f * r, c.y + 0.2f * r},
                                   {c.x - 0.05f * r, c.y + 0.25f * r},
                                   {c.x - 0.45f * r, c.y + 0.65f * r}}),
                          0.03f * r);
  return unite(body, tail);
}

Shape handGlyph(V2 c, float r) {
  const Shape finger =
      capsule({c.x - 0.05f * r, c.y - 0.7f * r}, {c.x - 0.05f * r, c.y}, 0.14f * r);
  // The palm's top edge is at -0.04 * r, above the lower end of the finger, so the overlapping
  // parts read as one hand.
  const Shape palm = roundBox({c.x + 0.12f * r, c.y + 0.3f * r}, {0.34f * r, 0.34f * r}, 0.18f * r);
  const Shape knuckles = unite({circle({c.x + 0.18f * r, c.y - 0.02f * r}, 0.13f * r),
                                circle({c.x + 0.38f * r, c.y + 0.04f * r}, 0.12f * r)});
  const Shape thumb =
      capsule({c.x - 0.22f * r, c.y + 0.2f * r}, {c.x - 0.38f * r, c.y + 0.02f * r}, 0.12f * r);
  return unite({finger, palm, knuckles, thumb});
}

void drawCoin(Canvas& c, V2 centre, float r) {
  const float rim = r * 0.08f;
  c.shadow(circle(centre, r), {0, rim * 1.2f}, rim * 2.5f, withAlpha(ink::kInk, 0.35f));
  c.fill(circle(centre, r), ink::kInk);
  c.fill(circle(centre, r - rim),
         vertical(centre.y - r, centre.y + r, hex(0xffe58a), hex(0xf0a020)));
  // This gradient runs from dark to light, the reverse of the ring around it, which makes the
  // middle look sunken.
  c.fill(circle(centre, r * 0.72f),
         vertical(centre.y - r, centre.y + r, hex(0xf2a51c), hex(0xffd75e)));
  c.fill(starGlyph({centre.x, centre.y + r * 0.03f}, r * 0.5f), hex(0xffe89a));
  const Shape face = circle(centre, r - rim);
  c.fill(meet(face, ellipse({centre.x - r * 0.25f, centre.y - r * 0.45f}, {r * 0.45f, r * 0.22f})),
         withAlpha(ink::kWhite, 0.35f));
}

void drawStar(Canvas& c, V2 centre, float r, Rgba face) {
  const Shape s = starGlyph(centre, r);
  // The badge goes first, since its opaque face would hide the highlight that follows.
  drawBadge(c, s, face, r * 0.08f);
  c.fill(meet(s, ellipse({centre.x - r * 0.15f, centre.y - r * 0.35f}, {r * 0.3f, r * 0.2f})),
         withAlpha(ink::kWhite, 0.4f));
}

static void clockFace(Canvas& c, V2 centre, float r, Rgba face) {
  drawBadge(c, circle(centre, r), face, r * 0.08f);
  c.fill(circle(centre, r * 0.74f), ink::kCream);
  for (int i = 0; i < 12; ++i) {
    // Marks are 30 degrees apart and each third one is twice as long: it runs from 0.46 to 0.62 *
    // r, the others from 0.54 to 0.62 * r.
    const float a = i * kPi / 6, len = (i % 3 == 0) ? 0.16f : 0.08f;
    // Zero points up and angles grow clockwise, so i = 3 gives {1, 0}, the mark on the right.
    const V2 dir = {std::sin(a), -std::cos(a)};
    c.fill(capsule(centre + dir * (r * (0.62f - len)), centre + dir * (r * 0.62f), r * 0.035f),
           ink::kInk);
  }
  c.fill(capsule(centre, centre + V2{0, -r * 0.48f}, r * 0.06f), ink::kInk);
  c.fill(capsule(centre, centre + V2{r * 0.34f, r * 0.12f}, r * 0.06f), ink::kRed);
  // The hub is painted last so that it covers the spot where both hands start.
  c.fill(circle(centre, r * 0.09f), ink::kInk);
}

void drawClock(Canvas& c, V2 centre, float r, Rgba face) {
  clockFace(c, centre, r, face);
}

void drawStopwatch(Canvas& c, V2 centre, float r, Rgba face) {
  const Shape crown = roundBox({centre.x, centre.y - r * 1.08f}, {r * 0.16f, r * 0.14f}, r * 0.05f);
  const Shape stem = roundBox({centre.x, centre.y - r * 0.95f}, {r * 0.07f, r * 0.1f}, 0);
  // The side button is built at the top like the crown and then swung about 45 degrees around the
  // watch's centre.
  const Shape side = rotate(
      roundBox({centre.x, centre.y - r * 1.0f}, {r * 0.1f, r * 0.08f}, r * 0.03f), centre, 0.78f);
  // One badge for all three parts gives them a single shared rim. It comes before clockFace, which
  // paints over their inner ends; the crown and its rim reach 1.28 * r above the centre, so the
  // canvas needs that much room.
  drawBadge(c, unite({crown, stem, side}), face, r * 0.06f);
  clockFace(c, centre, r, face);
}

void drawLock(Canvas& c, V2 centre, float r) {
  const Shape lock = padlockGlyph(centre, r);
  drawBadge(c, lock, hex(0xffc53d), r * 0.07f);
}
