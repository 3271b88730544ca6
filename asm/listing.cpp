#include "asm/listing.h"

#include "asm/assemble.h"
#include "asm/code_image.h"
#include "asm/lists.h"
#include "asm/text.h"

namespace {

constexpr std::size_t CellsPerLine = 4;
constexpr std::size_t CellWidth = 5;
constexpr std::int64_t ProgressAddressRhythm = 200;
constexpr std::string_view BlankCell = "     ";
constexpr std::string_view ContinuationPrefix = "    :";
constexpr std::string_view Placeholder = "XXXX ";

void AppendHex(std::string& line, std::uint16_t value) {
  static constexpr char digits[] = "0123456789ABCDEF";
  for (int shift = 12; shift >= 0; shift -= 4) line.push_back(digits[(value >> shift) & 15]);
}

void AppendCell(AsmState& s, std::string& line, std::size_t word) {
  if (word >= s.LineWordCount) {
    line += BlankCell;
    return;
  }
  const auto address = static_cast<std::uint16_t>(s.LocationCounter + word);
  const std::uint16_t value = s.LineWords[word];
  if (value == 0 && FindFixup(s, address)) {
    line += Placeholder;
    return;
  }
  AppendHex(line, value);
  line.push_back(' ');
}

// The cell text of a fixed-up word in the finished listing.
std::string FinalCell(AsmState& s, const FixupRecord& fixup, std::uint16_t address) {
  const std::uint16_t value = FitsCodeImage(s, address, 1) ? s.CodeImage[CodeIndex(s, address)] : 0;
  std::string cell;
  AppendHex(cell, value);
  cell.push_back(fixup.Relocatable && s.Origin == 0 ? '_' : ' ');
  return cell;
}

// Reads one cell or line start; false when the file ends first.
bool ReadCell(varnel::BufferedFile& stream, char (&cell)[CellWidth]) {
  for (char& c : cell) {
    const int byte = stream.ReadByte();
    if (byte < 0) return false;
    c = static_cast<char>(byte);
  }
  return true;
}

void SkipRestOfLine(varnel::BufferedFile& stream) {
  for (std::string_view chunk = stream.Peek(); !chunk.empty(); chunk = stream.Peek()) {
    const std::size_t lineFeed = chunk.find('\n');
    if (lineFeed != std::string_view::npos) {
      stream.Skip(lineFeed + 1);
      return;
    }
    stream.Skip(chunk.size());
  }
}

// The address of a line start "HHHH:", or -1 for anything else.
std::int64_t LineAddress(std::string_view start) {
  if (start.size() != CellWidth || start[4] != ':') return -1;
  std::int64_t address = 0;
  for (char c : start.substr(0, 4)) {
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (digit < 0) return -1;
    address = address * 16 + digit;
  }
  return address;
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
  char cell[CellWidth];
  for (std::size_t i = 0; i < CellsPerLine && ReadCell(stream, cell); ++i) {
    if (std::string_view(cell, CellWidth) == BlankCell) continue;
    const auto target = static_cast<std::uint16_t>(address);
    if (const FixupRecord* fixup = FindFixup(s, target)) {
      stream.Seek(stream.Position() - static_cast<std::int64_t>(CellWidth));
      stream.Write(FinalCell(s, *fixup, target));
    }
    ++address;
    ShowPatchProgress(s, progress, address, top);
  }
}

// Walks the listing lines in address order, stepping over addresses without cells. Ends when
// the address passes the highest target or the file ends, also when a line starts with no
// address at or above the one reached (the pass could never match again).
void PatchPass(AsmState& s, ProgressSink& progress) {
  varnel::BufferedFile& stream = s.ListStream;
  const std::int64_t top = s.FixupList.Head()->Target;
  std::int64_t address = s.Origin;
  char start[CellWidth];
  while (address <= top && ReadCell(stream, start)) {
    const std::string_view text(start, CellWidth);
    if (text != ContinuationPrefix) {
      const std::int64_t lineAddress = LineAddress(text);
      if (lineAddress < address || lineAddress > top) break;
      address = lineAddress;
    }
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
  std::string& line = s.ListLine;
  for (std::size_t i = 0; i < lines; ++i) {
    line.clear();
    if (i == 0) {
      AppendHex(line, s.LocationCounter);
      line.push_back(':');
    } else {
      line += ContinuationPrefix;
    }
    for (std::size_t j = 0; j < CellsPerLine; ++j) AppendCell(s, line, CellsPerLine * i + j);
    line.push_back('|');
    line += i == 0 ? std::string_view(s.CurrentLine) : std::string_view("\r\n");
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
