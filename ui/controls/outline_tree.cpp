#include "ui/controls/outline_tree.h"

namespace varnel {

namespace {

constexpr char Vertical = '\xB3';
constexpr char Branch = '\xC3';
constexpr char LastBranch = '\xC0';
constexpr char Horizontal = '\xC4';
constexpr char Expanded = '\xC2';
constexpr char Collapsed = '+';

char Mark(const OutlineNode& node) {
  if (!node.hasChildren()) return Horizontal;
  return node.expanded ? Expanded : Collapsed;
}

void AddRows(const std::vector<std::unique_ptr<OutlineNode>>& nodes, int level,
             const std::string& prefix, std::vector<OutlineRow>& rows) {
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    OutlineNode& node = *nodes[i];
    bool last = i + 1 == nodes.size();
    std::string graph = prefix;
    graph += last ? LastBranch : Branch;
    graph += Horizontal;
    graph += Mark(node);
    rows.push_back({&node, level, std::move(graph)});
    if (node.expanded && node.hasChildren()) {
      std::string childPrefix = prefix;
      childPrefix += last ? ' ' : Vertical;
      childPrefix += ' ';
      AddRows(node.children, level + 1, childPrefix, rows);
    }
  }
}

// Compares by address and ignores the expanded flags, so hidden nodes are found too. A node is
// pushed before its subtree is searched and popped if that fails; on success the path is left as
// it stands.
bool FindPath(const std::vector<std::unique_ptr<OutlineNode>>& nodes, const OutlineNode* target,
              std::vector<OutlineNode*>& path) {
  for (const auto& node : nodes) {
    path.push_back(node.get());
    if (node.get() == target || FindPath(node->children, target, path)) return true;
    path.pop_back();
  }
  return false;
}

}  // namespace

// The returned pointer stays valid when more children are added, since the vector moves only the
// owning pointers, not the nodes.
OutlineNode* OutlineNode::addChild(std::string childText) {
  children.push_back(std::make_unique<OutlineNode>(std::move(childText)));
  return children.back().get();
}

std::vector<OutlineRow> VisibleRows(const std::vector<std::unique_ptr<OutlineNode>>& roots) {
  std::vector<OutlineRow> rows;
  AddRows(roots, 0, "", rows);
  return rows;
}

std::vector<OutlineNode*> PathTo(const std::vector<std::unique_ptr<OutlineNode>>& roots,
                                 const OutlineNode* target) {
  std::vector<OutlineNode*> path;
  if (!target || !FindPath(roots, target, path)) path.clear();
  return path;
}

}  // namespace varnel
