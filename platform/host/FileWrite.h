// Writing a whole file without ever leaving a damaged one: the bytes go to a temporary file
// beside the target, every write and the close are checked, and only a complete file is renamed
// over the target. On failure the target is untouched and the temporary file removed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Host {

bool WriteFileSafely(const std::string& FileName, const std::vector<uint8_t>& Bytes,
                     std::string* Error = nullptr);

} // namespace Host
