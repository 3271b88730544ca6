/*
 * Recognises assembler sources by the end of their name and gives other names that ending.
 */
#include "ide/asm_file_names.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "platform/file_names.h"

namespace varnel {

bool IsAsmSourceName(const std::string& fileName) {
  static constexpr std::string_view extension = ".ASM";
  // Keeps the iterator below from starting before the name.
  if (fileName.size() < extension.size()) return false;
  return std::equal(
      extension.begin(), extension.end(), fileName.end() - extension.size(),
      [](char a, char b) { return a == std::toupper(static_cast<unsigned char>(b)); });
}

std::string ForceAsmExtension(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  std::size_t dot = name.rfind('.');
  // In "a.b/prog" the last dot (1) lies before start (4), and in ".prog" both are 0, so the whole
  // name is kept and extended.
  if (dot == std::string::npos || dot <= start) dot = name.size();
  const std::string base = name.substr(start, dot - start);
  return name.substr(0, dot) + ExtensionInCaseOf(base, ".ASM");
}

}  // namespace varnel
