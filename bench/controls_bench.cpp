// List controls on large data: filling a two-column list box and an outline, and a keystroke
// with its redraw far down the list.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/controls/list_box.h"
#include "ui/controls/outline.h"
#include "ui/core/draw_context.h"
#include "ui/core/screen.h"

namespace varnel {
namespace {

std::vector<std::string> FileNames(int n) {
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i) names.push_back("FILE" + std::to_string(i) + ".ASM");
  return names;
}

// A wide, shallow tree: `n` directories under one root, each with one child.
std::vector<std::unique_ptr<OutlineNode>> Tree(int n) {
  std::vector<std::unique_ptr<OutlineNode>> roots;
  roots.push_back(std::make_unique<OutlineNode>("/"));
  // The second addChild applies to the node returned by the first, so 64 directories make 129
  // nodes, counting the root.
  for (int i = 0; i < n; ++i) roots[0]->addChild("dir" + std::to_string(i))->addChild("sub");
  return roots;
}

void Redraw(View& view, Screen& screen) {
  // Covers the whole screen from its origin and draws the view directly, with no application or
  // event loop in the measurement.
  DrawContext dc(&screen, {0, 0}, screen.extent(), nullptr);
  view.draw(dc);
}

void BM_ListBoxNewList(benchmark::State& state) {
  ListBox list({0, 0, 31, 8}, 2, nullptr);
  const std::vector<std::string> names = FileNames(static_cast<int>(state.range(0)));
  // The same control is refilled each time, so from the second iteration on the call also replaces
  // an earlier list.
  for (auto _ : state) list.newList(names);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ListBoxNewList)->Range(1 << 10, 1 << 16)->Complexity()->Unit(benchmark::kMicrosecond);

void BM_ListBoxKeyAndRedraw(benchmark::State& state) {
  Screen screen(31, 8);
  ListBox list({0, 0, 31, 8}, 2, nullptr);
  list.newList(FileNames(static_cast<int>(state.range(0))));
  // Starting in the middle leaves room to move both ways at each size.
  list.focusItem(list.range() / 2);
  int step = 0;
  for (auto _ : state) {
    // Step 1 sends Down and step 2 sends Up, so the focus swings about its start instead of
    // drifting to the end of the list.
    Event key = Event::keyDown(++step % 2 ? Key::Down : Key::Up);
    list.handleEvent(key);
    Redraw(list, screen);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ListBoxKeyAndRedraw)->Range(1 << 10, 1 << 16)->Complexity();

void BM_OutlineToggleAndRedraw(benchmark::State& state) {
  Screen screen(30, 10);
  Outline outline({0, 0, 30, 10}, nullptr);
  outline.setRoots(Tree(static_cast<int>(state.range(0))));
  outline.focusItem(outline.range() / 2);
  for (auto _ : state) {
    // Asks for the inverse of the node's current flag, so no separate step counter is needed here.
    outline.setExpanded(outline.focusedNode(), !outline.focusedNode()->expanded);
    Redraw(outline, screen);
  }
  state.SetComplexityN(state.range(0));
}
// Runs with 64, 512 and 4096 directories; the fitted size counts directories, not nodes.
BENCHMARK(BM_OutlineToggleAndRedraw)->Range(1 << 6, 1 << 12)->Complexity();

}  // namespace
}  // namespace varnel

BENCHMARK_MAIN();
