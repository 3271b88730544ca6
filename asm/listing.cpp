#include "asm/listing.h"

#include "asm/assemble.h"
#include "asm/code_image.h"
#include "asm/lists.h"
#include "asm/text.h"

namespace {

constexpr std::size_t CellsPerLine = 4;
constexpr std::size_t CellWidth = 5;
constexpr std::int64_t ProgressAddressRhythm = 200;
const std::string BlankCell(CellWidth, ' ');
const std::string ContinuationPrefix = "    :";
const std::string Placeholder = "XXXX ";

std::string Cell(AsmState& s, std::size_t word) {
  if (word >= s.LineWordCount) return BlankCell;
  const auto address = static_cast<std::uint16_t>(s.LocationCounter + word);
  const std::uint16_t value = s.LineWords[word];
  if (value == 0 && FindFixup(s, address)) return Placeholder;
  return HexWord(value) + " ";
}

// The cell text of a fixed-up word in the finished listing.
std::string FinalCell(AsmState& s, const FixupRecord& fixup, std::uint16_t address) {
  const std::uint16_t value = FitsCodeImage(s, address, 1) ? s.CodeImage[CodeIndex(s, address)] : 0;
  return HexWord(value) + (fixup.Relocatable && s.Origin == 0 ? "_" : " ");
}

std::string ReadChars(varnel::BufferedFile& stream, std::size_t n) {
  std::string text;
  for (std::size_t i = 0; i < n; ++i) {
    const int byte = stream.ReadByte();
    if (byte < 0) break;
    text.push_back(static_cast<char>(byte));
  }
  return text;
}

void SkipRestOfLine(varnel::BufferedFile& stream) {
  for (int byte = stream.ReadByte(); byte >= 0 && byte != '\n'; byte = stream.ReadByte()) {
  }
}

void ShowPatchProgress(AsmState& s, ProgressSink& progress, std::int64_t address,
                       std::int64_t top) {
  if (address % ProgressAddressRhythm != 0 || top == s.Origin) return;
  progress.WriteText(ProgressBarColumn, MainBarRow,
                     ProgressBar(Percent(address - s.Origin - 1, top - s.Origin)), ProgressColour);
}

// Overwrites the cells of one listing line whose words were computed again.
void PatchCells(AsmState& s, ProgressSink& progress, std::int64_t& address, std::int64_t top) {
  varnel::BufferedFile& stream = s.ListStream;
  for (std::size_t cell = 0; cell < CellsPerLine && !stream.Failed(); ++cell) {
    const std::string text = ReadChars(stream, CellWidth);
    if (text.size() < CellWidth || text == BlankCell) continue;
    const auto target = static_cast<std::uint16_t>(address);
    if (const FixupRecord* fixup = FindFixup(s, target)) {
      stream.Seek(stream.Position() - static_cast<std::int64_t>(CellWidth));
      stream.Write(FinalCell(s, *fixup, target));
    }
    ++address;
    ShowPatchProgress(s, progress, address, top);
  }
}

// Walks the listing lines in address order; ends when the address passes the highest target
// or the file ends, also when a line start matches no address.
void PatchPass(AsmState& s, ProgressSink& progress) {
  varnel::BufferedFile& stream = s.ListStream;
  const std::int64_t top = s.FixupList.Head()->Target;
  std::int64_t address = s.Origin;
  while (!stream.Failed() && address <= top) {
    const std::string start = ReadChars(stream, CellWidth);
    while (!stream.Failed() && address <= top &&
           start != HexWord(static_cast<std::uint16_t>(address)) + ":" &&
           start != ContinuationPrefix) {
      ++address;
    }
    if (stream.Failed() || address > top) break;
    PatchCells(s, progress, address, top);
    SkipRestOfLine(stream);
  }
}

void WriteSymbolTable(AsmState& s) {
  varnel::BufferedFile& stream = s.ListStream;
  stream.Write("\r\n" + std::string(78, '-') + "\r\n\r\n");
  std::size_t entries = 0;
  for (const LabelRecord* label : SortLabels(s)) {
    if (!label->IsAddress || label->Name.find('.') != std::string::npos) continue;
    stream.Write(PadRight(label->Name, MaxName) + "=" + HexWord(label->Value) + "  ");
    if (++entries % 2 == 0) stream.Write("\r\n");
  }
}

}  // namespace

void ListCurrentLine(AsmState& s) {
  const std::size_t lines = s.LineWordCount == 0 ? 1 : (s.LineWordCount - 1) / CellsPerLine + 1;
  for (std::size_t i = 0; i < lines; ++i) {
    std::string& line = s.ListLine;
    line = i == 0 ? HexWord(s.LocationCounter) + ":" : ContinuationPrefix;
    for (std::size_t j = 0; j < CellsPerLine; ++j) line += Cell(s, CellsPerLine * i + j);
    line += "|";
    line += i == 0 ? s.CurrentLine : "\r\n";
    CutText(line);
    if (s.ListLevel >= 0) s.ListStream.Write(line);
  }
}

void FinishListing(AsmState& s, ProgressSink& progress) {
  if (!s.ListStream.Open(s.ListFileName, varnel::BufferedFile::Mode::Update)) return;
  if (!s.FixupList.Empty()) PatchPass(s, progress);
  progress.WriteText(ProgressBarColumn, MainBarRow, ProgressBar(100), ProgressColour);
  s.ListStream.ClearError();
  s.ListStream.SeekToEnd();
  WriteSymbolTable(s);
  s.ListStream.Close();
}
