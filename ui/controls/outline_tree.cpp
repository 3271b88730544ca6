/*
 * Flattens a forest of nodes into the visible rows of an outline and finds the chain of nodes
 * leading to a given one. Both are depth-first walks: AddRows hands each level the tree lines of
 * its ancestors as a prefix, while FindPath keeps the current chain as a stack. The rows and paths
 * hold plain pointers into the tree, so they are valid only while those nodes exist.
 */
#include "ui/controls/outline_tree.h"

namespace varnel {

namespace {

constexpr char kVertical = '\xB3';
constexpr char kBranch = '\xC3';
constexpr char kLastBranch = '\xC0';
constexpr char kHorizontal = '\xC4';
constexpr char kExpanded = '\xC2';
constexpr char kCollapsed = '+';

char Mark(const OutlineNode& node) {
  if (!node.hasChildren()) return kHorizontal;
  return node.expanded ? kExpanded : kCollapsed;
}

// Appends each node before its children. Example: a first root that is expanded and has a later
// sibling gets "├─┬" and passes "│ " down, so its only, childless child gets "│ └──". A graph is
// thus 2 * level + 3 characters long.
void AddRows(const std::vector<std::unique_ptr<OutlineNode>>& nodes, int level,
             const std::string& prefix, std::vector<OutlineRow>& rows) {
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    OutlineNode& node = *nodes[i];
    bool last = i + 1 == nodes.size();
    std::string graph = prefix;
    graph += last ? kLastBranch : kBranch;
    graph += kHorizontal;
    graph += Mark(node);
    rows.push_back({&node, level, std::move(graph)});
    // The children of a collapsed node are skipped but keep their own expanded flags, so opening
    // it again restores the earlier shape below it.
    if (node.expanded && node.hasChildren()) {
      std::string childPrefix = prefix;
      childPrefix += last ? ' ' : kVertical;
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
