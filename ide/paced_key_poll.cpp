/*
 * Thins out key polls by two gates: three of four asks return without reading the clock, and a
 * clock read before nextPoll_ returns without polling.
 */
#include "ide/paced_key_poll.h"

#include <utility>

namespace varnel {

PacedKeyPoll::PacedKeyPoll(KeyPoll& keys, std::function<Clock::time_point()> now)
    : keys_(keys), now_(std::move(now)) {}

std::optional<int> PacedKeyPoll::pollKey() {
  if (asksBeforeClock_ > 0) {
    --asksBeforeClock_;
    return std::nullopt;
  }
  asksBeforeClock_ = AsksPerClockRead - 1;
  const Clock::time_point now = now_();
  if (now < nextPoll_) return std::nullopt;
  nextPoll_ = now + Interval;
  return keys_.pollKey();
}

}  // namespace varnel
