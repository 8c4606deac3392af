/*
 * Finds a font file by letting fontconfig choose its best match for a family and style, then
 * checking that the match really is the family asked for. The only state is one configuration
 * pointer, which UseConfigFile replaces and each Find reads. No search results are kept, so a new
 * configuration counts from the next Find on.
 */
#include <flipbook/platform/windows/GdiFontFinder.h>

#include <fontconfig/fontconfig.h>

#include <strings.h>

namespace Win::Gdi {

struct TFontFinder::TState {
    FcConfig* Config = nullptr; // nullptr: the system's configuration
};

TFontFinder::TFontFinder(void*) : FState(new TState) {}

TFontFinder::~TFontFinder() {
    // The finder's own configuration goes first, because FcFini then drops fontconfig's data for
    // the whole process.
    if (FState->Config) FcConfigDestroy(FState->Config);
    FcFini();
    delete FState;
}

namespace {

// A face can carry several family names, such as translated ones, so each is compared, ignoring
// case.
bool FamilyListed(FcPattern* Match, const char* Family) {
    FcChar8* Value = nullptr;
    for (int I = 0; FcPatternGetString(Match, FC_FAMILY, I, &Value) == FcResultMatch; ++I)
        if (strcasecmp(reinterpret_cast<const char*>(Value), Family) == 0) return true;
    return false;
}

} // namespace

bool TFontFinder::Find(const char* Family, bool Bold, bool Italic, bool AnyFamily,
                       TFontMatch& Found) {
    FcPattern* Pattern = FcPatternCreate();
    if (!Pattern) return false;
    FcPatternAddString(Pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(Family));
    FcPatternAddInteger(Pattern, FC_WEIGHT, Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(Pattern, FC_SLANT, Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(Pattern, FC_SCALABLE, FcTrue);
    // FcFontMatch expects a pattern that has been through both substitutions, so they must come
    // before it.
    FcConfigSubstitute(FState->Config, Pattern, FcMatchPattern);
    FcDefaultSubstitute(Pattern);
    FcResult Result = FcResultNoMatch;
    FcPattern* Matched = FcFontMatch(FState->Config, Pattern, &Result);
    FcPatternDestroy(Pattern);
    if (!Matched) return false;
    bool Ok = false;
    FcChar8* File = nullptr;
    FcChar8* Name = nullptr;
    FcBool Scalable = FcFalse;
    // Fontconfig offers its nearest font even for a family it doesn't know, hence the FamilyListed
    // check. A match that doesn't say whether it is scalable is accepted.
    if (FcPatternGetString(Matched, FC_FILE, 0, &File) == FcResultMatch &&
        FcPatternGetString(Matched, FC_FAMILY, 0, &Name) == FcResultMatch &&
        (FcPatternGetBool(Matched, FC_SCALABLE, 0, &Scalable) != FcResultMatch || Scalable) &&
        (AnyFamily || FamilyListed(Matched, Family))) {
        // File and Name point into Matched, so they are copied out before it is destroyed.
        Found.File = reinterpret_cast<const char*>(File);
        Found.Family = reinterpret_cast<const char*>(Name);
        int Index = 0, Weight = FC_WEIGHT_REGULAR, Slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(Matched, FC_INDEX, 0, &Index);
        FcPatternGetInteger(Matched, FC_WEIGHT, 0, &Weight);
        FcPatternGetInteger(Matched, FC_SLANT, 0, &Slant);
        Found.Index = Index;
        Found.Bold = Weight >= FC_WEIGHT_DEMIBOLD;
        Found.Italic = Slant != FC_SLANT_ROMAN;
        Ok = true;
    }
    FcPatternDestroy(Matched);
    return Ok;
}

bool TFontFinder::UseConfigFile(const std::string& FileName) {
    FcConfig* Config = nullptr;
    if (!FileName.empty()) {
        // The new configuration is complete before the old one is destroyed, so a failed load
        // leaves the finder as it was.
        Config = FcConfigCreate();
        if (!Config) return false;
        if (!FcConfigParseAndLoad(Config, reinterpret_cast<const FcChar8*>(FileName.c_str()),
                                  FcTrue) ||
            !FcConfigBuildFonts(Config)) {
            FcConfigDestroy(Config);
            return false;
        }
    }
    if (FState->Config) FcConfigDestroy(FState->Config);
    FState->Config = Config;
    return true;
}

} // namespace Win::Gdi
