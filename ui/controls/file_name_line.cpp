/*
 * Pairs a host name with the text shown for it, read back after setText() so that both match until
 * an edit.
 */
#include "ui/controls/file_name_line.h"

#include "platform/cp437.h"
#include "ui/controls/file_list.h"

namespace varnel {

void FileNameLine::setHostName(const std::string& name) {
  hostName_ = name;
  setText(DisplayName(name));
  shownText_ = text();
}

std::string FileNameLine::hostName() const {
  return unchanged() ? hostName_ : Cp437ToUtf8(text());
}

}  // namespace varnel
