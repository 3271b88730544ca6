/*
 * Checks the bytes of an object file and cuts them into words. ReadObjectImage tests the length
 * first, since the later checks read whole words and count on an even size. The check for the
 * chosen form follows, and Reading builds an image only if no fault came back. The conversion
 * functions test nothing themselves, so they must run after these checks.
 */
#include "disasm/object_image.h"

#include "asm/text.h"

namespace varnel::disassembler {

namespace {

using assembler::CodeImageWords;
using assembler::HexWord;

constexpr std::size_t HeaderBytes = 4;

// The word at a byte offset, high byte first.
std::uint16_t WordAt(std::string_view bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[offset]) << 8 |
                                    static_cast<unsigned char>(bytes[offset + 1]));
}

// offset must not exceed the size, or the unsigned subtraction for the reservation wraps.
std::vector<std::uint16_t> WordsFrom(std::string_view bytes, std::size_t offset) {
  std::vector<std::uint16_t> words;
  words.reserve((bytes.size() - offset) / 2);
  for (; offset + 1 < bytes.size(); offset += 2) words.push_back(WordAt(bytes, offset));
  return words;
}

std::optional<ReadFault> LengthFault(std::string_view bytes) {
  if (bytes.size() > MaxObjectBytes) {
    return ReadFault{MaxObjectBytes,
                     "longer than any object file (" + std::to_string(MaxObjectBytes) + " bytes)"};
  }
  if (bytes.size() % 2 != 0) {
    return ReadFault{bytes.size() - 1, "odd length: the last byte is half a word"};
  }
  return std::nullopt;
}

// Entries below codeWords can later index the code directly, and strict descent also rules out
// duplicates. For entries 5, 3, 3 the fault lies at the third; the first has no predecessor to
// compare with.
std::optional<ReadFault> EntryFault(std::string_view bytes, std::size_t codeWords) {
  const std::size_t first = HeaderBytes + 2 * codeWords;
  for (std::size_t offset = first; offset < bytes.size(); offset += 2) {
    const std::uint16_t entry = WordAt(bytes, offset);
    if (entry >= codeWords) {
      return ReadFault{
          offset, "relocation entry $" + HexWord(entry) + " is not the address of a code word"};
    }
    if (offset > first && entry >= WordAt(bytes, offset - 2)) {
      return ReadFault{offset, "relocation entry $" + HexWord(entry) + " does not descend from $" +
                                   HexWord(WordAt(bytes, offset - 2)) +
                                   " (the assembler writes them from the last word down)"};
    }
  }
  return std::nullopt;
}

// The order of the tests matters: the code size at byte 2 is readable only once the header is
// complete, and EntryFault may start behind the code only once the code fits.
std::optional<ReadFault> RelocatableFault(std::string_view bytes) {
  if (bytes.size() < HeaderBytes) {
    return ReadFault{bytes.size(), "the file ends inside the size header (4 bytes)"};
  }
  const std::uint16_t codeWords = WordAt(bytes, 2);
  if (codeWords > CodeImageWords) {
    return ReadFault{2, "code size " + std::to_string(codeWords) +
                            " is more than a program holds (" + std::to_string(CodeImageWords) +
                            " words)"};
  }
  if (bytes.size() < HeaderBytes + 2 * std::size_t{codeWords}) {
    return ReadFault{bytes.size(), "the file ends inside the code (" + std::to_string(codeWords) +
                                       " code words end at byte " +
                                       std::to_string(HeaderBytes + 2 * codeWords) + ")"};
  }
  return EntryFault(bytes, codeWords);
}

std::optional<ReadFault> FixedFault(std::string_view bytes) {
  if (bytes.size() > 2 * CodeImageWords) {
    return ReadFault{2 * CodeImageWords,
                     "more words than a program holds (" + std::to_string(CodeImageWords) + ")"};
  }
  return std::nullopt;
}

ObjectImage RelocatableImage(std::string_view bytes) {
  ObjectImage image;
  image.form = Form::Relocatable;
  const std::uint16_t codeWords = WordAt(bytes, 2);
  // A total of $0012 with a code size of $0010 leaves 2 data words.
  image.dataWords = static_cast<std::uint16_t>(WordAt(bytes, 0) - codeWords);
  std::vector<std::uint16_t> words = WordsFrom(bytes, HeaderBytes);
  // The entries are copied out before resize cuts them off. With two code words and one entry,
  // words holds three: the last becomes the relocation, the first two the code.
  image.relocations.assign(words.begin() + codeWords, words.end());
  words.resize(codeWords);
  image.code = std::move(words);
  return image;
}

bool LooksRelocatable(std::string_view bytes) {
  // The short circuit keeps WordAt from reading sizes out of a file too short for its header.
  return !RelocatableFault(bytes) && WordAt(bytes, 0) >= WordAt(bytes, 2);
}

ObjectReading Reading(std::optional<ReadFault> fault, std::string_view bytes, Form form) {
  if (fault) return {{}, std::move(fault)};
  if (form == Form::Relocatable) return {RelocatableImage(bytes), std::nullopt};
  return {{Form::Fixed, WordsFrom(bytes, 0), 0, {}}, std::nullopt};
}

}  // namespace

ObjectReading ReadObjectImage(std::string_view bytes, FormChoice choice) {
  if (std::optional<ReadFault> fault = LengthFault(bytes)) return {{}, std::move(fault)};
  switch (choice) {
    case FormChoice::Relocatable:
      return Reading(RelocatableFault(bytes), bytes, Form::Relocatable);
    case FormChoice::Fixed:
      return Reading(FixedFault(bytes), bytes, Form::Fixed);
    default:
      // The reason a guessed file fails as relocatable is dropped here; only a fault of the fixed
      // form is reported.
      if (LooksRelocatable(bytes)) return Reading(std::nullopt, bytes, Form::Relocatable);
      return Reading(FixedFault(bytes), bytes, Form::Fixed);
  }
}

}  // namespace varnel::disassembler
