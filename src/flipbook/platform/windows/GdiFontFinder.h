// Where the GDI stand-in's typefaces find their font files: through the system's fontconfig on
// the desktop, and in a web page (which has no fontconfig) among the font files of one folder.
// Internal to the GDI stand-in.
#pragma once

#include <string>

namespace Win::Gdi {

// A face found for a family and style: the file, the face's index in it, its family name and the
// style it really has (a missing bold or italic is synthesised by the caller).
struct TFontMatch {
    std::string File;
    int Index = 0;
    std::string Family;
    bool Bold = false;
    bool Italic = false;
};

class TFontFinder {
public:
    // Library: the FreeType library the caller reads faces with (FT_Library), kept by the caller
    // for the finder's lifetime.
    explicit TFontFinder(void* Library);
    ~TFontFinder();
    TFontFinder(const TFontFinder&) = delete;
    TFontFinder& operator=(const TFontFinder&) = delete;

    // The face for a family and style. Only the family itself counts unless AnyFamily, where
    // Family is a generic name ("sans-serif") and any face of that kind will do.
    bool Find(const char* Family, bool Bold, bool Italic, bool AnyFamily, TFontMatch& Found);
    // Searches with a configuration of its own from now on: a fontconfig file on the desktop (an
    // empty one finds nothing), where there is one; an empty name goes back to the system's.
    bool UseConfigFile(const std::string& FileName);

private:
    struct TState;
    TState* FState;
};

} // namespace Win::Gdi
