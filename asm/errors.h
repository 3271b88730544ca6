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

// Stores the code, replacing any code already set.
void SetError(AsmState& s, int code);
// Stores the code only while no error is set.
void SetErrorIfNone(AsmState& s, int code);

// Error 16 for a source file that cannot be read; the error range shows its name in the line.
void SetFileNotFound(AsmState& s);
// Error 16 for the main file or an output that cannot be opened, created or written, with ": "
// and its name (shown in code page 437 where it can be) as ErrorDetail; unless an error is set.
void SetFileError(AsmState& s, const std::string& name);
