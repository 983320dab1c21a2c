#pragma once
// A font in the manner of GDI's LOGFONT (face name, character height in pixels, weight,
// italic) and the cairo face that shows it. Face names are the Windows ones the program
// uses: "Times New Roman" is set in Liberation Serif and "Symbol" in URW Standard Symbols
// PS, both through fontconfig; any other name goes to fontconfig as it is.

#include <string>

typedef struct _cairo_font_face cairo_font_face_t;

struct sLogFont {
    std::string face = "Times New Roman";
    int pixelHeight = 16;  // the character (em) height, as a negative lfHeight gives it
    int weight = 400;      // 400 normal, 700 bold
    bool italic = false;

    bool operator==(const sLogFont&) const = default;
};

// Whether text in this face is one-byte Symbol codes rather than Windows-1251 text.
bool isSymbolFace(const std::string& face);

// The face that shows `font` (its height aside). Faces are found once per face name, weight
// and italic and kept for the life of the process; the result is never null (fontconfig
// falls back to some installed font) but may be a cairo face in an error state when no
// font is installed at all.
cairo_font_face_t* cairoFaceOf(const sLogFont& font);
