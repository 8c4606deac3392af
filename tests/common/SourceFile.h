// The bytes of a file of the source tree, such as a fixture: "" when it cannot be read.
//
//     const std::string Form = SourceFile::Read("tests/fixtures/forms/Options.dfm");
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace SourceFile {

inline std::string Read(const std::filesystem::path& Relative) {
    std::ifstream In(std::filesystem::path(FLIPBOOK_SOURCE_DIR) / Relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

} // namespace SourceFile
