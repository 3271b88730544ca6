// The environment's own commands; all others are the framework's standard ones.
#pragma once

#include "ui/core/commands.h"

namespace varnel {

constexpr Command CmdShowClipboard = 102;
constexpr Command CmdAssemble = 201;
constexpr Command CmdAssembleListing = 202;

}  // namespace varnel
