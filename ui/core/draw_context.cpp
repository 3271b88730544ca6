/*
 * Translates a view's local coordinates to screen cells and drops writes the view may not make. A
 * cell is written if it lies inside the clip and outside the covered rectangles; in a shaded
 * rectangle it takes the shadow attribute. Derived contexts only narrow the clip and share the
 * rectangle lists.
 */
#include "ui/core/draw_context.h"

#include "ui/core/palette.h"

namespace varnel {

DrawContext::DrawContext(Screen* screen, Point origin, Rect clip,
                         std::shared_ptr<const std::vector<Rect>> covered,
                         std::shared_ptr<const std::vector<Rect>> shaded)
    : screen_(screen),
      origin_(origin),
      clip_(clip),
      covered_(std::move(covered)),
      shaded_(std::move(shaded)) {
  // Cutting the clip to the screen here lets the drawing methods skip bounds checks of their own.
  if (screen_) clip_ = clip_.intersected(screen_->extent());
}

DrawContext DrawContext::sub(const Rect& bounds) const {
  // With origin (10, 5), bounds (2, 1)-(8, 4) become (12, 6)-(18, 9), and (12, 6) is the new
  // origin.
  const Rect global = bounds.moved(origin_);
  return DrawContext(screen_, global.a, clip_.intersected(global), covered_, shaded_);
}

DrawContext DrawContext::restricted(const Rect& area) const {
  // The origin is kept, so coordinates mean the same as before; only the clip shrinks.
  DrawContext dc = *this;
  dc.clip_ = clip_.intersected(area.moved(origin_));
  return dc;
}

bool DrawContext::writable(int gx, int gy) const {
  if (!clip_.contains({gx, gy})) return false;
  if (covered_)
    for (const Rect& r : *covered_)
      if (r.contains({gx, gy})) return false;
  return true;
}

bool DrawContext::inShadow(int gx, int gy) const {
  if (shaded_)
    for (const Rect& r : *shaded_)
      if (r.contains({gx, gy})) return true;
  return false;
}

void DrawContext::put(int x, int y, std::uint8_t ch, std::uint8_t attribute) {
  if (!screen_) return;
  const int gx = origin_.x + x;
  const int gy = origin_.y + y;
  if (writable(gx, gy)) screen_->put(gx, gy, {ch, inShadow(gx, gy) ? ShadowAttribute : attribute});
}

void DrawContext::fill(const Rect& area, std::uint8_t ch, std::uint8_t attribute) {
  if (!screen_) return;
  // Cutting to the clip first keeps the loops short when the area is large or mostly hidden.
  const Rect r = area.moved(origin_).intersected(clip_);
  for (int y = r.a.y; y < r.b.y; ++y)
    for (int x = r.a.x; x < r.b.x; ++x)
      if (writable(x, y)) screen_->put(x, y, {ch, inShadow(x, y) ? ShadowAttribute : attribute});
}

void DrawContext::shade(const Rect& area) {
  if (!screen_) return;
  const Rect r = area.moved(origin_).intersected(clip_);
  // The character stays and only its attribute changes, so this must run after the cells beneath
  // are drawn.
  for (int y = r.a.y; y < r.b.y; ++y)
    for (int x = r.a.x; x < r.b.x; ++x)
      if (writable(x, y)) screen_->put(x, y, {screen_->at(x, y).ch, ShadowAttribute});
}

int DrawContext::text(int x, int y, std::string_view text, std::uint8_t attribute) {
  // The column advances for clipped characters too, so the result does not depend on what is
  // visible.
  for (char c : text) put(x++, y, static_cast<std::uint8_t>(c), attribute);
  return x;
}

int DrawContext::hotText(int x, int y, std::string_view text, std::uint8_t normal,
                         std::uint8_t hot) {
  // An unpaired tilde leaves the rest of the text hot. "~F~ile" at column 2 returns 6.
  bool inHot = false;
  for (char c : text) {
    if (c == '~') {
      inHot = !inHot;
      continue;
    }
    put(x++, y, static_cast<std::uint8_t>(c), inHot ? hot : normal);
  }
  return x;
}

}  // namespace varnel
