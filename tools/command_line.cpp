/*
 * Ends a tool early when its command line calls for it. A parse failure wins over help, and help
 * over the version, so at most one answer is printed.
 */
#include "tools/command_line.h"

#include <iostream>

std::optional<int> AnswerCommandLine(const CommandLineRequest& request, std::string_view program,
                                     std::string_view usage) {
  if (!request.parsed) {
    std::cerr << usage;
    return ExitUsage;
  }
  if (request.help) {
    std::cout << usage;
    return 0;
  }
  if (request.version) {
    std::cout << program << " " << VARNEL_VERSION << "\n";
    return 0;
  }
  return std::nullopt;
}
