/*
 * Builds the outline nodes for a directory path and its subdirectories. Each call makes a whole
 * new tree and hands it to the outline, and every node is a DirectoryNode, which focusedDirectory
 * relies on for its cast.
 */
#include "ui/controls/directory_tree.h"

#include <memory>

#include "platform/directory_listing.h"
#include "platform/path_parts.h"
#include "ui/controls/file_list.h"

namespace varnel {

namespace {

constexpr const char* Root = "/";

DirectoryNode* AddChild(OutlineNode& parent, std::string text, std::string path) {
  parent.children.push_back(std::make_unique<DirectoryNode>(std::move(text), std::move(path)));
  // The node lives on the heap, so this pointer stays good while its parent's list grows and while
  // the finished tree is moved into the outline.
  return static_cast<DirectoryNode*>(parent.children.back().get());
}

}  // namespace

DirectoryTree::DirectoryTree(const Rect& bounds, ScrollBar* scrollBar, std::string drivesText)
    : Outline(bounds, scrollBar), drivesText_(std::move(drivesText)) {}

void DirectoryTree::showDrives() {
  auto drives = std::make_unique<DirectoryNode>(drivesText_, std::string());
  AddChild(*drives, Root, Root);
  std::vector<std::unique_ptr<OutlineNode>> roots;
  roots.push_back(std::move(drives));
  setRoots(std::move(roots));
}

bool DirectoryTree::showDirectory(const std::string& path, std::size_t reserve) {
  auto drives = std::make_unique<DirectoryNode>(drivesText_, std::string());
  DirectoryNode* node = AddChild(*drives, Root, Root);
  std::string walked;
  // For "/usr/lib" this adds "/usr" and then "/usr/lib" below the root, leaving node at the
  // deepest entry. The root path has no components, so node stays at the root.
  for (const std::string& part : PathComponents(path)) {
    walked += "/" + part;
    node = AddChild(*node, DisplayName(part), walked);
  }
  const DirectoryListing listing = DirectoryListing::read(node->path, "", reserve);
  // Gives "/" for the root, so its entries do not begin with "//".
  const std::string prefix = WithTrailingSlash(node->path);
  for (const DirectoryEntry& entry : listing.entries())
    if (entry.isDirectory && entry.name != "..")
      AddChild(*node, DisplayName(entry.name), prefix + entry.name);
  std::vector<std::unique_ptr<OutlineNode>> roots;
  roots.push_back(std::move(drives));
  setRoots(std::move(roots));
  // Comes after setRoots, since the node has to be in the outline before it can get the focus.
  focusNode(node);
  return !listing.truncated();
}

const DirectoryNode* DirectoryTree::focusedDirectory() const {
  return static_cast<const DirectoryNode*>(focusedNode());
}

}  // namespace varnel
