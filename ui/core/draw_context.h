// Where and how a view draws: its place on the screen, clipped to the view, to its owners and
// to the views in front of it. Coordinates given to a context are local to the view.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "ui/core/geometry.h"
#include "ui/core/screen.h"

namespace varnel {

class DrawContext {
 public:
  // A context that draws nowhere.
  DrawContext() = default;
  // origin: the view's top-left corner on the screen; clip: the part of the screen the view
  // may write (already cut to the view); covered: screen rectangles in front of the view;
  // shaded: screen rectangles in the shadows of views in front of it (what is written there
  // takes the shadow attribute).
  DrawContext(Screen* screen, Point origin, Rect clip,
              std::shared_ptr<const std::vector<Rect>> covered,
              std::shared_ptr<const std::vector<Rect>> shaded = nullptr);

  // The context for a part of this view (a subview at `bounds`, local coordinates).
  DrawContext sub(const Rect& bounds) const;
  // The same context, drawing only inside `area` (local coordinates).
  DrawContext restricted(const Rect& area) const;

  bool drawsNothing() const { return screen_ == nullptr || clip_.empty(); }
  Point origin() const { return origin_; }
  Rect clip() const { return clip_; }
  // Whether a write at (x, y) would reach the screen.
  bool shows(int x, int y) const { return screen_ && writable(origin_.x + x, origin_.y + y); }

  void put(int x, int y, std::uint8_t ch, std::uint8_t attribute);
  void fill(const Rect& area, std::uint8_t ch, std::uint8_t attribute);
  // Writes the code page 437 text from (x, y) to the right; returns the column after it.
  int text(int x, int y, std::string_view text, std::uint8_t attribute);
  // Writes a text in which a tilde pair marks the hot letter (drawn in `hot`); the tildes are
  // not shown. Returns the column after it.
  int hotText(int x, int y, std::string_view text, std::uint8_t normal, std::uint8_t hot);
  // Darkens what has been drawn in `area` (local coordinates): a shadow falls on it.
  void shade(const Rect& area);

 private:
  bool writable(int gx, int gy) const;
  bool inShadow(int gx, int gy) const;

  Screen* screen_ = nullptr;
  Point origin_;
  Rect clip_;
  std::shared_ptr<const std::vector<Rect>> covered_;
  std::shared_ptr<const std::vector<Rect>> shaded_;
};

}  // namespace varnel
