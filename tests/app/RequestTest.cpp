// The request text built from a page's elements, and the command line of the program.
#include "app/CommandLine.h"
#include "app/Request.h"

#include <gtest/gtest.h>

TEST(BuildRequest, FieldsInDocumentOrderWithCheckBoxesOnlyWhenTicked) {
    EXPECT_EQ(buildRequest({}), "");
    EXPECT_EQ(buildRequest({{"hidden", "BUTTON", "11"},
                            {"hidden", "TICKETNUM", "2"},
                            {"hidden", "TIME", "100"},
                            {"text", "TimeDigits", "00:01:40"},
                            {"checkbox", "bmenu0", "on", true},
                            {"checkbox", "bmenu1", "on", false},
                            {"radio", "r", "x", false},
                            {"text", "Input", "  два   слова  "},
                            {"textarea", "Essay", "a  ~amp; b"}}),
              "BUTTON=11&TICKETNUM=2&TIME=100&bmenu0=Select&r=x&Input=два слова&Essay=a ~amp; b");
    EXPECT_EQ(buildRequest({{"checkbox", "only", "", false}}), "");
}

TEST(CommandLine, SevenFlagsAndTheirTwoCounters) {
    const sCommandLine student = readCommandLine({"-ln", "Sample", "-fn", "Anna", "-pt", "Bella", "-l", "iv", "-c",
                                                  "Town", "-tp", "/x/Tests/math.v1.vxt"});
    EXPECT_EQ(student.flagCount, 6);
    EXPECT_EQ(student.studentFlagCount, 6);
    EXPECT_EQ(launcherRequest(student),
              "BUTTON=1&st_examname=/x/Tests/math.v1.vxt&st_examoptional=Обязательно&st_surname=Sample&st_name=Anna"
              "&st_patron=Bella&st_birthdate=01.01.1930&st_state=blank&st_city=Town&st_exam=math&speccode=0000"
              "&st_login=iv&baseType=3");

    // "-sm" twice with five student flags still counts seven; the missing field stays empty.
    const sCommandLine twice = readCommandLine({"-sm", "a", "-sm", "b", "-ln", "S", "-fn", "A", "-pt", "B", "-l", "l", "-tp", "t"});
    EXPECT_EQ(twice.flagCount, 7);
    EXPECT_EQ(twice.studentFlagCount, 5);
    EXPECT_EQ(twice.sharedMemory, "b");
    EXPECT_EQ(twice.city, "");

    // A flag as the very last argument is not recognised; flags are compared exactly.
    const sCommandLine last = readCommandLine({"-LN", "x", "-ln"});
    EXPECT_EQ(last.flagCount, 0);
    EXPECT_EQ(last.surname, "");
}
