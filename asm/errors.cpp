#include "asm/errors.h"

#include "asm/state.h"
#include "platform/cp437.h"
#include "platform/file_names.h"
#include "platform/replacing_file.h"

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
  if (s.ErrorCode != ErrNone) return;
  SetError(s, ErrFileNotFound);
  s.ErrorDetail = ": " + varnel::Utf8ToCp437(name);
}

namespace {

// Both names lead to one file, whether it exists or not.
bool LeadToOneFile(const std::string& a, const std::string& b) {
  return varnel::ExpandFileName(a) == varnel::ExpandFileName(b) || varnel::SameFile(a, b);
}

}  // namespace

bool CreateOutput(AsmState& s, varnel::ReplacingFile& output, varnel::BufferedFile& stream,
                  const std::string& name, const std::string& otherOutput) {
  if (!output.Open(name) || varnel::SameFile(output.TargetName(), s.MainFileName) ||
      LeadToOneFile(output.TargetName(), varnel::FollowLinks(otherOutput)) ||
      !stream.Attach(output.Descriptor())) {
    output.Abandon();
    SetFileError(s, name);
    return false;
  }
  return true;
}

void CloseOutput(AsmState& s, varnel::BufferedFile& stream, varnel::ReplacingFile& output,
                 const std::string& name) {
  if (stream.Close()) return;
  output.Abandon();
  SetFileError(s, name);
}

void CommitOutput(AsmState& s, varnel::ReplacingFile& output, const std::string& name) {
  if (output.IsOpen() && !output.Commit()) SetFileError(s, name);
}
