#include "tools/run_report.h"

#include "platform/cp437.h"

std::string RunReport(const varnel::assembler::AsmOutcome& outcome) {
  if (outcome.ErrorCode == 0) return varnel::Cp437ToUtf8(outcome.Message);
  std::string report = outcome.RangeFileName + ":" + std::to_string(outcome.Line) + ":" +
                       std::to_string(outcome.Column) + ": " + varnel::Cp437ToUtf8(outcome.Message);
  report += outcome.DetailFileName.empty() ? varnel::Cp437ToUtf8(outcome.Detail)
                                           : ": " + outcome.DetailFileName;
  if (outcome.RangeFileName != outcome.FileName) report += ": " + outcome.FileName;
  return report;
}
