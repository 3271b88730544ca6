// Writing new contents into an existing file itself, for the files a replacement would change
// in more than their contents (another owner, more than one name). A failure half-way leaves
// the file cut: write in place only what a synced backup holds the old version of. A disk too
// full for the new contents is found before anything is written.
#pragma once

#include <string>
#include <string_view>

namespace varnel {

// Writes `bytes` over the regular file `name`, cuts it to their length and syncs it; false
// when any of that fails.
bool WriteInPlace(const std::string& name, std::string_view bytes);

}  // namespace varnel
