// The node tree behind an outline view, and its visible rows with their tree lines.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace varnel {

// A node; derive from it to keep more per node (a full path, say).
struct OutlineNode {
  explicit OutlineNode(std::string text) : text(std::move(text)) {}
  virtual ~OutlineNode() = default;
  OutlineNode* addChild(std::string childText);
  bool hasChildren() const { return !children.empty(); }

  std::string text;
  std::vector<std::unique_ptr<OutlineNode>> children;
  bool expanded = true;
};

// One visible row: the node and the tree-line graph drawn left of its text.
struct OutlineRow {
  OutlineNode* node;
  int level;
  std::string graph;
};

// The rows shown for a forest of top-level nodes: every node whose ancestors are all expanded.
// The graph holds code page 437 box characters: a "│" for each ancestor with siblings still to
// come, then "├─" or "└─" and a mark ("┬" expanded, "+" collapsed, "─" no children).
std::vector<OutlineRow> VisibleRows(const std::vector<std::unique_ptr<OutlineNode>>& roots);

// The nodes from a top-level node down to `target` (inclusive); empty when it is not in the tree.
std::vector<OutlineNode*> PathTo(const std::vector<std::unique_ptr<OutlineNode>>& roots,
                                 const OutlineNode* target);

}  // namespace varnel
