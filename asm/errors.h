// Error codes of a run and their messages.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace varnel::assembler {

// The error codes of a run, 0 for none.
inline constexpr int ErrNone = 0;
inline constexpr int ErrUnknownCommand = 1;
inline constexpr int ErrParameterExpected = 2;
inline constexpr int ErrPrefixNotAllowed = 3;
inline constexpr int ErrDuplicateLabel = 4;
inline constexpr int ErrDuplicateMacro = 5;
inline constexpr int ErrMacroInMacro = 6;
inline constexpr int ErrUnexpectedEndm = 7;
inline constexpr int ErrEndmExpected = 8;
inline constexpr int ErrTooManyParameters = 9;
inline constexpr int ErrCyclicMacro = 10;
inline constexpr int ErrBackwardOrigin = 11;
inline constexpr int ErrSemicolonExpected = 12;
inline constexpr int ErrUserAbort = 13;
inline constexpr int ErrCyclicInclude = 14;
inline constexpr int ErrNoLocalLabel = 15;
inline constexpr int ErrFileNotFound = 16;
inline constexpr int ErrNameTooLong = 17;
inline constexpr int ErrDivisionByZero = 18;
inline constexpr int ErrOverflow = 19;
inline constexpr int ErrEqualExpected = 20;
inline constexpr int ErrUndefinedLabel = 21;
inline constexpr int ErrWrongParameterCount = 22;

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

}  // namespace varnel::assembler
