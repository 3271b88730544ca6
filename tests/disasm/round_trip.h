// Sources through the assembler, object files through the disassembler, for the disassembler's
// tests.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "asm/assemble.h"
#include "asm/text.h"
#include "disasm/object_image.h"
#include "disasm/source_text.h"
#include "platform/key_poll.h"
#include "tests/support/scratch_directory.h"

namespace varnel::test {

using namespace varnel::disassembler;
using assembler::HexWord;

// The object file the assembler makes of the files (PROG.ASM the main one) in a fresh directory
// that is also the current one; a failure when the run reports an error.
inline std::string ObjectOf(const std::map<std::string, std::string>& files) {
  ScratchDirectory directory;
  CurrentDirectory here(directory.path());
  for (const auto& [name, text] : files) directory.file(name, text);
  varnel::NoKeys keys;
  assembler::NullProgress progress;
  const assembler::AsmOutcome outcome = assembler::Assemble({"PROG.ASM", false}, progress, keys);
  EXPECT_EQ(outcome.ErrorCode, 0) << outcome.Line << ":" << outcome.Column << " " << outcome.Detail
                                  << " in\n"
                                  << files.begin()->second;
  return directory.read("PROG.OBJ");
}

inline std::string ObjectOf(const std::string& source) {
  return ObjectOf({{"PROG.ASM", source}});
}

// The source the disassembler writes of the object file; a failure when it refuses the file.
inline std::string SourceOf(const std::string& object, FormChoice form = FormChoice::Guess,
                            const SourceOptions& options = {}) {
  const ObjectReading reading = ReadObjectImage(object, form);
  EXPECT_FALSE(reading.fault) << reading.fault->offset << ": " << reading.fault->reason;
  return reading.fault ? std::string() : DisassembleSource(reading.image, options);
}

// The object file as text of its bytes, high byte first: "0003 0003 09A0".
inline std::string ObjectWordsText(const std::string& object) {
  std::string text;
  for (std::size_t i = 0; i + 1 < object.size(); i += 2) {
    if (!text.empty()) text += ' ';
    text += HexWord(static_cast<std::uint16_t>(static_cast<unsigned char>(object[i]) << 8 |
                                               static_cast<unsigned char>(object[i + 1])));
  }
  return text;
}

// The words as the bytes of an object file, high byte first.
inline std::string ObjectBytes(std::initializer_list<std::uint16_t> words) {
  std::string bytes;
  for (std::uint16_t word : words) {
    bytes += static_cast<char>(word >> 8);
    bytes += static_cast<char>(word & 0xFF);
  }
  return bytes;
}

}  // namespace varnel::test
