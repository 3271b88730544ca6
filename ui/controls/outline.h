// A tree (for example of directories) shown as an outline with tree lines. '+' and Right expand
// the focused node, '-' and Left collapse it (Left on a collapsed node goes to its parent), '*'
// expands its whole subtree, a click on a node's mark toggles it.
#pragma once

#include <memory>
#include <vector>

#include "ui/controls/list_viewer.h"
#include "ui/controls/outline_tree.h"

namespace varnel {

class Outline : public ListViewer {
 public:
  Outline(const Rect& bounds, ScrollBar* scrollBar);

  const std::vector<std::unique_ptr<OutlineNode>>& roots() const { return roots_; }
  // Replaces the tree; the first node gets the focus.
  void setRoots(std::vector<std::unique_ptr<OutlineNode>> roots);
  // Rebuilds the rows after nodes were expanded, collapsed or added; the focused node keeps the
  // focus, or its lowest ancestor still shown.
  void update();
  OutlineNode* focusedNode() const;
  // Focuses a node, expanding its ancestors; false when it is not in the tree.
  bool focusNode(const OutlineNode* node);
  void setExpanded(OutlineNode* node, bool expanded);

  std::string getText(int item, int maxWidth) const override;
  void handleEvent(Event& event) override;

 private:
  bool handleKey(KeyCode code);
  int parentRow(int row) const;
  int rowOf(const OutlineNode* node) const;  // -1 when not shown

  std::vector<std::unique_ptr<OutlineNode>> roots_;
  std::vector<OutlineRow> rows_;
};

}  // namespace varnel
