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
}

// Stores the code, replacing any code already set.
void SetError(AsmState& s, int code);
// Stores the code only while no error is set.
void SetErrorIfNone(AsmState& s, int code);

// Error 16 for a file that cannot be opened or created, with ": " and its name as ErrorDetail.
void SetFileNotFound(AsmState& s, const std::string& name);
// Closes an output file; a write that failed (a full disk) gives error 16 with its name, unless
// an error is set already.
void CloseOutput(AsmState& s, varnel::BufferedFile& file, const std::string& name);
