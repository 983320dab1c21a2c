// glyphet-render: the formula tool of exam authors. It renders a formula text with the
// program's renderer into a JPEG or PNG file and prints the formula's box, or the image a
// ticket page shows at a page font size, or renders a list of formulas into one sheet to
// look at.

#include "errors/AppException.h"
#include "errors/Messages.h"
#include "glyphet/Glyphet.h"
#include "platform/Charset.h"
#include "platform/Files.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/ImageFiles.h"
#include "tickets/Formula.h"
#include "tools/CommandLine.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The default size, the ranges and the gallery sizes named here are written out again as numbers
// in main and renderGallery, so a change has to be made in both places.
const char* const kUsage =
    u8"Использование: glyphet-render [ПАРАМЕТРЫ] [ФОРМУЛА] ВЫХОД.jpg|ВЫХОД.png\n"
    u8"               glyphet-render --gallery СПИСОК ВЫХОД.png\n"
    u8"\n"
    u8"  ФОРМУЛА        текст формулы; без него читается со стандартного ввода\n"
    u8"  --size N       размер шрифта в пунктах, от 1 до 400 (по умолчанию 16)\n"
    u8"  --page N       нарисовать формулу так, как её показывает страница билета при размере\n"
    u8"                 шрифта страницы N (от 4 до 400): тот же размер и те же поля\n"
    u8"  --utf8         текст формулы в UTF-8\n"
    u8"  --cp1251       текст формулы в Windows-1251\n"
    u8"                 (без них: UTF-8, если текст - верный UTF-8, иначе Windows-1251)\n"
    u8"  --gallery      нарисовать каждую формулу СПИСКА (по одной в строке; пустые строки и\n"
    u8"                 строки с \"##\" в начале пропускаются) в размерах 16, 18 и 24 на одном листе;\n"
    u8"                 с --page N - каждую так, как её показывает страница при размере N\n"
    u8"  --help, --version   эта справка, версия; -- заканчивает параметры\n"
    u8"\n"
    u8"Выводит размер формулы (с --page - изображения) как \"Ш x В\". Код завершения: 0 при успехе, 1 при ошибке,\n"
    u8"2 при неверной командной строке.\n";

enum class eEncoding { Detect, Utf8, Cp1251 };

// An empty or pure ASCII text counts as valid. Windows-1251 Cyrillic usually fails at the second
// byte: in "Пр" (CF F0) the lead CF asks for a continuation byte, and F0 is not one.
bool isValidUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte give the length; 0 marks a byte that cannot start a
        // character, such as a continuation byte.
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

// Only Detect looks at the bytes; with an option given, the user's word decides. Text taken as
// Windows-1251 passes unchanged.
std::string toCp1251(const std::string& text, eEncoding encoding) {
    const bool utf8 = encoding == eEncoding::Utf8 || (encoding == eEncoding::Detect && isValidUtf8(text));
    return utf8 ? utf8ToCp1251(text) : text;
}

// The comparison is exact, so main refuses an output name ending in ".PNG".
bool endsWith(const std::string& text, const char* suffix) {
    const std::size_t n = std::strlen(suffix);
    return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}

// The formula's box at `size`, or {0, 0} when it cannot be laid out.
sSize boxOf(const std::string& formula, int size) {
    cDeviceContext measuring;
    // The result packs the width into the low 16 bits and the height into the high 16: 0x0014003C
    // is 60 wide and 20 high. The unsigned type keeps the shift below from dragging a sign bit
    // along.
    const auto box = static_cast<std::uint32_t>(MSizeFormula(0, 0, &measuring, size, kBlack, formula.c_str()));
    return {static_cast<int>(box & 0xFFFF), static_cast<int>(box >> 16)};
}

// Every name without ".png" becomes a JPEG; main has already refused endings other than .jpg,
// .jpeg and .png.
bool writeImage(const cDeviceContext& dc, const std::string& path) {
    return endsWith(path, ".png") ? writePngFile(dc, path) : writeJpegFile(dc, path);
}

// The image a ticket page shows for `formula` at page font size `page`; the failure's
// numbered message in `failure` when it cannot be drawn.
bool drawAsPage(const std::string& formula, int page, cDeviceContext& image, std::string& failure) {
    // Other exception types are not caught here and pass on to the caller.
    try {
        DrawFormulaImage(formula, page, image);
        return true;
    } catch (const ETicketElementException& e) {
        failure = e.message();
        return false;
    }
}

// The image gets its size from DrawFormulaImage, so it is read from the image after drawing,
// whereas renderOne has to measure first.
int renderPage(cCommandLine& line, const std::string& formula, int page, const std::string& out) {
    cDeviceContext image;
    std::string failure;
    if (!drawAsPage(formula, page, image, failure)) return line.fail(failure);
    // fail expects Windows-1251, hence the plain literal and the converted file name; usageError
    // takes UTF-8, hence the u8 literals in main.
    if (!writeImage(image, out)) return line.fail("не удалось записать " + out);
    line.print(std::to_string(image.width()) + " x " + std::to_string(image.height()) + "\n");
    return line.finish(kExitOk);
}

int renderOne(cCommandLine& line, const std::string& formula, int size, const std::string& out) {
    const sSize box = boxOf(formula, size);
    // Must come before the bitmap is made: boxOf reports a formula it cannot lay out as {0, 0}.
    if (box.cx <= 0 || box.cy <= 0) return line.fail("у формулы пустой размер (нет текста или слишком глубокая вложенность)");
    cDeviceContext bitmap(box.cx, box.cy);
    // A width other than the one asked for shows that the bitmap was not made at this size.
    if (bitmap.width() != box.cx) return line.fail("формула слишком велика для изображения");
    // The font size has to be the one boxOf measured with, or the drawing would not match the
    // bitmap.
    MShowFormula(0, 0, &bitmap, size, kBlack, formula.c_str());
    if (!writeImage(bitmap, out)) return line.fail("не удалось записать " + out);
    line.print(std::to_string(box.cx) + " x " + std::to_string(box.cy) + "\n");
    return line.finish(kExitOk);
}

// One formula of a sheet in a column of its own.
struct sSheetCell {
    // Kept apart from the drawing because renderGallery needs the sizes of all cells before it can
    // create the sheet they are drawn on.
    sSize size;                                       // the room it takes
    std::function<void(cDeviceContext&, int, int)> draw;  // draws it with its top left at (x, y)
};

// A formula at font size `size`, with a grey frame showing its box.
sSheetCell formulaCell(const std::string& formula, int size) {
    const sSize box = boxOf(formula, size);
    // The captures are copies, since the drawing runs after this function has returned.
    return {box, [formula, size, box](cDeviceContext& sheet, int x, int y) {
                sheet.SelectPen({1, rgbColour(200, 200, 200)});
                // The frame lies one pixel outside the box, in the padding: a 60 x 20 box at (310,
                // 10) gets the corners (309, 9) and (371, 31).
                if (box.cx > 0) sheet.Rectangle(x - 1, y - 1, x + box.cx + 1, y + box.cy + 1);
                MShowFormula(x, y, &sheet, size, kBlack, formula.c_str());
            }};
}

// The image a page shows at page font size `page`, with a grey frame around the image; a
// formula that cannot be drawn shows its message.
sSheetCell pageCell(const std::string& formula, int page) {
    // std::function needs a copyable callable, so the drawing holds the image through a shared
    // pointer, which keeps it alive until the sheet is done.
    auto image = std::make_shared<cDeviceContext>();
    std::string failure;
    // A failed formula takes a fixed 300 x 16 cell for its message, so one bad entry does not stop
    // the sheet.
    if (!drawAsPage(formula, page, *image, failure))
        return {{300, 16}, [failure](cDeviceContext& sheet, int x, int y) { sheet.TextOut(x, y, failure); }};
    return {{image->width(), image->height()}, [image](cDeviceContext& sheet, int x, int y) {
                sheet.SelectPen({1, rgbColour(200, 200, 200)});
                sheet.Rectangle(x - 1, y - 1, x + image->width() + 1, y + image->height() + 1);
                for (int py = 0; py < image->height(); ++py)
                    for (int px = 0; px < image->width(); ++px) sheet.SetPixel(x + px, y + py, image->GetPixel(px, py));
            }};
}

// The sheet: one row a formula with its source text on the left, then the formula at each
// size with a grey frame showing its box, or with --page the image a page shows.
int renderGallery(cCommandLine& line, const std::string& listPath, const std::string& out, eEncoding encoding,
                  std::optional<int> page) {
    std::string text, reason;
    // kMessageBreak sets the reason on a line of its own, because forTerminal splits the message
    // there.
    if (readWholeFile(listPath, text, &reason) != eFileRead::Ok)
        return line.fail("не удалось прочитать " + listPath + (reason.empty() ? "" : kMessageBreak + reason));

    std::vector<std::string> formulas;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The last line may lack its line break; it then runs to the end of the text.
        if (end == std::string::npos) end = text.size();
        // Hides the command line of the same name until the end of the loop body, so line.fail
        // cannot be called in here.
        std::string line = text.substr(start, end - start);
        // Lets lists with CR LF line ends work; otherwise a blank line would hold a "\r" and count
        // as a formula.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // rfind with position 0 tests only the start of the line, so a formula beginning with a
        // single "#", such as "#v(b,2)", is kept. The encoding is detected line by line, so one
        // list may mix both.
        if (!line.empty() && line.rfind("##", 0) != 0) formulas.push_back(toCp1251(line, encoding));
        start = end + 1;
    }
    if (formulas.empty()) return line.fail("в " + listPath + " нет формул");

    const std::vector<int> sizes = page ? std::vector<int>{*page} : std::vector<int>{16, 18, 24};
    constexpr int kLabelWidth = 300, kPad = 10;
    sLogFont labelFont;
    labelFont.face = "Liberation Sans";
    labelFont.pixelHeight = 12;
    // cells[i] and heights[i] belong to formulas[i]; the second index of cells matches sizes and
    // widths.
    std::vector<std::vector<sSheetCell>> cells;
    std::vector<int> widths(sizes.size(), 0);
    std::vector<int> heights;
    for (const std::string& f : formulas) {
        std::vector<sSheetCell>& row = cells.emplace_back();
        // The least row height leaves room for the 12-pixel label when the formulas are lower or
        // have an empty box.
        int height = 16;
        for (std::size_t s = 0; s < sizes.size(); ++s) {
            row.push_back(page ? pageCell(f, sizes[s]) : formulaCell(f, sizes[s]));
            widths[s] = std::max(widths[s], row.back().size.cx);
            height = std::max(height, row.back().size.cy);
        }
        heights.push_back(height + 2 * kPad);
    }
    int sheetW = kLabelWidth, sheetH = 0;
    // Columns of 60, 70 and 90 pixels give a sheet 300 + 80 + 90 + 110 = 580 wide; a row whose
    // tallest cell is 34 takes 54.
    for (int w : widths) sheetW += w + 2 * kPad;
    for (int h : heights) sheetH += h;
    cDeviceContext sheet(sheetW, sheetH);
    if (sheet.width() != sheetW || sheet.height() != sheetH) return line.fail("лист слишком велик для изображения");
    sheet.SelectFont(labelFont);
    int y = 0;
    for (std::size_t i = 0; i < formulas.size(); ++i) {
        // The text is Windows-1251 here, one byte a character, so the cut at 48 cannot split a
        // letter.
        sheet.TextOut(4, y + kPad, formulas[i].substr(0, 48));
        int x = kLabelWidth;
        for (std::size_t s = 0; s < sizes.size(); ++s) {
            cells[i][s].draw(sheet, x + kPad, y + kPad);
            // Moves on by the width of the column, not of the cell, which keeps the columns
            // aligned from row to row.
            x += widths[s] + 2 * kPad;
        }
        // Selected anew for each row and after its cells, because their drawing selects a darker
        // pen.
        sheet.SelectPen({1, rgbColour(230, 230, 230)});
        sheet.MoveTo(0, y + heights[i] - 1);
        sheet.LineTo(sheetW, y + heights[i] - 1);
        y += heights[i];
    }
    if (!writePngFile(sheet, out)) return line.fail("не удалось записать " + out);
    line.print("формул: " + std::to_string(formulas.size()) + ", " + std::to_string(sheetW) + " x " + std::to_string(sheetH) + "\n");
    return line.finish(kExitOk);
}

}  // namespace

int main(int argc, char** argv) {
    cCommandLine line("glyphet-render", kUsage, {"--utf8", "--cp1251", "--gallery"}, {"--size", "--page"});
    if (!line.parse(argc, argv)) return line.exitStatus();
    if (line.has("--utf8") && line.has("--cp1251")) return line.usageError(u8"--utf8 и --cp1251 нельзя задать вместе");
    const eEncoding encoding = line.has("--utf8") ? eEncoding::Utf8 : line.has("--cp1251") ? eEncoding::Cp1251 : eEncoding::Detect;
    int size = 16;
    if (const std::optional<std::string> text = line.value("--size")) {
        const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), size);
        // The whole value has to be a number: for "16pt" reading stops at "p", short of the end,
        // and the value is refused. An empty value or one too big for int sets error.
        if (error != std::errc() || end != text->data() + text->size() || size < 1 || size > 400)
            return line.usageError(u8"размер - число от 1 до 400");
    }
    std::optional<int> page;
    if (const std::optional<std::string> text = line.value("--page")) {
        int value = 0;
        const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
        if (error != std::errc() || end != text->data() + text->size() || value < 4 || value > 400)
            return line.usageError(u8"размер шрифта страницы - число от 4 до 400");
        // A page font size fixes the formula's size too, so a separate --size would contradict it.
        if (line.value("--size")) return line.usageError(u8"--size и --page нельзя задать вместе");
        page = value;
    }
    const std::vector<std::string>& args = line.operands();
    if (line.has("--gallery")) {
        if (args.size() != 2 || !endsWith(args[1], ".png")) return line.usageError(u8"--gallery ждёт СПИСОК и ВЫХОД.png");
        // Both names are converted before either is tested, so a run with two unusable names
        // reports both.
        const std::optional<std::string> list = line.path(0), out = line.path(1);
        // path has printed the message already and nothing has gone to standard output, so finish
        // is not needed.
        if (!list || !out) return kExitFailed;
        return renderGallery(line, *list, *out, encoding, page);
    }
    // A formula that starts with "-" reaches the operands only behind "--", as in "-- -x out.png".
    if (args.empty() || args.size() > 2) return line.usageError(u8"нужны формула (или стандартный ввод) и выходной файл");
    if (!endsWith(args.back(), ".jpg") && !endsWith(args.back(), ".jpeg") && !endsWith(args.back(), ".png"))
        return line.usageError(u8"выходной файл должен оканчиваться на .jpg, .jpeg или .png");
    // Done before standard input is read, so an unusable name fails without waiting for a formula.
    const std::optional<std::string> out = line.path(args.size() - 1);
    if (!out) return kExitFailed;
    std::string formula;
    if (args.size() == 2) {
        formula = args[0];
    } else {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) formula.append(buffer, n);
        // fread returns 0 at the end of input and on an error alike; this tells them apart, so a
        // partly read formula is not drawn.
        if (std::ferror(stdin)) return line.fail("не удалось прочитать стандартный ввод");
    }
    while (!formula.empty() && (formula.back() == '\n' || formula.back() == '\r')) formula.pop_back();
    if (page) return renderPage(line, toCp1251(formula, encoding), *page, *out);
    return renderOne(line, toCp1251(formula, encoding), size, *out);
}
