// What the tools answer to a command line that is wrong or asks for their help or version.
#pragma once

#include <optional>
#include <string_view>

// Beyond the assembler's error codes (0 to 22): a wrong command line.
constexpr int ExitUsage = 64;

struct CommandLineRequest {
  bool parsed = false;  // false: the parser has said on stderr what is wrong
  bool help = false;
  bool version = false;
};

// The exit status once the usage, the help or the version is shown; nothing when the program
// goes on with its work.
std::optional<int> AnswerCommandLine(const CommandLineRequest& request, std::string_view program,
                                     std::string_view usage);
