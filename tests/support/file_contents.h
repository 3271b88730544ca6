// Whole files as bytes: the files a test starts from, and what a program saved.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace varnel::test {

inline void WriteFile(const std::filesystem::path& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

// Empty when the file cannot be read.
inline std::string ReadFile(const std::filesystem::path& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace varnel::test
