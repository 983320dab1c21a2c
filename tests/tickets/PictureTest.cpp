// The picture element as a page shows it: pictures taken out of a library file built in the
// test, written as JPEG files, their tags at every font size, and each numbered failure of a
// damaged library.

#include "errors/AppException.h"
#include "platform/Files.h"
#include "platform/gdi/PictureFiles.h"
#include "storage/LittleEndian.h"
#include "support/Pictures.h"
#include "support/ProgramTree.h"
#include "support/TestFixtures.h"
#include "tickets/Picture.h"
#include "tickets/PictureLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// Each test gets a fresh library with the JPEG as the first entry and the bitmap as the second.
// The word offsets below the fixture count on that order, and the tests count on the sizes 100 x
// 50 and 75 x 25.
struct Picture : cFreshRunState {
    const std::string jpeg = jpegFile(100, 50, 0, 0, 200);
    const std::string bitmap = bitmapFile(75, 25, 200, 0, 0);
    const std::string library = tree.path("pics.jrs");

    Picture() {
        writeBytes(library, PictureLibraryFile({{"fig1.jpg", jpeg}, {"scheme.bmp", bitmap}}));
        run.pictureLibraryPath = library;
    }

    // The number is the picture's place in run.pictures, and the extension is .jpg for bitmaps
    // too.
    std::string file(int n) const { return tree.image("pic" + std::to_string(n) + ".jpg"); }

    // `name`: the picture's name as the tag's text alternative.
    std::string tag(int n, int width, int height, const std::string& name) const {
        // Tests compare whole strings, so this must match the written tag byte for byte, spacing
        // included.
        return "<img id=\"pic" + std::to_string(n) + "\" src=\"file://" + file(n) + "\" width=\"" + std::to_string(width) +
               "\" height=\"" + std::to_string(height) + "\" alt=\"" + name + "\"border=0 bgcolor=white align=middle />";
    }

    std::string failure(const std::string& name) {
        return failureOf<ETicketElementException>([&] { PictureHtml(run, name); });
    }

    // The library file with the 32-bit word at `at` replaced.
    void patchWord(std::size_t at, std::uint32_t word) {
        // Four bytes replace four, so the file keeps its length and the lengths quoted in the
        // expected messages stay right.
        std::string bytes = fileBytes(library), patched;
        appendWord(patched, word);
        bytes.replace(at, 4, patched);
        writeBytes(library, bytes);
    }
};

// Where the directory entries keep their sizes and offsets.
constexpr std::size_t kFirstSize = 12 + 52, kFirstOffset = 12 + 56, kSecondSize = 12 + 64 + 52;

// The lookup ignores blanks, "@" and case, while the list and the tag keep the name as the caller
// spelled it. Asking for the same picture twice writes a second file under the next number.
TEST_F(Picture, IsFoundWithoutRegardToBlanksAtSignsAndCaseAndCopiedAsItIs) {
    EXPECT_EQ(PictureHtml(run, " Fig1.JPG"), tag(0, 100, 50, " Fig1.JPG"));
    EXPECT_EQ(fileBytes(file(0)), jpeg);
    EXPECT_EQ(PictureHtml(run, "@fig1 .jpg"), tag(1, 100, 50, "@fig1 .jpg"));
    ASSERT_EQ(run.pictures.size(), 2u);
    EXPECT_EQ(run.pictures[0].name, " Fig1.JPG");
    EXPECT_EQ(run.pictures[1].width, 100);
    EXPECT_EQ(PictureHtml(run, "scheme.bmp"), tag(2, 75, 25, "scheme.bmp"));
    // Copied or converted, each picture is its file alone: no temporary file is left.
    std::vector<std::string> images = regularFilesIn(tree.image(""));
    // Sorting frees the comparison from the order in which the directory lists its files.
    std::sort(images.begin(), images.end());
    EXPECT_EQ(images, (std::vector<std::string>{"pic0.jpg", "pic1.jpg", "pic2.jpg"}));
}

TEST_F(Picture, BitmapIsWrittenAsJpegUnderTheJpgName) {
    EXPECT_EQ(PictureHtml(run, "SCHEME.bmp"), tag(0, 75, 25, "SCHEME.bmp"));
    const sRgbImage image = decodedJpegFile(file(0));
    ASSERT_EQ(image.width, 75);
    ASSERT_EQ(image.height, 25);
    // Row 12, column 37 is the centre of 75 x 25, at three bytes a pixel: (900 + 37) * 3 = 2811.
    // The byte there is red and the one two further is blue, so swapped channels would fail. JPEG
    // is lossy, hence limits instead of exact values.
    const std::size_t middle = (12 * 75 + 37) * 3;
    EXPECT_GT(image.rgb[middle], 180);  // red, as drawn
    EXPECT_LT(image.rgb[middle + 2], 40);
}

TEST_F(Picture, SizesFollowTheFontSteps) {
    const std::string page = "<p>" + PictureHtml(run, "fig1.jpg") + "</p>";
    const std::string bmp = PictureHtml(run, "scheme.bmp");
    run.FontBigger();  // page 18, pictures 16: factor 1.12
    EXPECT_EQ(RescalePictures(run, page), "<p>" + tag(0, 112, 56, "fig1.jpg") + "</p>");
    run.FontBigger();
    run.FontBigger();  // pictures 20: factor 1.36, so 75 is shown 102 wide (not the 101 of 75 * 1.36 in binary)
    // The tag passed in still shows 75 x 25, as it missed the earlier font steps. At factor 1.36
    // the height 25 becomes 34.
    EXPECT_EQ(RescalePictures(run, bmp), tag(1, 102, 34, "scheme.bmp"));
    EXPECT_EQ(PictureHtml(run, "fig1.jpg"), tag(2, 136, 68, "fig1.jpg"));
    // Twenty steps down after three up run into the smallest font, where the factor is 1 again and
    // the first tag comes back unchanged.
    for (int i = 0; i < 20; ++i) run.FontSmaller();
    EXPECT_EQ(RescalePictures(run, bmp), bmp);
}

TEST_F(Picture, RescalingTouchesOnlyTheTagsThisRunWrote) {
    const std::string ours = PictureHtml(run, "fig1.jpg");
    // Near misses: the right id with another source, a well-formed tag whose number is not in the
    // list, and a tag cut off after its id begins. The cut one stands directly before the real
    // tag, so the scan must not swallow that, and it also ends the whole text.
    const std::string others = "pic picture id=\"pic0\" <img id=\"pic0\" src=\"other.jpg\" width=\"1\" height=\"1\"> "
                               "<img id=\"pic9\" src=\"file://" + file(9) + "\" width=\"1\" height=\"1\"> <img id=\"pic";
    run.FontBigger();
    EXPECT_EQ(RescalePictures(run, others + ours + others), others + tag(0, 112, 56, "fig1.jpg") + others);
    // With the list empty, the old tag no longer belongs to the run and stays as it is. The font
    // is not reset, so the next picture is number 0 again but shown at 112 x 56.
    ReleasePictures(run);
    EXPECT_TRUE(run.pictures.empty());
    EXPECT_EQ(RescalePictures(run, ours), ours);
    EXPECT_EQ(PictureHtml(run, "fig1.jpg"), tag(0, 112, 56, "fig1.jpg")) << "numbering starts again";
}

TEST_F(Picture, DamagedLibrariesAndPicturesFailWithTheirNumbers) {
    const std::string prefix = "(36) Ошибка при обработке изображения: ";
    const std::string inLibrary = " из библиотеки: " + library + "<br>";
    const std::string conversion = "(-1) Ошибка конвертирования изображения";
    // Expected when the header could be read, so the message can quote the declared size, but the
    // pixel data falls short of it.
    const auto damaged = [&](const std::string& name, const std::string& size) {
        return prefix + name + inLibrary + conversion + "<br>Данные рисунка " + name + " размером " + size +
               " точек повреждены или кончаются раньше изображения";
    };
    // Here number 99 follows the library name directly, without the conversion line, because the
    // size is refused before any decoding.
    const auto tooLarge = [&](const std::string& name, const std::string& size) {
        return prefix + name + inLibrary + "(99) Рисунок " + name + " размером " + size +
               " точек больше допустимого: не более 4096 точек по стороне";
    };
    // The name and bytes are captured by value because the returned function runs later, in the
    // loop, when these parameters are gone. The new library holds this one picture alone.
    const auto holding = [&](const std::string& name, const std::string& bytes) {
        return [this, name, bytes] { writeBytes(library, PictureLibraryFile({{name, bytes}})); };
    };
    // Taken before any damage, both to restore the file for each case and to give the length
    // quoted in the messages.
    const std::string original = fileBytes(library);
    const auto size = std::to_string(original.size());
    // A 12-byte header and two 64-byte entries put the first picture at 12 + 128 = 140, the offset
    // in the messages. The large words catch sums done in 32 bits: 140 + 4294967295 would wrap to
    // 139, and 1073741824 entries of 64 bytes would wrap to 0, both seeming to fit. The entry
    // count is read as signed, so FFFFFFFF shows as -1, while the same word as a size shows as
    // 4294967295.
    struct Case {
        const char* what;
        // Some rows put new width and height words at bytes 18 to 25 of the bitmap, where its
        // header keeps them: A0 0F is 4000, within the limit but short of data, and 30 75 is
        // 30000, over the limit. The JPEG cut at FF DA plus 20 keeps its header and loses nearly
        // all of its scan.
        std::function<void()> damage;
        std::string name;
        // Failures of one picture begin with number 36 and its name; those of the library itself,
        // 33 and 35, come without that prefix.
        std::string message;
    } cases[] = {
        {"no such picture", [] {}, "fig2.jpg", prefix + "fig2.jpg" + inLibrary + "(38) В библиотеке рисунков отсутствует изображение: fig2.jpg"},
        {"offset beyond the file", [&] { patchWord(kFirstOffset, 0x7FFFFFF0); }, "fig1.jpg",
         prefix + "fig1.jpg" + inLibrary + conversion + "<br>Данные изображения (смещение 2147483632, байт " +
             std::to_string(jpeg.size()) + ") выходят за конец файла библиотеки длиной " + size + " байт"},
        {"size beyond the file", [&] { patchWord(kFirstSize, 0xFFFFFFFF); }, "fig1.jpg",
         prefix + "fig1.jpg" + inLibrary + conversion + "<br>Данные изображения (смещение 140, байт 4294967295) выходят за "
             "конец файла библиотеки длиной " + size + " байт"},
        {"directory longer than the file", [&] { patchWord(4, 0x40000000); }, "fig1.jpg",
         "(35) Оглавление библиотеки изображений: " + library + " (1073741824 изображений) не помещается в файле длиной " +
             size + " байт"},
        {"negative directory count", [&] { patchWord(4, 0xFFFFFFFF); }, "fig1.jpg",
         "(35) Оглавление библиотеки изображений: " + library + " (-1 изображений) не помещается в файле длиной " + size +
             " байт"},
        {"file shorter than its header", [&] { writeBytes(library, std::string("\0\0\0\0\1", 5)); }, "fig1.jpg",
         "(35) Оглавление библиотеки изображений: " + library + " (0 изображений) не помещается в файле длиной 5 байт"},
        {"no library file", [&] { std::filesystem::remove(library); }, "fig1.jpg",
         "(33) Библиотека изображений: " + library + " не найдена"},
        {"bitmap cut short", [&] { patchWord(kSecondSize, 200); }, "scheme.bmp", damaged("scheme.bmp", "75 x 25")},
        {"bitmap declaring more pixels than it holds",
         holding("scheme.bmp", bitmapFile(75, 25, 0, 0, 0).substr(0, 18) + std::string("\xA0\x0F\0\0\xA0\x0F\0\0", 8) +
                                   bitmapFile(75, 25, 0, 0, 0).substr(26)),
         "scheme.bmp", damaged("scheme.bmp", "4000 x 4000")},
        {"JPEG cut inside its header", holding("fig1.jpg", jpeg.substr(0, jpeg.size() / 2)), "fig1.jpg",
         prefix + "fig1.jpg" + inLibrary + conversion},
        {"JPEG cut inside its data", holding("fig1.jpg", jpeg.substr(0, jpeg.find("\xFF\xDA") + 20)), "fig1.jpg",
         damaged("fig1.jpg", "100 x 50")},
        {"JPEG ending at its end marker long before its image", holding("fig1.jpg", jpegClaiming(4096, 4096)), "fig1.jpg",
         damaged("fig1.jpg", "4096 x 4096")},
        // Refused from the header alone: decoding the first would take seconds, the last gigabytes.
        {"JPEG of a few hundred bytes declaring the largest JPEG", holding("fig1.jpg", jpegClaiming(65500, 65500)),
         "fig1.jpg", tooLarge("fig1.jpg", "65500 x 65500")},
        {"JPEG a pixel too wide", holding("fig1.jpg", jpegFile(4097, 8, 0, 0, 0)), "fig1.jpg", tooLarge("fig1.jpg", "4097 x 8")},
        {"bitmap a pixel too tall", holding("scheme.bmp", bitmapFile(2, 4097, 0, 0, 0)), "scheme.bmp",
         tooLarge("scheme.bmp", "2 x 4097")},
        {"bitmap declaring 30000 x 30000 in a few bytes",
         holding("scheme.bmp", bitmapFile(75, 25, 0, 0, 0).substr(0, 18) + std::string("\x30\x75\0\0\x30\x75\0\0", 8) +
                                   bitmapFile(75, 25, 0, 0, 0).substr(26)),
         "scheme.bmp", tooLarge("scheme.bmp", "30000 x 30000")},
        {"not a JPEG at all", holding("fig1.jpg", bitmap), "fig1.jpg", prefix + "fig1.jpg" + inLibrary + conversion},
        {"not a bitmap at all", holding("fig1.bmp", jpeg), "fig1.bmp", prefix + "fig1.bmp" + inLibrary + conversion},
    };
    for (const Case& c : cases) {
        // Restoring first keeps the damage of one row out of the next, and brings back the file
        // that one row deletes.
        writeBytes(library, original);
        c.damage();
        EXPECT_EQ(failure(c.name), c.message) << c.what;
        // A failed picture must leave neither a list entry nor a file, or the next one would not
        // get number 0.
        EXPECT_TRUE(run.pictures.empty()) << c.what;
        EXPECT_FALSE(std::filesystem::exists(file(0))) << c.what;
    }
}

// The limit of 4096 is inclusive, checked once by width with a JPEG and once by height with a
// bitmap; 4097 is refused above.
TEST_F(Picture, PicturesOfTheLargestSizeAreShownWhole) {
    writeBytes(library, PictureLibraryFile({{"wide.jpg", jpegFile(4096, 8, 0, 0, 200)}, {"tall.bmp", bitmapFile(8, 4096, 200, 0, 0)}}));
    EXPECT_EQ(PictureHtml(run, "wide.jpg"), tag(0, 4096, 8, "wide.jpg"));
    EXPECT_EQ(PictureHtml(run, "tall.bmp"), tag(1, 8, 4096, "tall.bmp"));
    // The tag alone would not show rows lost in the conversion, so the written file is decoded as
    // well.
    EXPECT_EQ(decodedJpegFile(file(1)).height, 4096);
}

TEST_F(Picture, LibraryFileKeepsEveryPictureUnderItsName) {
    const cPictureLibrary opened(library);
    const sPictureEntry* entry = opened.Find("SCHEME.BMP");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->name, "scheme.bmp");
    EXPECT_EQ(opened.Data(*entry), bitmap);
    // The whole name has to match, extension included; a miss gives a null pointer, not an
    // exception.
    EXPECT_EQ(opened.Find("scheme"), nullptr);
    // An entry has 52 bytes before its size word, so a name of 51 letters leaves one byte over and
    // 52 is too long.
    EXPECT_TRUE(fitsPictureName(std::string(51, 'a')));
    EXPECT_FALSE(fitsPictureName(std::string(52, 'a')));
    EXPECT_FALSE(fitsPictureName(""));
}

}  // namespace
