// Editor speed on a text of the full 65,520 characters: load, scroll, search, keystrokes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "ui/core/draw_context.h"
#include "ui/core/screen.h"
#include "ui/editor/edit_window.h"
#include "ui/editor/editor_settings.h"
#include "ui/editor/file_editor.h"
#include "ui/editor/text_buffer.h"
#include "ui/editor/text_file.h"
#include "ui/editor/text_search.h"
#include "ui/testing/harness.h"

namespace varnel {
namespace {

// Assembler-like lines with CR LF, cut to exactly the size limit.
std::string FullText() {
  std::string text;
  for (int i = 0; text.size() < TextBuffer::MaxSize; ++i) {
    const std::string number = std::to_string(i);
    text.append("L").append(number).append(":\tADD TR HF R1, R2, (R3)+ ; line ");
    text.append(number).append("\r\n");
  }
  text.resize(TextBuffer::MaxSize);
  return text;
}

// One line of 65,000 characters, then short lines up to the size limit.
std::string LongLineText() {
  std::string text(65000, 'x');
  while (text.size() < TextBuffer::MaxSize) text.append("\r\nADD");
  text.resize(TextBuffer::MaxSize);
  return text;
}

struct Fixture {
  explicit Fixture(const std::string& text = FullText())
      : screen(80, 25), editor({0, 0, 80, 25}, nullptr, nullptr, nullptr, "") {
    editor.setText(text);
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
    LoadTextFile(file.string(), TextBuffer::MaxSize, text);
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

void BM_Save(benchmark::State& state) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / "varnel_editor_bench_save.asm";
  const std::string text = FullText();
  for (auto _ : state) benchmark::DoNotOptimize(SaveTextFile(file.string(), text, true));
  std::filesystem::remove(file);
  std::filesystem::remove(BackupFileName(file.string()));
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);

void BM_SearchWholeText(benchmark::State& state) {
  const std::string text = FullText();
  for (auto _ : state) benchmark::DoNotOptimize(FindText(text, 0, "no such label", false, true));
}
BENCHMARK(BM_SearchWholeText)->Unit(benchmark::kMicrosecond);

// A character typed at a place, then taken back, each followed by a redraw.
void TypeAndTakeBack(benchmark::State& state, Fixture& f, std::size_t at) {
  f.editor.selectAndCenter(at, at);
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

void BM_KeystrokeAndRedraw(benchmark::State& state) {
  Fixture f;
  TypeAndTakeBack(state, f, TextBuffer::MaxSize / 2);
}
BENCHMARK(BM_KeystrokeAndRedraw)->Unit(benchmark::kMicrosecond);

void BM_KeystrokeAtTheStartAndRedraw(benchmark::State& state) {
  Fixture f;
  TypeAndTakeBack(state, f, 1);
}
BENCHMARK(BM_KeystrokeAtTheStartAndRedraw)->Unit(benchmark::kMicrosecond);

// Typing at the end of a single 65,000-character line.
void BM_KeystrokeAtTheEndOfALongLine(benchmark::State& state) {
  Fixture f(LongLineText());
  TypeAndTakeBack(state, f, 65000);
}
BENCHMARK(BM_KeystrokeAtTheEndOfALongLine)->Unit(benchmark::kMicrosecond);

void BM_KeystrokeInTheMiddleOfALongLine(benchmark::State& state) {
  Fixture f(LongLineText());
  TypeAndTakeBack(state, f, 32500);
}
BENCHMARK(BM_KeystrokeInTheMiddleOfALongLine)->Unit(benchmark::kMicrosecond);

// The worst line for counting columns: 65,000 tabs, typed at in the middle.
void BM_KeystrokeInALineOfTabs(benchmark::State& state) {
  std::string text = LongLineText();
  std::fill_n(text.begin(), 65000, '\t');
  Fixture f(text);
  TypeAndTakeBack(state, f, 32500);
}
BENCHMARK(BM_KeystrokeInALineOfTabs)->Unit(benchmark::kMicrosecond);

// Up and down between the long line's end and the short line below it.
void BM_CursorAcrossALongLineAndRedraw(benchmark::State& state) {
  Fixture f(LongLineText());
  f.editor.selectAndCenter(65000, 65000);
  bool down = true;
  for (auto _ : state) {
    Event key = Event::keyDown(down ? Key::Down : Key::Up);
    f.editor.handleEvent(key);
    f.redraw();
    down = !down;
  }
}
BENCHMARK(BM_CursorAcrossALongLineAndRedraw)->Unit(benchmark::kMicrosecond);

// Replace all without asking: one replacement on every line of the full text.
void BM_ReplaceAll(benchmark::State& state) {
  Fixture f;
  const std::string text = FullText();
  EditorSettings& settings = SharedEditorSettings();
  for (auto _ : state) {
    state.PauseTiming();
    f.editor.setText(text);
    settings.flags = EditorFlags::ReplaceAll | EditorFlags::CaseSensitive;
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

// A key typed at the end of the long line in a window on a running application: the handling,
// the drawing of what changed and the hand-over to the harness's back end.
void BM_KeystrokeInAWindow(benchmark::State& state) {
  Harness h(80, 25);
  auto* window = h.show(std::make_unique<EditWindow>(h.desktop().extent(), ""));
  h.call([&] {
    window->editor()->setText(LongLineText());
    window->editor()->selectAndCenter(65000, 65000);
  });
  h.key(Key::Backspace);
  bool type = true;
  for (auto _ : state) {
    h.key(type ? 'x' : Key::Backspace);
    type = !type;
  }
}
BENCHMARK(BM_KeystrokeInAWindow)->Unit(benchmark::kMicrosecond);

// The same in a window on a running application, where every change is drawn.
void BM_ReplaceAllInAWindow(benchmark::State& state) {
  Harness h(80, 25);
  auto* window = h.show(std::make_unique<EditWindow>(h.desktop().extent(), ""));
  const std::string text = FullText();
  EditorSettings& settings = SharedEditorSettings();
  for (auto _ : state) {
    state.PauseTiming();
    h.call([&] { window->editor()->setText(text); });
    settings.flags = EditorFlags::ReplaceAll | EditorFlags::CaseSensitive;
    settings.findText = "ADD";
    settings.replaceText = "SUB";
    settings.replacing = true;
    state.ResumeTiming();
    h.command(CmdSearchAgain);
  }
}
BENCHMARK(BM_ReplaceAllInAWindow)->Unit(benchmark::kMillisecond);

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
