#include <flipbook/platform/windows/GdiFontFinder.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <strings.h>
#include <vector>

namespace Win::Gdi {

namespace {

// The folder a web page preloads its font files into; FLIPBOOK_FONT_DIR names another.
constexpr const char* DefaultFontFolder = "/fonts";
// What a generic family ("sans-serif") stands for, where the folder has it.
constexpr const char* GenericFamily = "DejaVu Sans";

bool IsFontFile(const std::string& Name) {
    const auto Dot = Name.rfind('.');
    if (Dot == std::string::npos) return false;
    const std::string Extension = Name.substr(Dot + 1);
    return strcasecmp(Extension.c_str(), "ttf") == 0 || strcasecmp(Extension.c_str(), "otf") == 0;
}

} // namespace

struct TFontFinder::TState {
    FT_Library Library = nullptr;
    bool Scanned = false;
    std::vector<TFontMatch> Faces; // every scalable face of the folder, in name order

    // Reads the family and style of every face in the folder, once.
    void Scan() {
        if (Scanned) return;
        Scanned = true;
        const char* Folder = std::getenv("FLIPBOOK_FONT_DIR");
        if (Folder == nullptr || *Folder == '\0') Folder = DefaultFontFolder;
        DIR* Dir = opendir(Folder);
        if (Dir == nullptr || Library == nullptr) {
            if (Dir) closedir(Dir);
            return;
        }
        std::vector<std::string> Files;
        while (const dirent* Entry = readdir(Dir))
            if (IsFontFile(Entry->d_name))
                Files.push_back(std::string(Folder) + "/" + Entry->d_name);
        closedir(Dir);
        std::sort(Files.begin(), Files.end());
        for (const std::string& File : Files) {
            FT_Face Face = nullptr;
            if (FT_New_Face(Library, File.c_str(), 0, &Face) != 0) continue;
            if (FT_IS_SCALABLE(Face) && Face->family_name)
                Faces.push_back({File, 0, Face->family_name,
                                 (Face->style_flags & FT_STYLE_FLAG_BOLD) != 0,
                                 (Face->style_flags & FT_STYLE_FLAG_ITALIC) != 0});
            FT_Done_Face(Face);
        }
    }
};

TFontFinder::TFontFinder(void* Library) : FState(new TState) {
    FState->Library = static_cast<FT_Library>(Library);
}

TFontFinder::~TFontFinder() {
    delete FState;
}

// The family's face of the style asked for, else the one closest to it (the upright regular one
// first), so that the caller synthesises what is missing.
bool TFontFinder::Find(const char* Family, bool Bold, bool Italic, bool AnyFamily,
                       TFontMatch& Found) {
    FState->Scan();
    const char* Wanted = AnyFamily ? GenericFamily : Family;
    const TFontMatch* Best = nullptr;
    int BestScore = -1;
    for (const TFontMatch& Face : FState->Faces) {
        if (strcasecmp(Face.Family.c_str(), Wanted) != 0) continue;
        const int Score = (Face.Bold == Bold ? 2 : 0) + (Face.Italic == Italic ? 1 : 0);
        if (Score > BestScore && (Face.Bold == Bold || !Face.Bold) &&
            (Face.Italic == Italic || !Face.Italic)) {
            Best = &Face;
            BestScore = Score;
        }
    }
    if (Best == nullptr && AnyFamily && !FState->Faces.empty()) Best = &FState->Faces.front();
    if (Best == nullptr) return false;
    Found = *Best;
    return true;
}

// A page has no fontconfig: there is no configuration file to use.
bool TFontFinder::UseConfigFile(const std::string&) {
    return false;
}

} // namespace Win::Gdi
