#include "asm/outputs.h"

#include "asm/errors.h"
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
  if (!output.Open(name) || varnel::SameFile(output.TargetName(), s.MainFileName) ||
      LeadToOneFile(output.TargetName(), varnel::FollowLinks(otherOutput)) ||
      !stream.Attach(output.Descriptor())) {
    output.Abandon();
    SetFileError(s, name);
    return false;
  }
  return true;
}

bool RefuseOutputAsInput(AsmState& s, const std::string& input) {
  if (s.ListOutput.IsOpen() && varnel::SameFile(input, s.ListOutput.TargetName())) {
    SetFileError(s, s.ListFileName);
    s.ListStream.Close();
    s.ListOutput.Abandon();
    return true;
  }
  if (varnel::SameFile(input, varnel::FollowLinks(s.ObjectFileName))) {
    SetFileError(s, s.ObjectFileName);
    return true;
  }
  return false;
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

}  // namespace varnel::assembler
