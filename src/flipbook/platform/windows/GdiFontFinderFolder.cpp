#include <flipbook/platform/windows/GdiFontFinder.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <strings.h>
#include <tuple>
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

constexpr int RegularWeight = 400;
constexpr int BoldWeight = 700;
constexpr int NormalWidth = 5;

// A face of the folder with the weight (100 thin to 900 black) and width (1 ultra-condensed to
// 9 ultra-expanded) that tell the members of a family apart beyond bold and italic.
struct TFace {
    TFontMatch Match;
    int Weight = RegularWeight;
    int Width = NormalWidth;
};

} // namespace

struct TFontFinder::TState {
    FT_Library Library = nullptr;
    bool Scanned = false;
    std::vector<TFace> Faces; // every scalable face of the folder, in name order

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
            if (FT_IS_SCALABLE(Face) && Face->family_name) {
                const bool Bold = (Face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
                const auto* OS2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(Face, FT_SFNT_OS2));
                const bool Classes = OS2 != nullptr && OS2->version != 0xFFFF;
                Faces.push_back({{File, 0, Face->family_name, Bold,
                                  (Face->style_flags & FT_STYLE_FLAG_ITALIC) != 0},
                                 Classes ? OS2->usWeightClass
                                 : Bold  ? BoldWeight
                                         : RegularWeight,
                                 Classes ? OS2->usWidthClass : NormalWidth});
            }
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
// first), so that the caller synthesises what is missing. Among faces of the same style the
// weight nearest the regular or bold one wins, then the normal width: a family's light and
// condensed members are only taken where nothing else has the style.
bool TFontFinder::Find(const char* Family, bool Bold, bool Italic, bool AnyFamily,
                       TFontMatch& Found) {
    FState->Scan();
    const char* Wanted = AnyFamily ? GenericFamily : Family;
    const int WantedWeight = Bold ? BoldWeight : RegularWeight;
    const TFace* Best = nullptr;
    std::tuple<int, int, int> BestDistance;
    for (const TFace& Face : FState->Faces) {
        const TFontMatch& M = Face.Match;
        if (strcasecmp(M.Family.c_str(), Wanted) != 0) continue;
        if ((M.Bold && !Bold) || (M.Italic && !Italic)) continue;
        const std::tuple<int, int, int> Distance{std::abs(Face.Weight - WantedWeight),
                                                 M.Italic == Italic ? 0 : 1,
                                                 std::abs(Face.Width - NormalWidth)};
        if (Best == nullptr || Distance < BestDistance) {
            Best = &Face;
            BestDistance = Distance;
        }
    }
    if (Best == nullptr && AnyFamily && !FState->Faces.empty()) Best = &FState->Faces.front();
    if (Best == nullptr) return false;
    Found = Best->Match;
    return true;
}

// A page has no fontconfig: there is no configuration file to use.
bool TFontFinder::UseConfigFile(const std::string&) {
    return false;
}

} // namespace Win::Gdi
