#include "disasm/source_text.h"

#include <string_view>
#include <vector>

#include "asm/text.h"
#include "disasm/address_labels.h"
#include "disasm/instruction.h"
#include "disasm/statements.h"

namespace varnel::disassembler {

namespace {

using assembler::HexWord;
using assembler::PadRight;

constexpr std::size_t StatementColumn = 8;
constexpr std::size_t CommentColumn = 40;
constexpr std::size_t WordsPerLine = 8;
constexpr std::string_view LineEnd = "\r\n";

std::string Counted(std::size_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

std::string Number(std::uint16_t value) {
  return "$" + HexWord(value);
}

std::vector<bool> RelocatedWords(const ObjectImage& image) {
  std::vector<bool> relocated(image.code.size(), false);
  for (std::uint16_t address : image.relocations) relocated[address] = true;
  return relocated;
}

std::vector<std::uint16_t> RelocatedValues(const ObjectImage& image) {
  std::vector<std::uint16_t> values;
  values.reserve(image.relocations.size());
  for (std::uint16_t address : image.relocations) values.push_back(image.code[address]);
  return values;
}

class SourceWriter {
 public:
  SourceWriter(const ObjectImage& image, const SourceOptions& options)
      : image_(image),
        showAddresses_(options.addresses),
        originAssumed_(!options.origin),
        origin_(image.form == Form::Fixed ? options.origin.value_or(AssumedOrigin) : 0),
        relocated_(RelocatedWords(image)),
        statements_(SplitStatements(image.code, relocated_)),
        labels_(statements_, image.code.size(), image.dataWords, RelocatedValues(image)) {}

  std::string write() {
    if (image_.form == Form::Fixed) {
      fixedHeader();
    } else {
      comment("Relocatable object file: " + Counted(image_.code.size(), "code word", "code words") +
              ", " + Counted(image_.dataWords, "data word", "data words") + ", " +
              Counted(image_.relocations.size(), "relocation entry", "relocation entries") + ".");
    }
    for (std::size_t next = 0; next < statements_.size();) {
      if (statements_[next].instruction) {
        writeInstruction(statements_[next++]);
      } else {
        next = writeWords(next);
      }
    }
    if (image_.dataWords > 0) writeDataSection();
    return std::move(text_);
  }

 private:
  void comment(std::string_view comment) { text_.append("; ").append(comment).append(LineEnd); }

  void fixedHeader() {
    comment("Fixed-origin object file: " + Counted(image_.code.size(), "code word", "code words") +
            ".");
    if (originAssumed_) {
      comment("The file does not hold its origin: " + Number(origin_) +
              " is assumed (--origin gives it).");
    }
    line("", "ORIGIN " + Number(origin_), nullptr);
  }

  // A line at the address of the first of its words, which its comment shows.
  struct Words {
    std::size_t address;
    std::size_t count;
  };

  void line(std::string_view label, std::string_view statement, const Words* words) {
    const std::size_t begin = text_.size();
    text_.append(PadRight(label, StatementColumn)).append(statement);
    if (showAddresses_ && words) {
      const std::size_t width = text_.size() - begin;
      text_.append(width < CommentColumn ? CommentColumn - width : 1, ' ');
      text_.append("; ").append(HexWord(static_cast<std::uint16_t>(origin_ + words->address)));
      text_.append(":");
      for (std::size_t i = 0; i < words->count; ++i) {
        text_.append(" ").append(HexWord(image_.code[words->address + i]));
      }
    }
    text_.append(LineEnd);
  }

  std::string labelField(std::size_t address) const {
    return labels_.isLabelled(address) ? LabelName(static_cast<std::uint16_t>(address)) + ":"
                                       : std::string();
  }

  std::string valueText(std::size_t index) const {
    const std::uint16_t word = image_.code[index];
    return relocated_[index] ? labels_.expression(word) : Number(word);
  }

  void writeInstruction(const Statement& statement) {
    std::vector<std::string> values;
    for (std::size_t i = 1; i < statement.words; ++i)
      values.push_back(valueText(statement.start + i));
    const Words words{statement.start, statement.words};
    line(labelField(statement.start),
         InstructionText(DecodeCodeWord(image_.code[statement.start]), values), &words);
  }

  // One DW line of the words from statements_[first] on, up to a label; the next statement.
  std::size_t writeWords(std::size_t first) {
    const std::size_t start = statements_[first].start;
    std::string statement = "DW ";
    std::size_t next = first;
    do {
      if (next > first) statement.append(", ");
      statement.append(valueText(statements_[next].start));
      ++next;
    } while (next < statements_.size() && !statements_[next].instruction &&
             next - first < WordsPerLine && !labels_.isLabelled(statements_[next].start));
    const Words words{start, next - first};
    line(labelField(start), statement, &words);
    return next;
  }

  // BW lines, one from each label on.
  void writeDataSection() {
    line("", "DATA", nullptr);
    const std::size_t begin = image_.code.size();
    const std::size_t end = begin + image_.dataWords;
    for (std::size_t from = begin; from < end;) {
      std::size_t to = from + 1;
      while (to < end && !labels_.isLabelled(to)) ++to;
      const Words words{from, 0};
      line(labelField(from), "BW " + std::to_string(to - from), &words);
      from = to;
    }
  }

  const ObjectImage& image_;
  bool showAddresses_;
  bool originAssumed_;
  std::uint16_t origin_;
  std::vector<bool> relocated_;
  std::vector<Statement> statements_;
  AddressLabels labels_;
  std::string text_;
};

}  // namespace

std::string DisassembleSource(const ObjectImage& image, const SourceOptions& options) {
  return SourceWriter(image, options).write();
}

}  // namespace varnel::disassembler
