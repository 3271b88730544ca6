// Seeded random input for the robustness runs: keys from a run's own table, mouse presses,
// moves and releases and wheel turns anywhere on the screen (one cell beyond each edge too),
// commands and, on request, broadcasts.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <random>
#include <vector>

#include "ui/core/commands.h"
#include "ui/core/event.h"
#include "ui/core/keys.h"

namespace varnel::test {

// Moving, selecting and editing keys: every run sends them among its own.
inline constexpr KeyCode EditingKeys[] = {
    Key::Enter,  Key::Escape, Key::Tab,   Shift(Key::Tab),   Key::Backspace,   Key::Delete,
    Key::Insert, Key::Home,   Key::End,   Key::PageUp,       Key::PageDown,    Key::Up,
    Key::Down,   Key::Left,   Key::Right, Shift(Key::Right), Shift(Key::Down), Ctrl(Key::Left)};

// A run's keys: `before`, the editing keys, then `after`.
inline std::vector<KeyCode> AroundEditingKeys(std::initializer_list<KeyCode> before,
                                              std::initializer_list<KeyCode> after) {
  std::vector<KeyCode> keys(before);
  keys.insert(keys.end(), std::begin(EditingKeys), std::end(EditingKeys));
  keys.insert(keys.end(), after);
  return keys;
}

struct RandomInput {
  std::vector<KeyCode> keys;
  std::vector<Command> commands;
  int keyTenths = 4;        // keys make up this many tenths of the events
  bool broadcasts = false;  // the last tenth are broadcasts of commands 50 to 64
};

// One event for a screen of `size`. After the keys the tenths are: a mouse press (any button,
// now and then a double click), a move, a release, a wheel turn, then commands.
inline Event RandomEvent(std::mt19937& rng, Point size, const RandomInput& input) {
  auto pick = [&](std::size_t n) {
    return std::uniform_int_distribution<int>(0, static_cast<int>(n) - 1)(rng);
  };
  const Point where{pick(size.x + 2) - 1, pick(size.y + 2) - 1};
  const int kind = pick(10);
  if (kind < input.keyTenths) return Event::keyDown(input.keys[pick(input.keys.size())]);
  switch (kind - input.keyTenths) {
    case 0:
      return Event::mouseEvent(Ev::MouseDown, where, 1 << pick(3), pick(4) == 0);
    case 1:
      return Event::mouseEvent(Ev::MouseMove, where);
    case 2:
      return Event::mouseEvent(Ev::MouseUp, where);
    case 3:
      return Event::wheel(where, pick(2) ? 1 : -1);
    default:
      if (input.broadcasts && kind == 9)
        return Event::broadcast(static_cast<Command>(50 + pick(15)));
      return Event::command(input.commands[pick(input.commands.size())]);
  }
}

}  // namespace varnel::test
