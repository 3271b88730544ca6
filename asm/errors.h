// Error codes of a run and their messages.
#pragma once

#include <array>
#include <string>
#include <string_view>

enum ErrorCodes : int {
  ErrNone = 0,
  ErrUnknownCommand = 1,
  ErrParameterExpected = 2,
  ErrPrefixNotAllowed = 3,
  ErrDuplicateLabel = 4,
  ErrDuplicateMacro = 5,
  ErrMacroInMacro = 6,
  ErrUnexpectedEndm = 7,
  ErrEndmExpected = 8,
  ErrTooManyParameters = 9,
  ErrCyclicMacro = 10,
  ErrBackwardOrigin = 11,
  ErrSemicolonExpected = 12,
  ErrUserAbort = 13,
  ErrCyclicInclude = 14,
  ErrNoLocalLabel = 15,
  ErrFileNotFound = 16,
  ErrNameTooLong = 17,
  ErrDivisionByZero = 18,
  ErrOverflow = 19,
  ErrEqualExpected = 20,
  ErrUndefinedLabel = 21,
  ErrWrongParameterCount = 22,
};

constexpr int ErrorCodeCount = 23;

// Code page 437 texts, indexed by error code.
extern const std::array<std::string_view, ErrorCodeCount> ErrorMessages;

// The message of a code; codes outside the table give an empty text.
std::string_view ErrorMessage(int code);

struct AsmState;
namespace varnel {
class BufferedFile;
class ReplacingFile;
}  // namespace varnel

// Stores the code, replacing any code already set.
void SetError(AsmState& s, int code);
// Stores the code only while no error is set.
void SetErrorIfNone(AsmState& s, int code);

// Error 16 for a source file that cannot be read; the error range shows its name in the line.
void SetFileNotFound(AsmState& s);
// Error 16 for the main file or an output that cannot be opened, created or written, with ": "
// and its name (shown in code page 437 where it can be) as ErrorDetail; unless an error is set.
void SetFileError(AsmState& s, const std::string& name);

// Opens the temporary file of an output and its stream; error 16 with its name when it cannot
// be created, or when it would replace the file the run reads or the run's other output.
bool CreateOutput(AsmState& s, varnel::ReplacingFile& output, varnel::BufferedFile& stream,
                  const std::string& name, const std::string& otherOutput);
// Closes the stream of an output; a write that failed (a full disk) abandons the output, so that
// the previous file stays, and gives error 16 with its name, unless an error is set already.
void CloseOutput(AsmState& s, varnel::BufferedFile& stream, varnel::ReplacingFile& output,
                 const std::string& name);
// Puts a complete output in place of the previous file, unless it was abandoned.
void CommitOutput(AsmState& s, varnel::ReplacingFile& output, const std::string& name);
