// Editor speed on a text of the full 65,520 characters: load, scroll, search, keystrokes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "ui/core/draw_context.h"
#include "ui/core/screen.h"
#include "ui/editor/editor_settings.h"
#include "ui/editor/file_editor.h"
#include "ui/editor/text_buffer.h"
#include "ui/editor/text_file.h"
#include "ui/editor/text_search.h"

namespace varnel {
namespace {

// Assembler-like lines with CR LF, cut to exactly the size limit.
std::string FullText() {
  std::string text;
  for (int i = 0; text.size() < TextBuffer::kMaxSize; ++i) {
    const std::string number = std::to_string(i);
    text.append("L").append(number).append(":\tADD TR HF R1, R2, (R3)+ ; line ");
    text.append(number).append("\r\n");
  }
  text.resize(TextBuffer::kMaxSize);
  return text;
}

struct Fixture {
  Fixture() : screen(80, 25), editor({0, 0, 80, 25}, nullptr, nullptr, nullptr, "") {
    editor.setText(FullText());
  }
  void redraw() {
    DrawContext dc(&screen, {0, 0}, screen.extent(), nullptr);
    editor.draw(dc);
  }
  Screen screen;
  FileEditor editor;
};

void BM_Load(benchmark::State& state) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / "varnel_editor_bench.asm";
  std::ofstream(file, std::ios::binary) << FullText();
  std::string text;
  for (auto _ : state) {
    LoadTextFile(file.string(), TextBuffer::kMaxSize, text);
    TextModel model;
    model.setText(text);
    benchmark::DoNotOptimize(model.buffer().lineCount());
  }
  std::filesystem::remove(file);
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

void BM_PageDownAndRedraw(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    Event down = Event::keyDown(Key::PageDown);
    f.editor.handleEvent(down);
    if (f.editor.model().cursor() == f.editor.model().size()) {
      Event home = Event::keyDown(Ctrl(Key::Home));
      f.editor.handleEvent(home);
    }
    f.redraw();
  }
}
BENCHMARK(BM_PageDownAndRedraw)->Unit(benchmark::kMicrosecond);

void BM_SearchWholeText(benchmark::State& state) {
  const std::string text = FullText();
  for (auto _ : state) benchmark::DoNotOptimize(FindText(text, 0, "no such label", false, true));
}
BENCHMARK(BM_SearchWholeText)->Unit(benchmark::kMicrosecond);

// A character typed in the middle of the text, then taken back, each followed by a redraw.
void BM_KeystrokeAndRedraw(benchmark::State& state) {
  Fixture f;
  f.editor.selectAndCenter(TextBuffer::kMaxSize / 2, TextBuffer::kMaxSize / 2);
  Event backspace = Event::keyDown(Key::Backspace);
  f.editor.handleEvent(backspace);  // room for one character
  bool type = true;
  for (auto _ : state) {
    Event key = type ? Event::keyDown('x') : Event::keyDown(Key::Backspace);
    f.editor.handleEvent(key);
    f.redraw();
    type = !type;
  }
}
BENCHMARK(BM_KeystrokeAndRedraw)->Unit(benchmark::kMicrosecond);

// Replace all without asking: one replacement on every line of the full text.
void BM_ReplaceAll(benchmark::State& state) {
  Fixture f;
  const std::string text = FullText();
  EditorSettings& settings = SharedEditorSettings();
  for (auto _ : state) {
    state.PauseTiming();
    f.editor.setText(text);
    settings.flags = EditorFlags::kReplaceAll | EditorFlags::kCaseSensitive;
    settings.findText = "ADD";
    settings.replaceText = "SUB";
    settings.replacing = true;
    state.ResumeTiming();
    Event again = Event::command(CmdSearchAgain);
    f.editor.handleEvent(again);
  }
  state.counters["lines"] = static_cast<double>(f.editor.model().buffer().lineCount());
}
BENCHMARK(BM_ReplaceAll)->Unit(benchmark::kMillisecond);

void BM_CursorDownAndRedraw(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    Event down = Event::keyDown(Key::Down);
    f.editor.handleEvent(down);
    if (f.editor.model().cursorLine() + 1 == f.editor.model().buffer().lineCount()) {
      Event home = Event::keyDown(Ctrl(Key::Home));
      f.editor.handleEvent(home);
    }
    f.redraw();
  }
}
BENCHMARK(BM_CursorDownAndRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace varnel

BENCHMARK_MAIN();
