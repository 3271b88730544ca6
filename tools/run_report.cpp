/*
 * Words the outcome of a run: RunReport() puts the position, as in "A.ASM:3:5: ", before what
 * RunMessage() builds, or gives the bare message when the error code is 0.
 */
#include "tools/run_report.h"

#include "platform/cp437.h"

std::string RunReport(const varnel::assembler::AsmOutcome& outcome) {
  if (outcome.ErrorCode == 0) return varnel::Cp437ToUtf8(outcome.Message);
  return outcome.RangeFileName + ":" + std::to_string(outcome.Line) + ":" +
         std::to_string(outcome.Column) + ": " + RunMessage(outcome);
}

std::string RunMessage(const varnel::assembler::AsmOutcome& outcome) {
  std::string message = varnel::Cp437ToUtf8(outcome.Message);
  // A file name in the detail is taken unconverted and needs its own separator.
  message += outcome.DetailFileName.empty() ? varnel::Cp437ToUtf8(outcome.Detail)
                                            : ": " + outcome.DetailFileName;
  if (outcome.RangeFileName != outcome.FileName) message += ": " + outcome.FileName;
  return message;
}
