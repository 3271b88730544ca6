/*
 * Shows a tree as a one-column list by flattening the expanded nodes into rows_. The tree in
 * roots_ holds the expanded flags, and rows_ points into it, so a change of either calls for new
 * rows, a new range and then the focus, in that order. Keys and clicks on a node's mark are tried
 * here first; the rest goes to ListViewer.
 */
#include "ui/controls/outline.h"

#include <algorithm>

namespace varnel {

namespace {

// Changes only the flags; the caller must run update() to show the result.
void ExpandAll(OutlineNode& node) {
  node.expanded = true;
  for (auto& child : node.children) ExpandAll(*child);
}

}  // namespace

Outline::Outline(const Rect& bounds, ScrollBar* scrollBar) : ListViewer(bounds, 1, scrollBar) {}

void Outline::setRoots(std::vector<std::unique_ptr<OutlineNode>> roots) {
  roots_ = std::move(roots);
  // The old rows point to nodes that are gone, so they are rebuilt before anything reads them.
  rows_ = VisibleRows(roots_);
  setRange(static_cast<int>(rows_.size()));
  focusItem(0);
  drawView();
}

int Outline::rowOf(const OutlineNode* node) const {
  auto row = std::find_if(rows_.begin(), rows_.end(),
                          [node](const OutlineRow& r) { return r.node == node; });
  return row == rows_.end() ? -1 : static_cast<int>(row - rows_.begin());
}

void Outline::update() {
  // Taken before the rows are rebuilt, since the same row number may then mean another node.
  const OutlineNode* keep = focusedNode();
  rows_ = VisibleRows(roots_);
  setRange(static_cast<int>(rows_.size()));
  int row = rowOf(keep);
  if (row < 0) {
    // Hidden under a collapsed node: the focus goes to the lowest ancestor still shown.
    for (const OutlineNode* ancestor : PathTo(roots_, keep)) {
      const int shown = rowOf(ancestor);
      // If A holds B, B holds C and A is collapsed with the focus on C, A is found, B is not, and
      // the focus goes to A.
      if (shown < 0) break;
      row = shown;
    }
  }
  if (row >= 0) focusItem(row);
  drawView();
}

OutlineNode* Outline::focusedNode() const {
  // In an empty outline the focused item is 0 but there is no row for it, hence null.
  return focusedItem() < static_cast<int>(rows_.size()) ? rows_[focusedItem()].node : nullptr;
}

bool Outline::focusNode(const OutlineNode* node) {
  const std::vector<OutlineNode*> path = PathTo(roots_, node);
  if (path.empty()) return false;
  // Opens the ancestors only; the node itself, last in the path, keeps its state.
  for (auto it = path.begin(); it + 1 != path.end(); ++it) (*it)->expanded = true;
  rows_ = VisibleRows(roots_);
  setRange(static_cast<int>(rows_.size()));
  focusItem(rowOf(node));
  drawView();
  return true;
}

void Outline::setExpanded(OutlineNode* node, bool expanded) {
  if (!node || node->expanded == expanded) return;
  node->expanded = expanded;
  update();
}

std::string Outline::getText(int item, int maxWidth) const {
  if (item < 0 || item >= static_cast<int>(rows_.size()) || maxWidth <= 0) return {};
  return (rows_[item].graph + rows_[item].node->text).substr(0, maxWidth);
}

int Outline::parentRow(int row) const {
  // The nearest row above with a smaller level is the parent. A root finds none and gets its own
  // row, so Left leaves the focus there.
  for (int i = row - 1; i >= 0; --i)
    if (rows_[i].level < rows_[row].level) return i;
  return row;
}

bool Outline::handleKey(KeyCode code) {
  OutlineNode* node = focusedNode();
  if (!node) return false;
  switch (code) {
    case '+':
      setExpanded(node, true);
      return true;
    case '-':
      setExpanded(node, false);
      return true;
    case '*':
      ExpandAll(*node);
      update();
      return true;
    case Key::Right:
      // The first Right opens a node, the next one steps to its first child; on a leaf the key is
      // used up without effect.
      if (node->hasChildren() && !node->expanded)
        setExpanded(node, true);
      else if (node->hasChildren())
        focusItem(focusedItem() + 1);
      return true;
    case Key::Left:
      if (node->hasChildren() && node->expanded)
        setExpanded(node, false);
      else
        focusItem(parentRow(focusedItem()));
      return true;
  }
  return false;
}

void Outline::handleEvent(Event& event) {
  if (event.what == Ev::MouseDown && !event.mouse.doubleClick) {
    const Point p = makeLocal(event.mouse.where);
    // A graph of 4 characters fills columns 1 to 4, so its mark is hit at x 4.
    const int row = itemAt(p);
    // The mark is the last character of the graph, drawn from column 1.
    if (row >= 0 && p.x == static_cast<int>(rows_[row].graph.size()) &&
        rows_[row].node->hasChildren()) {
      // Calls View directly, because ListViewer would start tracking the mouse as for a click on
      // an item.
      View::handleEvent(event);
      // Focused before the toggle, so that update() keeps the focus on this node.
      focusItem(row);
      setExpanded(rows_[row].node, !rows_[row].node->expanded);
      event.clear();
      return;
    }
  }
  // Must come before ListViewer, which does not use Left and Right in a single column.
  if (event.what == Ev::KeyDown && focused() && handleKey(event.key.code)) {
    event.clear();
    return;
  }
  ListViewer::handleEvent(event);
}

}  // namespace varnel
