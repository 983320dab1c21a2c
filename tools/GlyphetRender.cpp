// glyphet-render: the formula tool of exam authors. It renders a formula text with the
// program's renderer into a JPEG or PNG file and prints the formula's box, or renders a list
// of formulas at the sizes the program uses into one sheet to look at.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "glyphet/Glyphet.h"
#include "platform/Charset.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/ImageFiles.h"

namespace {

const char* const kUsage =
    u8"Usage: glyphet-render [OPTIONS] [FORMULA] OUT.jpg|OUT.png\n"
    u8"       glyphet-render --gallery FILE OUT.png\n"
    u8"\n"
    u8"  FORMULA        the formula text; read from standard input when left out\n"
    u8"  --size N       font size in points, 1 to 400 (default 16)\n"
    u8"  --utf8         the formula text is UTF-8\n"
    u8"  --cp1251       the formula text is Windows-1251\n"
    u8"                 (without either: UTF-8 when it is valid UTF-8, else Windows-1251)\n"
    u8"  --gallery      render every formula of FILE (one a line; empty lines and lines\n"
    u8"                 starting with \"##\" are skipped) at sizes 16, 18 and 24 into one sheet\n"
    u8"  --help         show this text\n"
    u8"\n"
    u8"Prints the formula's box as \"W x H\". Exit status: 0 on success, 1 on failure,\n"
    u8"2 on wrong arguments.\n";

enum class eEncoding { Detect, Utf8, Cp1251 };

int fail(const std::string& message) {
    std::fprintf(stderr, "glyphet-render: %s\n", message.c_str());
    return 1;
}

int usageError(const char* what) {
    std::fprintf(stderr, u8"glyphet-render: %s\n%s", what, kUsage);
    return 2;
}

bool isValidUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

std::string toCp1251(const std::string& text, eEncoding encoding) {
    const bool utf8 = encoding == eEncoding::Utf8 || (encoding == eEncoding::Detect && isValidUtf8(text));
    return utf8 ? utf8ToCp1251(text) : text;
}

bool endsWith(const std::string& text, const char* suffix) {
    const std::size_t n = std::strlen(suffix);
    return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}

bool readAll(std::FILE* file, std::string& out) {
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) out.append(buffer, n);
    return std::ferror(file) == 0;
}

// The formula's box at `size`, or {0, 0} when it cannot be laid out.
sSize boxOf(const std::string& formula, int size) {
    cDeviceContext measuring;
    const auto box = static_cast<std::uint32_t>(MSizeFormula(0, 0, &measuring, size, kBlack, formula.c_str()));
    return {static_cast<int>(box & 0xFFFF), static_cast<int>(box >> 16)};
}

bool writeImage(const cDeviceContext& dc, const std::string& path) {
    return endsWith(path, ".png") ? writePngFile(dc, path) : writeJpegFile(dc, path);
}

int renderOne(const std::string& formula, int size, const std::string& out) {
    const sSize box = boxOf(formula, size);
    if (box.cx <= 0 || box.cy <= 0) return fail(u8"the formula has an empty box (no text, or nested too deeply)");
    cDeviceContext bitmap(box.cx, box.cy);
    if (bitmap.width() != box.cx) return fail(u8"the formula is too large for an image");
    MShowFormula(0, 0, &bitmap, size, kBlack, formula.c_str());
    if (!writeImage(bitmap, out)) return fail("cannot write " + out + ": " + std::strerror(errno));
    std::printf("%d x %d\n", box.cx, box.cy);
    return std::fflush(stdout) == 0 ? 0 : fail(u8"cannot write to standard output");
}

// The sheet: one row a formula with its source text on the left, then the formula at each
// size with a grey frame showing its box.
int renderGallery(const std::string& listPath, const std::string& out, eEncoding encoding) {
    std::FILE* file = std::fopen(listPath.c_str(), "rb");
    if (file == nullptr) return fail("cannot open " + listPath + ": " + std::strerror(errno));
    std::string text;
    const bool read = readAll(file, text);
    std::fclose(file);
    if (!read) return fail("cannot read " + listPath);

    std::vector<std::string> formulas;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.rfind("##", 0) != 0) formulas.push_back(toCp1251(line, encoding));
        start = end + 1;
    }
    if (formulas.empty()) return fail(u8"no formulas in " + listPath);

    const int sizes[] = {16, 18, 24};
    constexpr int kLabelWidth = 300, kPad = 10;
    sLogFont labelFont;
    labelFont.face = "Liberation Sans";
    labelFont.pixelHeight = 12;
    std::vector<int> widths(std::size(sizes), 0);
    std::vector<int> heights;
    for (const std::string& f : formulas) {
        int height = 16;
        for (std::size_t s = 0; s < std::size(sizes); ++s) {
            const sSize box = boxOf(f, sizes[s]);
            widths[s] = std::max(widths[s], box.cx);
            height = std::max(height, box.cy);
        }
        heights.push_back(height + 2 * kPad);
    }
    int sheetW = kLabelWidth, sheetH = 0;
    for (int w : widths) sheetW += w + 2 * kPad;
    for (int h : heights) sheetH += h;
    cDeviceContext sheet(sheetW, sheetH);
    if (sheet.width() != sheetW || sheet.height() != sheetH) return fail(u8"the gallery is too large for an image");
    sheet.SelectFont(labelFont);
    int y = 0;
    for (std::size_t i = 0; i < formulas.size(); ++i) {
        sheet.TextOut(4, y + kPad, formulas[i].substr(0, 48));
        int x = kLabelWidth;
        for (std::size_t s = 0; s < std::size(sizes); ++s) {
            const sSize box = boxOf(formulas[i], sizes[s]);
            sheet.SelectPen({1, rgbColour(200, 200, 200)});
            if (box.cx > 0) sheet.Rectangle(x + kPad - 1, y + kPad - 1, x + kPad + box.cx + 1, y + kPad + box.cy + 1);
            MShowFormula(x + kPad, y + kPad, &sheet, sizes[s], kBlack, formulas[i].c_str());
            x += widths[s] + 2 * kPad;
        }
        sheet.SelectPen({1, rgbColour(230, 230, 230)});
        sheet.MoveTo(0, y + heights[i] - 1);
        sheet.LineTo(sheetW, y + heights[i] - 1);
        y += heights[i];
    }
    if (!writePngFile(sheet, out)) return fail("cannot write " + out + ": " + std::strerror(errno));
    std::printf("%zu formulas, %d x %d\n", formulas.size(), sheetW, sheetH);
    return std::fflush(stdout) == 0 ? 0 : fail(u8"cannot write to standard output");
}

}  // namespace

int main(int argc, char** argv) {
    eEncoding encoding = eEncoding::Detect;
    int size = 16;
    bool gallery = false;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--utf8") {
            encoding = eEncoding::Utf8;
        } else if (arg == "--cp1251") {
            encoding = eEncoding::Cp1251;
        } else if (arg == "--gallery") {
            gallery = true;
        } else if (arg == "--size") {
            if (++i == argc) return usageError(u8"--size needs a number");
            char* end = nullptr;
            const long value = std::strtol(argv[i], &end, 10);
            if (*end != '\0' || value < 1 || value > 400) return usageError(u8"the size must be a number from 1 to 400");
            size = static_cast<int>(value);
        } else if (arg.size() > 2 && arg.rfind("--", 0) == 0) {
            return usageError(u8"unknown option");
        } else {
            args.push_back(arg);
        }
    }
    if (gallery) {
        if (args.size() != 2 || !endsWith(args[1], ".png")) return usageError(u8"--gallery takes FILE and OUT.png");
        return renderGallery(args[0], args[1], encoding);
    }
    if (args.empty() || args.size() > 2) return usageError(u8"give a formula (or standard input) and an output file");
    const std::string& out = args.back();
    if (!endsWith(out, ".jpg") && !endsWith(out, ".jpeg") && !endsWith(out, ".png"))
        return usageError(u8"the output file must end in .jpg, .jpeg or .png");
    std::string formula;
    if (args.size() == 2) {
        formula = args[0];
    } else if (!readAll(stdin, formula)) {
        return fail(u8"cannot read standard input");
    }
    while (!formula.empty() && (formula.back() == '\n' || formula.back() == '\r')) formula.pop_back();
    return renderOne(toCp1251(formula, encoding), size, out);
}
