// Where a run reports its progress, and the texts it writes there.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

constexpr int ProgressColour = 1;  // palette entry of every progress text
constexpr int ProgressBarWidth = 55;

struct ProgressSink {
  virtual ~ProgressSink() = default;
  // Writes text at a 0-based column and row (row 0, column 0: the frame) in a palette entry.
  virtual void WriteText(int column, int row, std::string_view text, int colour) = 0;
  // False when nothing written is shown: the run then spares itself the rhythmic texts.
  virtual bool Shown() const { return true; }
};

struct NullProgress : ProgressSink {
  void WriteText(int, int, std::string_view, int) override {}
  bool Shown() const override { return false; }
};

// part * 100 / whole, kept within 0 to 100; 100 when whole is not positive.
int Percent(std::int64_t part, std::int64_t whole);

// 55 cells: percent * 55 / 100 medium shades (177), the rest light shades (176).
std::string ProgressBar(int percent);

// The value in decimal in 5 characters, right-aligned with blanks.
std::string DecimalField(std::uint16_t value);
