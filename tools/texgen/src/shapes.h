// Signed distance shapes, in pixels: negative inside, positive outside.
// Every shape is 1-Lipschitz (or underestimates), which lets the canvas skip empty blocks.
#pragma once

#include <functional>
#include <vector>

#include "geom.h"

using Shape = std::function<float(V2)>;

Shape circle(V2 centre, float radius);
Shape ellipse(V2 centre, V2 radii);
Shape roundBox(V2 centre, V2 half, float radius);
Shape capsule(V2 a, V2 b, float radius);
Shape polygon(std::vector<V2> points);
Shape regularPolygon(V2 centre, float radius, int sides, float rotation);
Shape star(V2 centre, float outer, float inner, int points, float rotation);
Shape arc(V2 centre, float radius, float from, float to, float width);
Shape polyline(std::vector<V2> points, float width);

Shape unite(Shape a, Shape b);
Shape unite(std::vector<Shape> parts);
Shape cut(Shape from, Shape hole);
Shape meet(Shape a, Shape b);
Shape grow(Shape s, float by);
Shape outline(Shape s, float width);
Shape rotate(Shape s, V2 pivot, float angle);
Shape moved(Shape s, V2 by);
