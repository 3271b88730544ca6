// The file dialog on a large directory: reading and sorting it, opening the dialog (reading,
// building and drawing it), and a key in its list with the redraw it causes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "platform/directory_listing.h"
#include "ui/controls/file_dialog.h"
#include "ui/controls/file_list.h"
#include "ui/core/draw_context.h"
#include "ui/core/screen.h"

namespace varnel {
namespace {

// Directories of n files (names in no particular order, a tenth of them not matching), made
// once and removed at exit.
class Directories {
 public:
  ~Directories() {
    for (const auto& [n, path] : made_) std::filesystem::remove_all(path);
  }
  const std::string& of(int n) {
    std::string& path = made_[n];
    if (!path.empty()) return path;
    std::string pattern = (std::filesystem::temp_directory_path() / "varnel-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path = pattern + "/";
    std::uint32_t x = 12345;
    for (int i = 0; i < n; ++i) {
      x = x * 1664525u + 1013904223u;
      const std::string name = std::to_string(x % 1000003) + "_" + std::to_string(i) +
                               (i % 10 == 0 ? ".TXT"
                                : i % 3     ? ".asm"
                                            : ".ASM");
      const int fd = open((path + name).c_str(), O_CREAT | O_WRONLY, 0644);
      if (fd >= 0) close(fd);
    }
    for (int i = 0; i < 20; ++i)
      std::filesystem::create_directory(path + "dir" + std::to_string(i));
    return path;
  }

 private:
  std::map<int, std::string> made_;
};

Directories& Made() {
  static Directories directories;
  return directories;
}

void Draw(View& view, Screen& screen) {
  DrawContext dc(&screen, {0, 0}, screen.extent(), nullptr);
  view.draw(dc);
}

void BM_ReadDirectory(benchmark::State& state) {
  const std::string& dir = Made().of(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(DirectoryListing::read(dir, "*.ASM").size());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadDirectory)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 14)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);

// From nothing to the dialog on screen.
void BM_OpenDialog(benchmark::State& state) {
  const std::string& dir = Made().of(static_cast<int>(state.range(0)));
  std::filesystem::current_path(dir);
  Screen screen(49, 19);
  for (auto _ : state) {
    FileDialog dialog("*.ASM", "Open", "~N~ame", FileDialogFlag::Open, 1);
    Draw(dialog, screen);
    benchmark::DoNotOptimize(dialog.fileList()->range());
  }
}
BENCHMARK(BM_OpenDialog)->Arg(10000)->Unit(benchmark::kMillisecond);

// A key in the focused list: the focus moves, the name line and the information pane follow,
// and the dialog is drawn again.
void BM_KeyInList(benchmark::State& state) {
  const std::string& dir = Made().of(10000);
  std::filesystem::current_path(dir);
  Screen screen(49, 19);
  FileDialog dialog("*.ASM", "Open", "~N~ame", FileDialogFlag::Open, 1);
  dialog.setState(State::Selected | State::Focused | State::Active, true);
  dialog.fileList()->select();
  dialog.fileList()->focusItem(dialog.fileList()->range() / 2);
  const KeyCode keys[2][2] = {{Key::Down, Key::Up}, {Key::PageDown, Key::PageUp}};
  int step = 0;
  for (auto _ : state) {
    Event key = Event::keyDown(keys[state.range(0)][++step % 2]);
    dialog.handleEvent(key);
    Draw(dialog, screen);
  }
}
BENCHMARK(BM_KeyInList)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace varnel

BENCHMARK_MAIN();
