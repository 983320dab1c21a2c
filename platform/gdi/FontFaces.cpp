#include "platform/gdi/FontFaces.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <map>
#include <mutex>
#include <tuple>

namespace {

// The family fontconfig is asked for in place of a Windows face name.
std::string familyOf(const std::string& face) {
    if (face == "Times New Roman") return "Liberation Serif";
    if (isSymbolFace(face)) return "Standard Symbols PS";
    return face;
}

cairo_font_face_t* matchFace(const sLogFont& font) {
    FcPattern* pattern = FcPatternCreate();
    const std::string family = familyOf(font.face);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(font.weight));
    FcPatternAddInteger(pattern, FC_SLANT, font.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    if (isSymbolFace(font.face)) {
        // The OpenType build of the symbol font maps only its one-byte codes; the Type 1
        // build maps Unicode, which the Symbol encoding table gives. Asking for a Greek
        // letter picks the latter.
        FcCharSet* greek = FcCharSetCreate();
        FcCharSetAddChar(greek, 0x03B1);
        FcPatternAddCharSet(pattern, FC_CHARSET, greek);
        FcCharSetDestroy(greek);
    }
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    // With no font installed at all cairo still gives a face, in an error state, that draws
    // nothing.
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match != nullptr ? match : pattern);
    if (match != nullptr) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return face;
}

}  // namespace

bool isSymbolFace(const std::string& face) { return face == "Symbol"; }

cairo_font_face_t* cairoFaceOf(const sLogFont& font) {
    static std::mutex guard;
    static std::map<std::tuple<std::string, int, bool>, cairo_font_face_t*> faces;
    const std::lock_guard<std::mutex> lock(guard);
    auto key = std::make_tuple(font.face, font.weight, font.italic);
    auto found = faces.find(key);
    if (found != faces.end()) return found->second;
    cairo_font_face_t* face = matchFace(font);
    faces.emplace(std::move(key), face);
    return face;
}
