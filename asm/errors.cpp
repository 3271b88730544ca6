/*
 * Keeps the single error of a run in AsmState and maps its code to a German text. SetError
 * overwrites what is there, while SetErrorIfNone and SetFileError let the first error stand. The
 * umlaut texts are split after their hex escape because the c or b that follows would be read as a
 * further hex digit.
 */
#include "asm/errors.h"

#include "asm/state.h"
#include "platform/cp437.h"

namespace varnel::assembler {

// Code page 437: 129 is "ü", 154 is "Ü".
const std::array<std::string_view, ErrorCodeCount> ErrorMessages = {
    "Kein Fehler",
    "Unbekannter Befehl",
    "Parameter erwartet",
    "Kein ~ oder @ erlaubt",
    "Doppeltes Label oder Equ",
    "Doppeltes MACRO",
    "MACRO im MACRO nicht erlaubt",
    "Unerwartes ENDM",
    "ENDM erwartet",
    "Zu viele Parameter",
    "Zyklischer Macroaufruf",
    "R\x81"
    "cksprung nicht erlaubt",
    "; erwartet",
    "Benutzer-Abbruch",
    "Zyklischer Includeaufruf",
    "kein lokales Label erlaubt",
    "Datei nicht gefunden",
    "Name zu lang",
    "Division durch Null",
    "\x9A"
    "berlauf",
    "Equal erwartet",
    "undefiniertes Label",
    "falsche Parameteranzahl",
};

std::string_view ErrorMessage(int code) {
  return code >= 0 && code < ErrorCodeCount ? ErrorMessages[code] : std::string_view();
}

void SetError(AsmState& s, int code) {
  s.ErrorCode = code;
}

void SetErrorIfNone(AsmState& s, int code) {
  if (s.ErrorCode == ErrNone) s.ErrorCode = code;
}

void SetFileNotFound(AsmState& s) {
  SetError(s, ErrFileNotFound);
}

void SetFileError(AsmState& s, const std::string& name) {
  // Checked before anything is written, so an earlier error keeps its own detail and file name.
  if (s.ErrorCode != ErrNone) return;
  SetError(s, ErrFileNotFound);
  s.ErrorDetail = ": " + varnel::Utf8ToCp437(name);
  s.ErrorFileName = name;
}

}  // namespace varnel::assembler
