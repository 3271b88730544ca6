/*
 * Takes an output through its stages: CreateOutput opens it and attaches the stream, CloseOutput
 * ends the stream, and CommitOutput puts the file in place. A failure on the way abandons the
 * output and records a file error in the state.
 */
#include "asm/outputs.h"

#include "asm/errors.h"
#include "asm/memory.h"
#include "platform/file_names.h"
#include "platform/replacing_file.h"

namespace varnel::assembler {

namespace {

// Both names lead to one file, whether it exists or not.
bool LeadToOneFile(const std::string& a, const std::string& b) {
  return varnel::ExpandFileName(a) == varnel::ExpandFileName(b) || varnel::SameFile(a, b);
}

}  // namespace

bool CreateOutput(AsmState& s, varnel::ReplacingFile& output, varnel::BufferedFile& stream,
                  const std::string& name, const std::string& otherOutput) {
  // The output is opened first because the checks need the target its name leads to. The stream is
  // attached last, so a refused output never reaches it.
  if (!output.open(name) || varnel::SameFile(output.targetName(), s.MainFileName) ||
      LeadToOneFile(output.targetName(), varnel::FollowLinks(otherOutput)) ||
      !stream.attach(output.descriptor())) {
    output.abandon();
    SetFileError(s, name);
    return false;
  }
  return true;
}

void WriteBehindWhereRoom(varnel::BufferedFile& stream, std::int64_t bytes) {
  if (bytes < varnel::BufferedFile::ThreadWorthFrom) return;
  std::optional<varnel::BudgetCharge> charge =
      ChargeToSpare(varnel::BufferedFile::WriteBehindBytes);
  // The charge moves into the stream along with the request; without one the stream is left as it
  // was.
  if (charge) stream.writeBehind(std::move(*charge));
}

bool RefuseOutputAsInput(AsmState& s, const std::string& input) {
  if (s.ListOutput.isOpen() && varnel::SameFile(input, s.ListOutput.targetName())) {
    SetFileError(s, s.ListFileName);
    // The stream works on the descriptor of the output, so it is closed before the output is
    // abandoned.
    s.ListStream.close();
    s.ListOutput.abandon();
    return true;
  }
  // The object file is checked by its name alone, whether or not it has been opened yet.
  if (varnel::SameFile(input, varnel::FollowLinks(s.ObjectFileName))) {
    SetFileError(s, s.ObjectFileName);
    return true;
  }
  return false;
}

void CloseOutput(AsmState& s, varnel::BufferedFile& stream, varnel::ReplacingFile& output,
                 const std::string& name) {
  // A CommitOutput that follows a failed close finds the output no longer open and does nothing.
  if (!stream.close()) AbandonOutput(s, output, name);
}

void AbandonOutput(AsmState& s, varnel::ReplacingFile& output, const std::string& name) {
  output.abandon();
  SetFileError(s, name);
}

void CommitOutput(AsmState& s, varnel::ReplacingFile& output, const std::string& name) {
  if (output.isOpen() && !output.commit()) SetFileError(s, name);
}

}  // namespace varnel::assembler
