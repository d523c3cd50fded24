// The fontconfig functions the label font lookup uses, for the CLI: loaded
// with the library only when DejaVu Sans is not at its usual place. Without
// the library no font is found and labels are left out, as with no font.
#include <fontconfig/fontconfig.h>

#include "cli/LazyLibrary.h"

namespace {

kelvane::cli::LazyLibrary& Fontconfig() {
    static kelvane::cli::LazyLibrary library("libfontconfig.so.1");
    return library;
}

}  // namespace

extern "C" {

FcConfig* FcInitLoadConfigAndFonts() {
    KELVANE_FORWARD(Fontconfig(), FcInitLoadConfigAndFonts, nullptr);
}

void FcConfigDestroy(FcConfig* config) {
    KELVANE_FORWARD(Fontconfig(), FcConfigDestroy, , config);
}

FcPattern* FcNameParse(const FcChar8* name) {
    KELVANE_FORWARD(Fontconfig(), FcNameParse, nullptr, name);
}

FcBool FcConfigSubstitute(FcConfig* config, FcPattern* p, FcMatchKind kind) {
    KELVANE_FORWARD(Fontconfig(), FcConfigSubstitute, FcFalse, config, p, kind);
}

void FcDefaultSubstitute(FcPattern* pattern) {
    KELVANE_FORWARD(Fontconfig(), FcDefaultSubstitute, , pattern);
}

FcPattern* FcFontMatch(FcConfig* config, FcPattern* p, FcResult* result) {
    KELVANE_FORWARD(Fontconfig(), FcFontMatch, nullptr, config, p, result);
}

FcResult FcPatternGetString(const FcPattern* p, const char* object, int n, FcChar8** s) {
    KELVANE_FORWARD(Fontconfig(), FcPatternGetString, FcResultNoMatch, p, object, n, s);
}

void FcPatternDestroy(FcPattern* p) {
    KELVANE_FORWARD(Fontconfig(), FcPatternDestroy, , p);
}

}  // extern "C"
