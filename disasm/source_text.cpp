/*
 * Writes an object image as assembler lines in one pass from the first word to the data section.
 * The SourceWriter constructor first works out which words are relocated, how the code splits into
 * statements and which addresses need labels; write then appends line after line to text_. A line
 * runs from beginLine, which notes its start and sets the label, to endLine, which can add the
 * address comment and closes it. write moves the text out, so a writer serves for one call.
 */
#include "disasm/source_text.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "asm/text.h"
#include "disasm/address_labels.h"
#include "disasm/instruction.h"
#include "disasm/statements.h"

namespace varnel::disassembler {

namespace {

using assembler::HexWord;

constexpr std::size_t StatementColumn = 8;
constexpr std::size_t CommentColumn = 40;
constexpr std::size_t WordsPerLine = 8;
// What a line takes on average, to make room for the text at once.
constexpr std::size_t LineBytes = 40;
constexpr std::size_t LineBytesShown = 72;
constexpr std::string_view LineEnd = "\r\n";

std::string Counted(std::size_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

std::string Number(std::uint16_t value) {
  return "$" + HexWord(value);
}

// Each relocation address must lie inside the code, as it indexes the vector directly; EntryFault
// in object_image.cpp refuses others.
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
  // Members are initialised in the order of their declaration: relocated_ feeds statements_, which
  // feeds labels_, so these must stay declared in that order. A relocatable image has origin 0,
  // which makes an index into the code its address.
  SourceWriter(const ObjectImage& image, const SourceOptions& options)
      : image_(image),
        showAddresses_(options.addresses),
        originAssumed_(!options.origin),
        origin_(image.form == Form::Fixed ? options.origin.value_or(AssumedOrigin) : 0),
        relocated_(RelocatedWords(image)),
        statements_(SplitStatements(image.code, relocated_)),
        labels_(statements_, image.code.size(), image.dataWords, RelocatedValues(image)) {}

  std::string write() {
    text_.reserve(statements_.size() * (showAddresses_ ? LineBytesShown : LineBytes));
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
    beginLine(std::nullopt);
    text_.append("ORIGIN ").append(Number(origin_));
    endLine({0, 0}, false);
  }

  // A line: the label when the address has one, else blanks up to the statement.
  void beginLine(std::optional<std::size_t> address) {
    lineStart_ = text_.size();
    if (address && labels_.isLabelled(*address)) {
      text_.append(LabelName(static_cast<std::uint16_t>(*address))).append(":");
    }
    // A label such as "L0010:" takes 6 characters and gets 2 blanks. min keeps the unsigned
    // difference from wrapping if a label ever outgrows the column.
    text_.append(StatementColumn - std::min(StatementColumn, text_.size() - lineStart_), ' ');
  }

  // The words of a line, from the address of the first on, which its comment shows.
  struct Words {
    std::size_t address;
    std::size_t count;
  };

  void endLine(const Words& words, bool shown = true) {
    if (showAddresses_ && shown) {
      const std::size_t width = text_.size() - lineStart_;
      // A statement that reaches column 40 or beyond still gets one blank before its comment.
      text_.append(width < CommentColumn ? CommentColumn - width : 1, ' ');
      text_.append("; ").append(HexWord(static_cast<std::uint16_t>(origin_ + words.address)));
      text_.append(":");
      for (std::size_t i = 0; i < words.count; ++i) {
        text_.append(" ").append(HexWord(image_.code[words.address + i]));
      }
    }
    text_.append(LineEnd);
  }

  // Only marked words become label expressions. An equal value in an unmarked word stays a number,
  // or assembling the text again would add a relocation entry.
  void setValueText(std::string& text, std::size_t index) const {
    const std::uint16_t word = image_.code[index];
    text = relocated_[index] ? labels_.expression(word) : Number(word);
  }

  // values_ has room for three texts, one for each operand that can bring a value word. The span
  // passes on just those set for this statement, so leftovers from an earlier one stay unseen.
  void writeInstruction(const Statement& statement) {
    for (std::size_t i = 1; i < statement.words; ++i) {
      setValueText(values_[i - 1], statement.start + i);
    }
    beginLine(statement.start);
    AppendInstructionText(text_, DecodeCodeWord(image_.code[statement.start]),
                          std::span(values_).first(statement.words - 1));
    endLine({statement.start, statement.words});
  }

  // One DW line of the words from statements_[first] on, up to a label; the next statement.
  std::size_t writeWords(std::size_t first) {
    const std::size_t start = statements_[first].start;
    beginLine(start);
    text_.append("DW ");
    std::size_t next = first;
    // The first word goes out untested, so a label on it does not stop the line. A label on a
    // later word ends it, because beginLine is where labels are written. Ten unlabelled words in a
    // row make lines of 8 and 2.
    do {
      if (next > first) text_.append(", ");
      setValueText(values_[0], statements_[next].start);
      text_.append(values_[0]);
      ++next;
    } while (next < statements_.size() && !statements_[next].instruction &&
             next - first < WordsPerLine && !labels_.isLabelled(statements_[next].start));
    endLine({start, next - first});
    return next;
  }

  // BW lines, one from each label on.
  void writeDataSection() {
    beginLine(std::nullopt);
    text_.append("DATA");
    endLine({0, 0}, false);
    const std::size_t begin = image_.code.size();
    const std::size_t end = begin + image_.dataWords;
    // With data from $0010, 5 words long, and a label at $0012, this gives "BW 2" and then "BW 3"
    // behind "L0012:".
    for (std::size_t from = begin; from < end;) {
      std::size_t to = from + 1;
      while (to < end && !labels_.isLabelled(to)) ++to;
      beginLine(from);
      text_.append("BW ").append(std::to_string(to - from));
      // The count is 0 because the image stores no contents for data words; a larger one would
      // make endLine read past the code.
      endLine({from, 0});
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
  std::array<std::string, 3> values_;  // of the words after a code word
  std::string text_;
  std::size_t lineStart_ = 0;
};

}  // namespace

std::string DisassembleSource(const ObjectImage& image, const SourceOptions& options) {
  return SourceWriter(image, options).write();
}

}  // namespace varnel::disassembler
