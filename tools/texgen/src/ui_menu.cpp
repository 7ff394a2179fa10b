// Interface art of the main menu: frame icons, level cells, skin cells, price buttons,
// the game-services buttons and the GUI skin's nine-slice backgrounds.
#include "noise.h"
#include "sink.h"
#include "style.h"

namespace {

constexpr int kIcon = 256;

V2 mid(int size) {
  return {size * 0.5f, size * 0.5f};
}

// The glyph is not scaled to size, so the two must agree: the play button passes 512 here and also
// builds its glyph from mid(512).
Canvas iconButton(Rgba face, const Shape& glyph, int size = kIcon) {
  Canvas c = roundButton(size, face);
  drawGlyph(c, glyph);
  return c;
}

void drawFrameIcons(Sink& out) {
  const V2 m = mid(kIcon);
  out.save("ui/menu/settings.png", iconButton(ink::kSlate, gearGlyph(m, kIcon * 0.34f)));
  out.save("ui/menu/shop.png", iconButton(ink::kOrange, cartGlyph(m, kIcon * 0.33f)));
  out.save("ui/menu/community.png", iconButton(hex(0xf06292), heartGlyph(m, kIcon * 0.36f)));
  out.save("ui/menu/facebook.png", iconButton(hex(0x4a6fd8), peopleGlyph(m, kIcon * 0.36f)));
  Canvas news = iconButton(hex(0x35a8e8), bubbleGlyph(m, kIcon * 0.36f));
  // Three dots in the face colour, painted after the bubble so that they look like holes in it.
  // They are 25.6 px apart with a radius of 7.7, which leaves about 10 px between them.
  for (int i = -1; i <= 1; ++i) {
    news.fill(circle({m.x + i * kIcon * 0.1f, m.y - kIcon * 0.035f}, kIcon * 0.03f), hex(0x35a8e8));
  }
  out.save("ui/menu/twitter.png", news);
  out.save("ui/menu/play.png", iconButton(ink::kGreen, playGlyph(mid(512), 512 * 0.34f), 512));
  out.save("ui/menu/arrow_left.png", iconButton(ink::kOrange, chevronGlyph(m, kIcon * 0.34f, kPi)));
  out.save("ui/menu/arrow_right.png", iconButton(ink::kOrange, chevronGlyph(m, kIcon * 0.34f, 0)));
}

void drawCloseAndCoins(Sink& out) {
  Canvas close = pillButton(800, 256, ink::kRed);
  drawGlyph(close, crossGlyph({400, 120}, 80));
  out.save("ui/menu/close.png", close);
  // The coin count is written over the right part of this strip.
  Canvas coins(576, 256);
  // Covers x 80 to 556 and y 48 to 208. The coin goes on last because it overlaps the left end.
  const Shape pill = roundBox({318, 128}, {238, 80}, 80);
  coins.fill(pill, withAlpha(ink::kNight, 0.6f));
  coins.stroke(grow(pill, -6), 6, withAlpha(ink::kGold, 0.7f));
  drawCoin(coins, {118, 128}, 100);
  out.save("ui/menu/coin_icon.png", coins);
}

// Level cells: the number is written over the middle by the menu's button style, a little under
// half the cell high; the padlock and the star keep to the corners below and above it.
Canvas levelCell(Rgba face) {
  Canvas c(kIcon, kIcon);
  const Shape tile = roundBox({128, 124}, {104, 104}, 40);
  drawBadge(c, tile, face, 8);
  c.fill(meet(tile, roundBox({128, 60}, {90, 30}, 30)), withAlpha(ink::kWhite, 0.22f));
  return c;
}

void drawLevelCells(Sink& out) {
  out.save("ui/menu/lvl_reached.png", levelCell(ink::kBlue));
  Canvas locked = levelCell(hex(0x7d8799));
  drawLock(locked, {198, 196}, 32);
  out.save("ui/menu/lvl_not_reached.png", locked);
  Canvas gold = levelCell(ink::kGold);
  drawStar(gold, {198, 54}, 32, hex(0xfff1b8));
  out.save("ui/menu/lvl_gold.png", gold);
  // The chosen skin's cell: a glowing frame that shows around the round ball icon.
  Canvas marker(kIcon, kIcon);
  const Shape tile = roundBox(mid(kIcon), {118, 118}, 44);
  // Painted from back to front: the tile covers the glow except around its outside, and the white
  // rim goes over the tile.
  marker.fill(grow(tile, 4), withAlpha(ink::kGold, 0.5f), 10);
  marker.fill(tile, radial(mid(kIcon), 170, hex(0xfff3c4), ink::kGold));
  marker.stroke(grow(tile, -6), 10, withAlpha(ink::kWhite, 0.9f));
  out.save("ui/menu/ball_selected.png", marker);
}

Canvas priceButton(int price) {
  Canvas c = pillButton(768, 180, ink::kGreen);
  drawCoin(c, {250, 84}, 52);
  // The number is centred on x = 420, so a longer price spreads both ways and moves towards the
  // coin at 250.
  drawGlyph(c, boldFont().text(std::to_string(price), {420, 84}, 72));
  return c;
}

void drawShopParts(Sink& out) {
  Canvas header(512, 28);
  header.fill(roundBox({256, 14}, {252, 10}, 10), vertical(4, 24, hex(0xff6b6b), hex(0xd63447)));
  out.save("ui/menu/redheader.png", header);
  out.save("ui/menu/shop_back.png", pillButton(768, 180, ink::kOrange, 0.4f));
  out.save("ui/menu/unlock10.png", priceButton(10));
  out.save("ui/menu/unlock15.png", priceButton(15));
  out.save("ui/menu/unlock25.png", priceButton(25));
  out.save("ui/menu/game.png", pillButton(800, 120, ink::kBlue, 0.5f));
  Canvas rate(512, 256);
  for (int i = 0; i < 5; ++i) {
    // Negative lift is up, which makes an arch: the stars sit at y = 150, 142, 132, 142 and 150,
    // with x going from 64 to 448 in steps of 96.
    const float lift = (i == 2) ? -18.0f : (i == 1 || i == 3) ? -8.0f : 0.0f;
    drawStar(rate, {64 + i * 96.0f, 150 + lift}, i == 2 ? 56.0f : 46.0f, ink::kGold);
  }
  out.save("ui/menu/rate.png", rate);
}

void drawBackground(Sink& out) {
  const int w = 540, h = 820;
  Canvas c = panel(w, h, ink::kNight, 0.62f, 40);
  Random rnd(3);
  for (int i = 0; i < 40; ++i) {
    const V2 p = {rnd.range(30, w - 30.0f), rnd.range(30, h - 30.0f)};
    c.fill(circle(p, rnd.range(3, 9)), withAlpha(ink::kWhite, rnd.range(0.03f, 0.09f)));
  }
  out.save("ui/menu/background.png", c);
}

void drawServices(Sink& out) {
  const V2 m = mid(kIcon);
  Canvas signIn(kIcon, kIcon);
  const Shape pad =
      unite({roundBox({128, 136}, {82, 46}, 40), circle({70, 160}, 34), circle({186, 160}, 34)});
  // The plus made of two crossing bars and the two discs are cut out of the shape before drawing,
  // so they are holes rather than painted marks.
  drawGlyph(signIn,
            cut(cut(pad, unite(roundBox({80, 136}, {24, 7}, 3), roundBox({80, 136}, {7, 24}, 3))),
                unite(circle({176, 124}, 10), circle({196, 146}, 10))));
  out.save("ui/menu/gplay.png", signIn);
  Canvas spinner(kIcon, kIcon);
  for (int i = 0; i < 8; ++i) {
    // Steps clockwise from the top: i = 0 gives (0, -1) and i = 2 gives (1, 0). Radii grow from 12
    // to 26 px; neighbours are 61 px apart and the largest pair needs 50, so none touch.
    const float a = i * kPi / 4;
    const V2 dir = {std::sin(a), -std::cos(a)};
    drawGlyph(spinner, circle(m + dir * 80.0f, 12 + i * 2.0f));
  }
  out.save("ui/menu/loady.png", spinner);
  Canvas boards(kIcon, kIcon);
  drawGlyph(boards, podiumGlyph(m, 96));
  out.save("ui/menu/leaderboards.png", boards);
  out.save("ui/menu/leaders_back.png", roundButton(kIcon, ink::kBlue));
  out.save("ui/menu/achieve.png", iconButton(ink::kPurple, trophyGlyph(m, 80)));
}

// Nine-slice backgrounds for the GUI skin; the border is 48 px on every side.
void drawSkin(Sink& out) {
  const auto face = [](Rgba colour, float lift) {
    Canvas c(128, 128);
    // Spans 6 to 122 across and 8 to 116 down. With radius 36 the curves end 42 px in from the
    // sides, 44 from the top and exactly 48 from the bottom, so they stay in the unstretched
    // corners. A larger radius would run into the stretched part.
    const Shape body = roundBox({64, 62}, {58, 54}, 36);
    c.shadow(body, {0, 5}, 8, withAlpha(ink::kInk, 0.35f));
    // The full body in ink comes first; the face over it is 5 px smaller all round, and what stays
    // visible is the dark outline.
    c.fill(body, ink::kInk);
    c.fill(grow(body, -5),
           vertical(8, 116, shade(colour, 0.2f + lift), shade(colour, -0.15f + lift)));
    c.fill(meet(grow(body, -5), roundBox({64, 30}, {52, 18}, 18)), withAlpha(ink::kWhite, 0.2f));
    return c;
  };
  out.save("ui/menu/skin_button.png", face(ink::kBlue, 0));
  out.save("ui/menu/skin_button_hover.png", face(ink::kBlue, 0.12f));
  out.save("ui/menu/skin_button_active.png", face(shade(ink::kBlue, -0.2f), 0));
  Canvas box(128, 128);
  const Shape body = roundBox({64, 64}, {60, 60}, 40);
  box.fill(body, withAlpha(ink::kNight, 0.75f));
  box.stroke(grow(body, -4), 4, withAlpha(ink::kGold, 0.8f));
  out.save("ui/menu/skin_box.png", box);
}

}  // namespace

// Declared outside the unnamed namespace to keep external linkage; inside it, the name would mean
// a separate function local to this file.
void drawSkies(Sink& out);

void drawMenuUi(Sink& out) {
  drawFrameIcons(out);
  drawCloseAndCoins(out);
  drawLevelCells(out);
  drawShopParts(out);
  drawBackground(out);
  drawServices(out);
  drawSkin(out);
  drawSkies(out);
}
