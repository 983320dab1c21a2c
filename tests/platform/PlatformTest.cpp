/*
 * Checks the conversions between Windows-1251, which the program's own texts use, and the UTF-8 of
 * file names and addresses, together with the ini parser and the crypt settings read through it.
 * Inputs are literals, so no test needs a file on disk. Conversions come in a replacing form and
 * in a strict one that returns no value, and the tests keep the two apart.
 */
#include "errors/AppException.h"
#include "platform/Charset.h"
#include "platform/FileAddress.h"
#include "platform/IniFile.h"
#include "storage/CryptSettings.h"

#include <gtest/gtest.h>

TEST(Charset, EveryWindows1251CharacterRoundTrips) {
    std::string all;
    for (int c = 1; c < 256; ++c)
        if (c != 0x98) all.push_back(static_cast<char>(c));
    const std::string utf8 = cp1251ToUtf8(all);
    EXPECT_EQ(utf8ToCp1251(utf8), all);
    EXPECT_EQ(cp1251ToUtf8("Ёж"), u8"Ёж");
    EXPECT_EQ(utf8ToCp1251(u8"Тест №1 — ок"), "Тест №1 — ок");
}

TEST(Charset, WhatCannotBeConvertedIsReplaced) {
    EXPECT_EQ(cp1251ToUtf8("a\x98z"), "a\xEF\xBF\xBDz");
    EXPECT_EQ(utf8ToCp1251("a\xF0\x9F\x98\x80" "b"), "a?b");  // an emoji: no such character in Windows-1251
    // The lead byte C3 needs a continuation byte and "(" is none, so C3 alone is replaced and the
    // bracket survives.
    EXPECT_EQ(utf8ToCp1251("a\xC3(b"), "a?(b");           // broken sequence
    EXPECT_EQ(utf8ToCp1251("end\xD0"), "end?");           // cut off at the end
    EXPECT_EQ(utf8ToCp1251(std::string(10000, 'x')).size(), 10000u);
}

TEST(Charset, ExactConversionRefusesWhatWindows1251CannotHold) {
    // An empty result falls back to "?", which differs from the expected text and fails the
    // comparison instead of reading a missing value.
    EXPECT_EQ(utf8ToCp1251Exact(u8"Иванов/тест 1.txt").value_or("?"), "Иванов/тест 1.txt");
    for (const char* name : {"a\xF0\x9F\x98\x80", u8"考试", "a\xC3(b", "end\xD0", "\xFF"}) EXPECT_FALSE(utf8ToCp1251Exact(name)) << name;
    EXPECT_EQ(fileSystemName("Ёж").value_or("?"), u8"Ёж");
    EXPECT_FALSE(fileSystemName("a\x98z"));  // unassigned: no file name comes from it
}

TEST(IniFile, ProfileSemantics) {
    const cIniFile ini = cIniFile::parse(
        "; comment\r\n[Crypt]\r\n  KEY0 = abc \r\nkey0=second\r\n[other]\r\nname=Иванов\r\n[CRYPT]\r\nlate=1\r\n");
    // Section and key are found in any letter case, the spaces around key and value are dropped,
    // and the first of two equal keys wins over "second".
    EXPECT_EQ(ini.value("crypt", "Key0").value_or("?"), "abc");
    EXPECT_EQ(ini.value("Other", "NAME").value_or("?"), "Иванов");
    // The later [CRYPT] continues the section opened as [Crypt].
    EXPECT_EQ(ini.value("crypt", "late").value_or("?"), "1");
    EXPECT_FALSE(ini.value("other", "key0"));
    EXPECT_FALSE(cIniFile::load("/nonexistent/Varnix.ini"));
}

TEST(IniFile, RemovingAValueTakesEveryLineOfItInItsSectionAlone) {
    cIniFile ini = cIniFile::parse("[Desk]\r\nDrag=1\r\n; kept\r\nx=2\r\n[other]\r\ndrag=3\r\n[DESK]\r\nDRAG=4\r\ny=5\r\n");
    ini.removeValue("desk", "drag");
    EXPECT_FALSE(ini.value("Desk", "Drag"));
    // Drag=1 and DRAG=4 go, as both sections are the same one in different case. The drag of
    // [other], the comment and the line ends stay as they were.
    EXPECT_EQ(ini.text(), "[Desk]\r\n; kept\r\nx=2\r\n[other]\r\ndrag=3\r\n[DESK]\r\ny=5\r\n");
    ini.removeValue("Desk", "absent");
    EXPECT_EQ(ini.value("Desk", "y").value_or("?"), "5");
}

TEST(CryptSettings, RejectsMissingAndMalformedValues) {
    // A key is 32 hex digits for 16 bytes, so the last pair, 0F, is expected at index 15.
    const std::string keys =
        "[Crypt]\nKey0=000102030405060708090A0B0C0D0E0F\nKey1=000102030405060708090A0B0C0D0E0F\n"
        "Key2=000102030405060708090A0B0C0D0E0F\nKey3=000102030405060708090A0B0C0D0E0F\n";
    const std::string key4 = "Key4=000102030405060708090A0B0C0D0E0F\n";
    const std::string weights = "AvtWeights=1,2,4,8,16,32,64,128,256,512,1024,2048,4096,8192,16384,32768\n";
    const std::string seed = "BstSeed=7\n";

    const sCryptSettings good = cryptSettingsFrom(cIniFile::parse(keys + key4 + weights + seed), "t.ini");
    EXPECT_EQ(good.keys[4][15], 0x0F);
    EXPECT_EQ(good.avtWeights[15], 32768u);
    EXPECT_EQ(good.bstSeed, 7u);

    // Each text departs from the accepted one in a single setting, so a rejection can be put down
    // to that setting.
    const std::string bad[] = {
        keys + weights + seed,                                                        // Key4 missing
        keys + "Key4=000102030405060708090A0B0C0D0E0\n" + weights + seed,              // 31 digits
        keys + "Key4=000102030405060708090A0B0C0D0EZZ\n" + weights + seed,             // not hex
        keys + key4 + "AvtWeights=1,2,3,8,16,32,64,128,256,512,1024,2048,4096,8192,16384,32768\n" + seed,
        keys + key4 + "AvtWeights=1,2,4\n" + seed,
        keys + key4 + "AvtWeights=1,2,4,8,16,32,64,128,256,512,1024,2048,4096,8192,16384,4294967295\n" + seed,
        keys + key4 + weights + "BstSeed=-1\n",
    };
    for (const std::string& text : bad) {
        try {
            cryptSettingsFrom(cIniFile::parse(text), "t.ini");
            // Reached when nothing was thrown; the text names the variant that got through.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const ECryptException& e) {
            // Searching backwards from position 0 can match at the start alone, which makes this a
            // prefix test. The detail after the file name is left open.
            EXPECT_EQ(e.message().rfind("(-1) Ошибка в настройках программы: t.ini", 0), 0u);
        }
    }
}

TEST(FileAddress, APathOfAnyNameIsPercentEncodedAsUtf8AndReadBack) {
    const struct {
        const char* path;  // Windows-1251
        const char* address;
    } cases[] = {
        {"/opt/varnix/", "file:///opt/varnix/"},
        {"/a-b_c.d~e/", "file:///a-b_c.d~e/"},
        {"/tmp/a #1/", "file:///tmp/a%20%231/"},
        {"/tmp/100%/\"q\"/x'y", "file:///tmp/100%25/%22q%22/x%27y"},
        {"/home/Тест/?&=+:@!", "file:///home/%D0%A2%D0%B5%D1%81%D1%82/%3F%26%3D%2B%3A%40%21"},
        {"/c/a\\b", "file:///c/a%5Cb"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fileAddress(c.path), c.address) << c.path;
        // The same table is read in reverse, so encoding has to lose nothing, not even the percent
        // sign or the backslash.
        EXPECT_EQ(addressPath(c.address).value_or("?"), c.path) << c.address;
    }
    // Pages may write the characters themselves or lower-case digits.
    EXPECT_EQ(addressPath("file:///home/Тест/a b%2fc%d0%a2").value_or("?"), "/home/Тест/a b/cТ");
}

TEST(FileAddress, WhatIsNoFileAddressOfAWindows1251PathIsRefused) {
    // Refused are other schemes, a single slash after the scheme, cut or non-hex escapes, and
    // bytes that are not UTF-8. The dash in %E2%80%94 exists in Windows-1251, but the emoji after
    // it does not.
    for (const char* address : {"/tmp/x", "http://host/x", "file:/tmp/x", "file:///a%", "file:///a%2", "file:///a%G1",
                                "file:///a%E2%80%94%F0%9F%98%80", "file:///a%FF"})
        EXPECT_FALSE(addressPath(address)) << address;
}
