/*
 * Builds shapes as functions from a point to a signed distance: negative inside, zero on the edge,
 * positive outside. Primitives compute the distance themselves, while combinators wrap other
 * shapes and either merge their results or shift the point before passing it on. Everything is
 * captured by value, so a shape outlives the arguments it was made from, and evaluating one runs
 * through the whole nest for that point.
 */
#include "shapes.h"

#include <utility>

Shape circle(V2 centre, float radius) {
  return [=](V2 p) { return length(p - centre) - radius; };
}

Shape ellipse(V2 centre, V2 radii) {
  // Scaled-circle estimate, divided by the larger factor so it never overestimates.
  const float k = std::min(radii.x, radii.y);
  return [=](V2 p) {
    const V2 q = {(p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y};
    // With radii (10, 5), a point 20 to the right of the centre gives (2 - 1) * 5 = 5, where the
    // true distance is 10.
    return (length(q) - 1) * k;
  };
}

Shape roundBox(V2 centre, V2 half, float radius) {
  // A radius beyond the smaller half size is cut to it, so half (20, 6) with radius 10 gets radius
  // 6 and fully round ends.
  radius = std::min({radius, half.x, half.y});
  return [=](V2 p) {
    const V2 d = {std::fabs(p.x - centre.x) - half.x + radius,
                  std::fabs(p.y - centre.y) - half.y + radius};
    const V2 outside = {std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
    // The first term acts outside the box shrunk by the radius, the second inside it. For half
    // (10, 10) and radius 2 the centre gives 0 - 8 - 2 = -10.
    return length(outside) + std::min(std::max(d.x, d.y), 0.0f) - radius;
  };
}

static float segmentDistance(V2 p, V2 a, V2 b) {
  const V2 pa = p - a, ba = b - a;
  const float len2 = dot(ba, ba);
  // Clamping pins points beyond the segment to its nearer end, which rounds the caps. If both ends
  // coincide, h = 0 avoids dividing by zero and a capsule becomes a circle.
  const float h = len2 > 0 ? clamp01(dot(pa, ba) / len2) : 0;
  return length(pa - ba * h);
}

Shape capsule(V2 a, V2 b, float radius) {
  return [=](V2 p) { return segmentDistance(p, a, b) - radius; };
}

Shape polygon(std::vector<V2> pts) {
  return [pts = std::move(pts)](V2 p) {
    float best = 1e30f;
    bool inside = false;
    // j starts at the last point, so the outline closes itself. With no points the loop never runs
    // and every position counts as far outside.
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      best = std::min(best, segmentDistance(p, pts[j], pts[i]));
      const V2 a = pts[i], b = pts[j];
      // Even-odd test: each edge crossed to the right of p flips the state. The first condition
      // also rules out horizontal edges, whose height would be a zero divisor.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
        inside = !inside;
      }
    }
    return inside ? -best : best;
  };
}

Shape regularPolygon(V2 centre, float radius, int sides, float rotation) {
  std::vector<V2> pts;
  for (int i = 0; i < sides; ++i) {
    const float a = rotation + 2 * kPi * i / sides;
    // The first corner points straight up at rotation 0, and the rest follow clockwise on screen.
    pts.push_back(centre + V2{std::sin(a), -std::cos(a)} * radius);
  }
  return polygon(pts);
}

Shape star(V2 centre, float outer, float inner, int points, float rotation) {
  std::vector<V2> pts;
  // Outer and inner corners alternate at half steps: five points make ten corners, 36 degrees
  // apart.
  for (int i = 0; i < points * 2; ++i) {
    const float a = rotation + kPi * i / points;
    const float r = (i % 2 == 0) ? outer : inner;
    pts.push_back(centre + V2{std::sin(a), -std::cos(a)} * r);
  }
  return polygon(pts);
}

// Angles in radians, measured clockwise from straight up (screen y grows downward).
Shape arc(V2 centre, float radius, float from, float to, float width) {
  const auto at = [=](float a) { return centre + V2{std::sin(a), -std::cos(a)} * radius; };
  const V2 pa = at(from), pb = at(to);
  return [=](V2 p) {
    const V2 d = p - centre;
    // atan2 returns -pi..pi, so the loops shift the angle by full turns into the range starting at
    // from. For an arc from 1.5 pi to 2.5 pi, straight up reads 0, becomes 2 pi and lies on the
    // arc.
    float a = std::atan2(d.x, -d.y);
    while (a < from)
      a += 2 * kPi;
    while (a > from + 2 * kPi)
      a -= 2 * kPi;
    if (a <= to) return std::fabs(length(d) - radius) - width * 0.5f;
    // Beyond the span the nearer end point counts, giving round ends.
    return std::min(length(p - pa), length(p - pb)) - width * 0.5f;
  };
}

// The line stays open, with round joins and ends. Fewer than two points cover nothing.
Shape polyline(std::vector<V2> pts, float width) {
  return [pts = std::move(pts), width](V2 p) {
    float best = 1e30f;
    for (size_t i = 1; i < pts.size(); ++i)
      best = std::min(best, segmentDistance(p, pts[i - 1], pts[i]));
    return best - width * 0.5f;
  };
}

Shape unite(Shape a, Shape b) {
  return [=](V2 p) { return std::min(a(p), b(p)); };
}

Shape unite(std::vector<Shape> parts) {
  return [parts = std::move(parts)](V2 p) {
    float best = 1e30f;
    for (const Shape& s : parts)
      best = std::min(best, s(p));
    return best;
  };
}

Shape cut(Shape from, Shape hole) {
  // Negating the hole swaps its inside and outside: 5 deep in the shape and 2 deep in the hole
  // gives max(-5, 2) = 2, outside.
  return [=](V2 p) { return std::max(from(p), -hole(p)); };
}

Shape meet(Shape a, Shape b) {
  return [=](V2 p) { return std::max(a(p), b(p)); };
}

Shape grow(Shape s, float by) {
  return [=](V2 p) { return s(p) - by; };
}

Shape outline(Shape s, float width) {
  // The band straddles the edge: width 4 reaches 2 inwards and 2 outwards.
  return [=](V2 p) { return std::fabs(s(p)) - width * 0.5f; };
}

Shape rotate(Shape s, V2 pivot, float angle) {
  // The point is turned backwards, which makes the shape itself appear turned by +angle; moved()
  // subtracts its offset for the same reason.
  return [=](V2 p) { return s(pivot + rotated(p - pivot, -angle)); };
}

Shape moved(Shape s, V2 by) {
  return [=](V2 p) { return s(p - by); };
}
