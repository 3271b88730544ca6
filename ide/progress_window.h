// The window "Assembliere" that shows a run's progress: main file, file being read, the bars of
// the main file (lines, fixups, listing) and of the included file, and the free memory. The run
// reports into it while the event loop is paused. Each report is drawn at once; it reaches the
// terminal with the next frame, and frames come at most FrameInterval apart, except that the
// last report of a phase is shown before the next phase begins.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "asm/progress.h"
#include "ui/controls/dialog.h"

namespace varnel {

class ProgressWindow : public Dialog, public assembler::ProgressSink {
 public:
  static constexpr int Width = 60;
  static constexpr int Height = 8;
  static constexpr int NameWidth = 45;
  static constexpr int BarWidth = 55;
  using Clock = std::chrono::steady_clock;
  // About as often as a display shows a new picture.
  static constexpr auto FrameInterval = std::chrono::microseconds(1000000 / 60);

  // Centred in both directions when inserted; `now` is the clock frames are paced by.
  explicit ProgressWindow(std::function<Clock::time_point()> now = Clock::now);

  void mainFile(std::string_view fullName) override;
  void currentFile(std::string_view fullName) override;
  void mainProgress(assembler::ProgressPhase phase, int percent) override;
  void includeProgress(int percent) override;
  void includeEnded() override;
  void freeMemory(std::size_t kibibytes) override;
  // Only while the window is on a screen.
  bool shown() const override { return exposed(); }
  // Puts what was reported but is not on the terminal yet there (before the window goes).
  void showReports();

  struct Field {
    int column = 0;
    int row = 0;
    std::string text;
    std::string reported;  // what the run last said, before it became the text
  };
  enum FieldIndex { MainName, CurrentName, MainBar, IncludeBar, Memory, FieldCount };
  // What the run has reported so far, drawn again whenever the window is.
  const Field& field(FieldIndex index) const { return fields_[index]; }

 private:
  // Keeps the field's text for later redraws and draws it; the frame follows when one is due.
  // A report that repeats the last one changes nothing and costs nothing.
  template <class MakeText>
  void report(FieldIndex index, std::string_view reported, MakeText makeText);

  Field fields_[FieldCount];
  std::function<Clock::time_point()> now_;
  Clock::time_point lastFrame_{};
  bool unshown_ = false;  // a report is drawn but not presented
  assembler::ProgressPhase phase_ = assembler::ProgressPhase::Lines;
};

// BarWidth cells: percent * BarWidth / 100 medium shades (177), the rest light shades (176).
std::string ProgressBar(int percent);

// The value in decimal, right-aligned in 5 columns (99999 at most).
std::string DecimalField(std::size_t value);

// A host file name as code page 437 text of exactly `width` cells: cut, or padded with blanks.
std::string FileNameField(std::string_view fullName, int width);

}  // namespace varnel
