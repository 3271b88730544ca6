#include "asm/assemble.h"

#include <algorithm>

#include "asm/code_image.h"
#include "asm/directives.h"
#include "asm/encode.h"
#include "asm/errors.h"
#include "asm/fixups.h"
#include "asm/listing.h"
#include "asm/lists.h"
#include "asm/macros.h"
#include "asm/object_file.h"
#include "asm/source.h"
#include "asm/text.h"
#include "platform/heap_budget.h"

namespace {

constexpr std::uint64_t ProgressLineRhythm = 50;
constexpr int FileNameWidth = 45;

struct OperandField {
  std::string_view Text;
  std::int64_t Start = 0;
  std::int64_t End = 0;
};

OperandField ReadOperandField(AsmState& s) {
  OperandField field{NextField(s)};
  field.Start = s.ErrorStart;
  field.End = s.ErrorEnd;
  return field;
}

void PutBackPosition(AsmState& s, const OperandField& field) {
  s.ErrorStart = field.Start;
  s.ErrorEnd = field.End;
}

void TakeGroupOneOperands(AsmState& s) {
  if (!ParseSecondOperand(s, NextField(s))) {
    SetErrorIfNone(s, ErrParameterExpected);
    return;
  }
  const std::string_view destination = NextField(s);
  if (!ParseDestination(s, destination.empty() ? std::string_view("=") : destination)) {
    SetErrorIfNone(s, ErrParameterExpected);
  }
}

// Groups 2 and 3 fill missing operands in from the fields written.
void TakeShortGroupOperands(AsmState& s, int group, std::string_view first) {
  const OperandField second = ReadOperandField(s);
  const OperandField third = ReadOperandField(s);
  const GroupOperands texts = SubstituteOperands(group, first, second.Text, third.Text);
  PutBackPosition(s, second);
  if (!ParseSecondOperand(s, texts.Second)) {
    SetErrorIfNone(s, ErrParameterExpected);
    return;
  }
  PutBackPosition(s, third);
  if (!ParseDestination(s, texts.Destination)) SetErrorIfNone(s, ErrParameterExpected);
}

void AssembleInstruction(AsmState& s, std::string_view mnemonic) {
  if (!ParseOperation(s, mnemonic)) {
    SetError(s, ErrUnknownCommand);
    return;
  }
  std::string_view field = NextField(s);
  if (ParseCondition(s, field)) field = NextField(s);
  if (ParseFlags(s, field)) field = NextField(s);
  if (!ParseFirstOperand(s, field)) {
    SetErrorIfNone(s, ErrParameterExpected);
    return;
  }
  const int group = OperandGroup(s);
  if (group == 1) {
    TakeGroupOneOperands(s);
  } else {
    TakeShortGroupOperands(s, group, field);
  }
}

bool IsListable(std::string_view line) {
  return !line.empty() && line != "\r\n";
}

void AssembleCodeLine(AsmState& s, std::string_view field) {
  if (!field.empty() && !DispatchDirective(s, field) && !CallMacro(s, field)) {
    AssembleInstruction(s, field);
  }
  if (IsListable(s.CurrentLine) && s.ListLevel >= 0) ListCurrentLine(s);
  if (s.LineWordCount > 0 &&
      StoreWords(s, s.LocationCounter, s.LineWords.data(), s.LineWordCount)) {
    s.LocationCounter = static_cast<std::uint16_t>(s.LocationCounter + s.LineWordCount);
  }
}

void AssembleDataLine(AsmState& s, std::string_view field) {
  if (field.empty()) return;
  if (field == "CODE") {
    s.InDataSection = false;
  } else if (field == "BW") {
    BlockWords(s);
  } else {
    SetError(s, ErrUnknownCommand);
  }
}

void WriteProgress(ProgressSink& progress, int column, int row, std::string_view text) {
  progress.WriteText(column, row, text, ProgressColour);
}

void ShowCurrentFile(AsmState& s, ProgressSink& progress) {
  WriteProgress(progress, ProgressTextColumn, CurrentFileRow,
                PadRight(s.CurrentFileName, FileNameWidth));
}

void ShowLineProgress(AsmState& s, ProgressSink& progress) {
  ShowCurrentFile(s, progress);
  WriteProgress(progress, ProgressBarColumn, s.IncludeReturnPos == 0 ? MainBarRow : IncludeBarRow,
                ProgressBar(Percent(s.ReadPos, s.FileSize)));
  const std::size_t freeKiB = std::min<std::size_t>(varnel::HeapFree() / 1024, 65535);
  WriteProgress(progress, ProgressTextColumn, MemoryRow,
                DecimalField(static_cast<std::uint16_t>(freeKiB)));
}

bool OpenSource(AsmState& s, const std::string& name) {
  if (!s.SourceStream.Open(name, varnel::BufferedFile::Mode::Read)) return false;
  s.FileSize = s.SourceStream.Size();
  return true;
}

void ReturnToMainFile(AsmState& s, ProgressSink& progress) {
  s.AtEndOfFile = false;
  s.SourceStream.Close();
  s.CurrentFileName = s.MainFileName;
  if (!OpenSource(s, s.MainFileName) || !s.SourceStream.Seek(s.IncludeReturnPos)) {
    SetFileNotFound(s, s.MainFileName);
    return;
  }
  s.ReadPos = s.IncludeReturnPos;
  s.IncludeReturnPos = 0;
  s.InDataSection = false;
  ShowCurrentFile(s, progress);
  WriteProgress(progress, ProgressBarColumn, IncludeBarRow, std::string(ProgressBarWidth, ' '));
}

void ResetRunState(AsmState& s) {
  s.ReadPos = 0;
  s.FileSize = 0;
  s.AtEndOfFile = false;
  s.IncludeReturnPos = 0;
  s.LineCount = 0;
  s.ExpandedLines = 0;
  s.ErrorCode = ErrNone;
  s.ErrorDetail.clear();
  s.ErrorStart = s.ErrorEnd = s.LineStart = 0;
  s.LocationCounter = s.DataCounter = s.Origin = 0;
  s.CurrentMacro = nullptr;
  s.LastLabel = nullptr;
  s.MacroReadPos = 0;
  s.InDataSection = false;
  s.Deferred = false;
  s.HasCondition = false;
  s.ListLevel = 0;
  s.LineWordCount = 0;
}

// Names, streams and the code image of a fresh run; false when the run cannot start.
bool SetUp(AsmState& s, const std::string& fileName, ProgressSink& progress) {
  ResetRunState(s);
  CreateLists(s);
  s.MainFileName = ForceExtension(fileName, ".ASM");
  s.CurrentFileName = s.MainFileName;
  s.ListFileName = ForceExtension(fileName, ".LST");
  s.ObjectFileName = ForceExtension(fileName, ".OBJ");
  WriteProgress(progress, ProgressTextColumn, MainFileRow, PadRight(s.MainFileName, FileNameWidth));
  ShowCurrentFile(s, progress);
  if (!ChargeMemory(s, CodeImageWords * sizeof(std::uint16_t))) {
    SetError(s, ErrOverflow);
    return false;
  }
  s.CodeImage.assign(CodeImageWords, 0);
  if (!OpenSource(s, s.MainFileName)) {
    SetFileNotFound(s, s.MainFileName);
    return false;
  }
  if (!s.ListStream.Open(s.ListFileName, varnel::BufferedFile::Mode::Create)) {
    SetFileNotFound(s, s.ListFileName);
    return false;
  }
  return true;
}

void RunLines(AsmState& s, ProgressSink& progress, varnel::KeyPoll& keys) {
  do {
    s.LineWordCount = 0;
    ReadLine(s);
    std::string_view field = NextField(s);
    while (DefineLabel(s, field)) field = NextField(s);
    if (s.InDataSection) {
      AssembleDataLine(s, field);
    } else {
      AssembleCodeLine(s, field);
    }
    if (s.AtEndOfFile && s.IncludeReturnPos != 0 && s.ErrorCode == ErrNone) {
      ReturnToMainFile(s, progress);
    }
    if (s.LineCount % ProgressLineRhythm == 0 && progress.Shown()) ShowLineProgress(s, progress);
    if (keys.PollKey() == varnel::KeyEscape) SetError(s, ErrUserAbort);
  } while (!s.AtEndOfFile && s.ErrorCode == ErrNone);
}

void WriteOutput(AsmState& s, bool listingWanted, ProgressSink& progress) {
  ResolveFixups(s, progress);
  WriteObjectFile(s);
  if (listingWanted) FinishListing(s, progress);
}

}  // namespace

void Assemble(AsmState& s, const std::string& fileName, bool listingWanted, ProgressSink& progress,
              varnel::KeyPoll& keys) {
  if (SetUp(s, fileName, progress)) RunLines(s, progress, keys);
  WriteProgress(progress, ProgressBarColumn, MainBarRow, ProgressBar(100));
  s.SourceStream.Close();
  CloseOutput(s, s.ListStream, s.ListFileName);
  const bool linesDone = s.ErrorCode == ErrNone;
  if (linesDone) WriteOutput(s, listingWanted, progress);
  DisposeLists(s);
  s.CodeImage = {};
}
