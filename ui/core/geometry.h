// Points and rectangles in screen cells. A rectangle's right and bottom edges are exclusive.
#pragma once

#include <algorithm>

namespace varnel {

struct Point {
  int x = 0;
  int y = 0;

  friend bool operator==(const Point&, const Point&) = default;
  friend Point operator+(Point p, Point q) { return {p.x + q.x, p.y + q.y}; }
  friend Point operator-(Point p, Point q) { return {p.x - q.x, p.y - q.y}; }
};

struct Rect {
  Point a;  // top-left, inside
  Point b;  // bottom-right, outside

  Rect() = default;
  Rect(Point a, Point b) : a(a), b(b) {}
  Rect(int ax, int ay, int bx, int by) : a{ax, ay}, b{bx, by} {}

  int width() const { return b.x - a.x; }
  int height() const { return b.y - a.y; }
  Point size() const { return b - a; }
  bool empty() const { return a.x >= b.x || a.y >= b.y; }
  bool contains(Point p) const { return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y; }

  Rect moved(int dx, int dy) const { return {a.x + dx, a.y + dy, b.x + dx, b.y + dy}; }
  Rect moved(Point d) const { return moved(d.x, d.y); }
  Rect grown(int dx, int dy) const { return {a.x - dx, a.y - dy, b.x + dx, b.y + dy}; }
  // The common part; empty() when they do not overlap.
  Rect intersected(const Rect& r) const {
    return {std::max(a.x, r.a.x), std::max(a.y, r.a.y), std::min(b.x, r.b.x), std::min(b.y, r.b.y)};
  }
  bool intersects(const Rect& r) const { return !intersected(r).empty(); }

  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace varnel
