#include "asm/progress.h"

#include <algorithm>

int Percent(std::int64_t part, std::int64_t whole) {
  if (whole <= 0) return 100;
  return static_cast<int>(std::clamp<std::int64_t>(part * 100 / whole, 0, 100));
}

std::string ProgressBar(int percent) {
  const int filled = std::clamp(percent, 0, 100) * ProgressBarWidth / 100;
  std::string bar(filled, '\xB1');
  bar.append(ProgressBarWidth - filled, '\xB0');
  return bar;
}

std::string DecimalField(std::uint16_t value) {
  std::string digits = std::to_string(value);
  return std::string(5 - digits.size(), ' ') + digits;
}
