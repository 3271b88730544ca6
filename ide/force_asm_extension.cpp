/*
 * Cuts a name at its extension's dot and appends the new extension.
 */
#include "ide/force_asm_extension.h"

#include "platform/file_names.h"

namespace varnel {

std::string ForceAsmExtension(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  std::size_t dot = name.rfind('.');
  // A dot in a directory does not count: a.b/prog gives a.b/prog.ASM in the base name's case.
  if (dot == std::string::npos || dot <= start) dot = name.size();
  const std::string base = name.substr(start, dot - start);
  return name.substr(0, dot) + ExtensionInCaseOf(base, ".ASM");
}

}  // namespace varnel
