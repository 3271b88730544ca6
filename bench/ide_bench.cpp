// A full redraw of an 80 x 25 editor window of assembler source, coloured and plain, and a
// paste of 60,000 characters from the terminal's bytes to the editor's text.
#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <string>

#include "ide/asm_colouring.h"
#include "platform/cp437.h"
#include "ui/core/draw_context.h"
#include "ui/core/group.h"
#include "ui/core/screen.h"
#include "ui/core/window.h"
#include "ui/editor/editor.h"
#include "ui/terminal/key_decoder.h"

namespace varnel {
namespace {

// The top of the view tree: the screen and the application palette.
class Root : public Group {
 public:
  Root() : Group({0, 0, 80, 25}), screen_(80, 25) {}
  Screen* screen() const override { return &screen_; }
  Palette palette() const override { return ApplicationPalette(); }

 private:
  mutable Screen screen_;
};

// Lines with every token class: labels, instructions, conditions, numbers, strings, comments.
std::string Source() {
  std::string text;
  for (int i = 0; i < 400; ++i) {
    const std::string n = std::to_string(i);
    text += "L" + n + ":\tADD EQ #" + n + ", $1F" + n + ", (R3)\t; Kommentar " + n + "\r\n";
    text += ".W" + n + ":\tDB \"Text, " + n + "\", 13, 10\t\t; mit Zeichen\r\n";
    text += "\tKOPIERE %1, #%2, .W" + n + "\r\n";
  }
  return text;
}

struct Fixture {
  Fixture() {
    auto window = std::make_unique<Window>(Rect(0, 0, 80, 25), "DEMO.ASM");
    editor =
        window->insert(std::make_unique<Editor>(Rect(1, 1, 79, 24), nullptr, nullptr, nullptr));
    root.insert(std::move(window));
    editor->setText(Source());
  }
  void redraw() {
    DrawContext dc = editor->drawContext();
    editor->draw(dc);
  }
  Root root;
  Editor* editor = nullptr;
};

void Redraw(benchmark::State& state, bool coloured) {
  Fixture f;
  f.editor->setColourer(coloured ? ColourerForFile("DEMO.ASM") : nullptr);
  int line = 0;
  for (auto _ : state) {
    f.editor->scrollTo(0, line);
    line = (line + 23) % 1000;
    f.redraw();
  }
}

void BM_RedrawPlain(benchmark::State& state) {
  Redraw(state, false);
}
BENCHMARK(BM_RedrawPlain)->Unit(benchmark::kMicrosecond);

void BM_RedrawColoured(benchmark::State& state) {
  Redraw(state, true);
}
BENCHMARK(BM_RedrawColoured)->Unit(benchmark::kMicrosecond);

// The bytes of a bracketed paste decoded into a paste event and inserted into an empty editor.
void BM_Paste60000(benchmark::State& state) {
  Fixture f;
  std::string text;
  for (int i = 0; text.size() < 60000; ++i)
    text += "L" + std::to_string(i) +
            ":\tADD #1, Gr\x81\xE1"
            "e, =\r\n";
  text.resize(60000);
  const std::string bytes = "\x1B[200~" + Cp437ToUtf8(text) + "\x1B[201~";
  for (auto _ : state) {
    state.PauseTiming();
    f.editor->setText("");
    std::deque<int> input(bytes.begin() + 1, bytes.end());
    for (int& code : input) code = static_cast<unsigned char>(code);
    KeyDecoder decoder(
        [&input] {
          if (input.empty()) return NoInput;
          const int code = input.front();
          input.pop_front();
          return code;
        },
        [](int) { return std::string(); });
    state.ResumeTiming();
    decoder.decode(27);
    Event paste = Event::pasted(*decoder.takePaste());
    f.editor->handleEvent(paste);
  }
  state.counters["characters"] = static_cast<double>(f.editor->model().size());
}
BENCHMARK(BM_Paste60000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varnel

BENCHMARK_MAIN();
