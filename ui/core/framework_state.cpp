/*
 * Runs the registered resets in order of registration, then enables all commands.
 */
#include "ui/core/framework_state.h"

#include <vector>

#include "ui/core/view.h"

namespace varnel {

namespace {

std::vector<std::function<void()>>& Resets() {
  // Built on first use, so registration works during static initialization too.
  static std::vector<std::function<void()>> resets;
  return resets;
}

}  // namespace

void OnFrameworkReset(std::function<void()> reset) {
  Resets().push_back(std::move(reset));
}

void ResetFrameworkState() {
  // A reset must not register another, as growing the vector would invalidate this loop.
  for (const auto& reset : Resets()) reset();
  View::setEnabledCommands(CommandSet::all());
  View::takeCommandSetChanged();
}

}  // namespace varnel
