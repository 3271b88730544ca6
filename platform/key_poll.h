// A direct poll of the keyboard, bypassing any event queue.
#pragma once

#include <deque>
#include <optional>

namespace varnel {

constexpr int KeyEscape = 27;

struct KeyPoll {
  virtual ~KeyPoll() = default;
  // The waiting key, taken out of the buffer, or nothing when no key waits.
  virtual std::optional<int> pollKey() = 0;
};

struct NoKeys : KeyPoll {
  std::optional<int> pollKey() override { return std::nullopt; }
};

// Delivers one scripted answer per poll, then nothing.
struct ScriptedKeys : KeyPoll {
  std::deque<std::optional<int>> answers;
  int polls = 0;

  std::optional<int> pollKey() override {
    ++polls;
    if (answers.empty()) return std::nullopt;
    const std::optional<int> key = answers.front();
    answers.pop_front();
    return key;
  }
};

}  // namespace varnel
