/*
 * Turns a run's reports into five text fields of a dialog and paces how often they reach the
 * terminal. Each reporting method goes through report, which drops repeats, stores and draws the
 * new text, and calls showReports when a frame is due. ProgressPanel reads the same stored fields,
 * so a full redraw shows what the run last reported.
 */
#include "ide/progress_window.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/cp437.h"
#include "ui/core/palette.h"

namespace varnel {

namespace {

constexpr std::uint8_t ProgressColour = 1;  // the frame's colour
constexpr int NameColumn = 13;
constexpr int BarColumn = 1;
constexpr int MainFileRow = 1;
constexpr int CurrentFileRow = 2;
constexpr int MainBarRow = 3;
constexpr int IncludeBarRow = 4;
constexpr int MemoryRow = 5;
constexpr std::size_t LargestField = 99999;

}  // namespace

std::string ProgressBar(int percent) {
  // The clamp keeps both lengths from going negative. The division rounds down: 50 percent fills
  // 27 of the 55 cells, and 99 percent still leaves one light.
  const int filled = std::clamp(percent, 0, 100) * ProgressWindow::BarWidth / 100;
  std::string bar(filled, '\xB1');
  bar.append(ProgressWindow::BarWidth - filled, '\xB0');
  return bar;
}

std::string DecimalField(std::size_t value) {
  // The cap guarantees at most five digits; with six, the unsigned subtraction below would wrap
  // around.
  const std::string digits = std::to_string(std::min(value, LargestField));
  return std::string(5 - digits.size(), ' ') + digits;
}

std::string FileNameField(std::string_view fullName, int width) {
  std::string field = Utf8ToCp437(fullName);
  // Resized after the conversion, when one byte is one cell; cutting the UTF-8 name could split a
  // character.
  field.resize(static_cast<std::size_t>(width), ' ');
  return field;
}

// The window's inside: the three texts and the fields over them.
class ProgressPanel : public View {
 public:
  explicit ProgressPanel(const ProgressWindow& window)
      : View(Rect(1, 1, ProgressWindow::Width - 1, ProgressWindow::Height - 1)), window_(window) {}

  void draw(DrawContext& dc) override {
    dc.fill(extent(), ' ', mapColor(ProgressColour));
    const std::uint8_t textColour = mapColor(DialogColor::StaticText);
    dc.text(1, MainFileRow - 1, "HauptDatei:", textColour);
    dc.text(1, CurrentFileRow - 1, "akt. Datei:", textColour);
    dc.text(1, MemoryRow - 1, "Memory    :       Kb", textColour);
    const std::uint8_t fieldColour = mapColor(ProgressColour);
    for (int i = 0; i < ProgressWindow::FieldCount; ++i) {
      const auto& f = window_.field(static_cast<ProgressWindow::FieldIndex>(i));
      // Field positions count from the window's corner, but the panel starts at (1, 1) inside it:
      // column 13 is the panel's column 12.
      dc.text(f.column - 1, f.row - 1, f.text, fieldColour);
    }
  }

 private:
  const ProgressWindow& window_;
};

ProgressWindow::ProgressWindow(std::function<Clock::time_point()> now)
    : Dialog(Rect(0, 0, Width, Height), "Assembliere"), now_(std::move(now)) {
  options |= Option::Centered;
  flags = 0;
  fields_[MainName] = {NameColumn, MainFileRow, {}, {}};
  fields_[CurrentName] = {NameColumn, CurrentFileRow, {}, {}};
  fields_[MainBar] = {BarColumn, MainBarRow, {}, {}};
  fields_[IncludeBar] = {BarColumn, IncludeBarRow, {}, {}};
  fields_[Memory] = {NameColumn, MemoryRow, {}, {}};
  insert(std::make_unique<ProgressPanel>(*this));
}

template <class MakeText>
void ProgressWindow::report(FieldIndex index, std::string_view reported, MakeText makeText) {
  Field& f = fields_[index];
  // An empty text marks a field without a report; otherwise a first report of an empty name would
  // pass for a repeat.
  if (!f.text.empty() && f.reported == reported) return;
  f.reported = reported;
  std::string text = makeText();
  // Different values can give the same bar: 0 and 1 percent both fill no cell.
  if (text == f.text) return;  // the same cells
  f.text = std::move(text);
  drawContext().text(f.column, f.row, f.text, mapColor(ProgressColour));
  unshown_ = true;
  if (now_() - lastFrame_ >= FrameInterval) showReports();
}

void ProgressWindow::showReports() {
  if (!unshown_) return;
  unshown_ = false;
  flush();
  // Read again after the flush, so that the time a slow terminal takes does not count towards the
  // next interval.
  lastFrame_ = now_();
}

void ProgressWindow::mainFile(std::string_view fullName) {
  report(MainName, fullName, [&] { return FileNameField(fullName, NameWidth); });
}

void ProgressWindow::currentFile(std::string_view fullName) {
  report(CurrentName, fullName, [&] { return FileNameField(fullName, NameWidth); });
}

void ProgressWindow::mainProgress(assembler::ProgressPhase phase, int percent) {
  if (phase != phase_) {
    // The phases share MainBar, so the next report would overwrite a bar still waiting for its
    // frame.
    showReports();  // the end of the phase before
    phase_ = phase;
  }
  report(MainBar, std::to_string(percent), [&] { return ProgressBar(percent); });
}

void ProgressWindow::includeProgress(int percent) {
  report(IncludeBar, std::to_string(percent), [&] { return ProgressBar(percent); });
}

void ProgressWindow::includeEnded() {
  // "ended" can equal no percentage, so neither this report nor the next file's first one is taken
  // for a repeat.
  report(IncludeBar, "ended", [] { return std::string(BarWidth, ' '); });
}

void ProgressWindow::freeMemory(std::size_t kibibytes) {
  report(Memory, std::to_string(kibibytes), [&] { return DecimalField(kibibytes); });
}

}  // namespace varnel
