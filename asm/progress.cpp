/*
 * Works out whole percentages for progress reports, rounded down: 2 of 3 gives 66.
 */
#include "asm/progress.h"

#include <algorithm>

namespace varnel::assembler {

int Percent(std::int64_t part, std::int64_t whole) {
  if (whole <= 0) return 100;
  return static_cast<int>(std::clamp<std::int64_t>(part * 100 / whole, 0, 100));
}

}  // namespace varnel::assembler
