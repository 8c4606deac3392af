// Writing a file without ever leaving it half-written.
#pragma once

#include <string>
#include <string_view>

namespace FormTool {

// Writes Bytes to a temporary file in FileName's folder, checks every write and the close, and
// only then renames it to FileName; on any failure the temporary file is removed, FileName is
// left as it was, and EWriteError says why.
void WriteFileSafely(const std::string& FileName, std::string_view Bytes);

} // namespace FormTool
