/*
 * Maps a path to its scrambling through a fixed table of extensions, looking only at the path's
 * text and never at the file. Reading and writing must both use this table, or a file would be
 * unscrambled by the wrong method.
 */
#include "storage/FileKind.h"

#include "text/TextHelpers.h"

#include <array>
#include <string_view>

std::string fileExtension(const std::string& path) {
    // The search covers the whole path: "dir.x/name" gives ".x/name", which matches no row and so
    // ends as None.
    std::size_t dot = path.rfind('.');
    return dot == std::string::npos ? std::string() : LowerCase(path.substr(dot));
}

sFileKind fileKindOf(const std::string& path) {
    struct Row {
        std::string_view extension;
        sFileKind kind;
    };
    static constexpr std::array<Row, 12> kinds{{
        {".bst", {eScrambling::Bst, 0}},
        {".avt", {eScrambling::Avt, 0}},
        {".ida", {eScrambling::BlockCipher, 0}},
        {".vxs", {eScrambling::BlockCipher, 0}},
        {".rez", {eScrambling::BlockCipher, 0}},
        {".vxt", {eScrambling::BlockCipher, 0}},
        {".ntf", {eScrambling::BlockCipher, 1}},
        {".dtf", {eScrambling::BlockCipher, 2}},
        {".stt", {eScrambling::BlockCipher, 3}},
        {".stp", {eScrambling::BlockCipher, 4}},
        {".so", {eScrambling::Generator, 0}},
        {".dll", {eScrambling::Generator, 0}},
    }};
    const std::string extension = fileExtension(path);
    for (const Row& row : kinds)
        if (row.extension == extension) return row.kind;
    return {eScrambling::None, 0};
}
