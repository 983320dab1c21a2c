// The student record: the registration form's fields, the dates, LastUser.ini and the
// registration page.
#include "errors/AppException.h"
#include "platform/IniFile.h"
#include "results/StudentReg.h"
#include "support/ProgramTree.h"
#include "support/Registration.h"
#include "support/TestFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The exam file has to exist, since ParseRegistration refuses a path without a file; its content
// does not matter here. `exam` can use `tree` in its initializer because the base class is
// constructed first.
struct StudentReg : cFreshRunState {
    cStudentReg student;
    std::string exam = tree.path("Lib/alg.vxt");
    StudentReg() { writeBytes(exam, "x"); }
};

}  // namespace

TEST_F(StudentReg, LauncherStartStringGivesEveryField) {
    // substr(9) cuts off "BUTTON=1&", so parsing starts at st_examname. The relative path with a
    // backslash is resolved against the program's tree and must equal `exam`.
    student.ParseRegistration(run, std::string("BUTTON=1&st_examname=Lib\\alg.vxt&st_examoptional=Обязательно&st_surname=Sample"
                                               "&st_name=Anna&st_patron=Bella&st_birthdate=01.01.1930&st_state=blank"
                                               "&st_city=Town&st_exam=alg&speccode=0000&st_login=iv&baseType=3")
                                       .substr(9));
    EXPECT_EQ(student.examPath(), exam);
    EXPECT_FALSE(student.optional());
    EXPECT_EQ(student.surname(), "Sample");
    EXPECT_EQ(student.patron(), "Bella");
    // The date holds the years since 1900, the day, and the month counted from 0, so 01.01.1930 is
    // {30, 1, 0}.
    EXPECT_EQ(student.birthDate(), (sBirthDate{30, 1, 0}));
    EXPECT_EQ(student.state(), "blank");
    EXPECT_EQ(student.city(), "Town");
    EXPECT_EQ(student.examName(), "alg");
    EXPECT_EQ(student.specCode(), "0000");
    EXPECT_EQ(student.login(), "iv");
    EXPECT_EQ(student.baseType(), 3);
    EXPECT_EQ(student.ExamCaption(), "");
    EXPECT_EQ(student.ShortName(run), "Sample A.B.");
}

TEST_F(StudentReg, FieldsAreCutAndReadAsTheFormSendsThem) {
    sRegistrationForm form{exam};
    // The surname is cut to 64 characters and the login to 8, silently and without a failure.
    form.surname = std::string(70, 'S');
    form.login = "0123456789";
    form.optional = "Обязательно   ";
    form.baseType = "";
    // Day and month may come with one digit: 5.3.1985 is read as {85, 5, 2}, and FormatDate writes
    // it back padded as 05.03.1985.
    form.birthDate = "5.3.1985";
    student.ParseRegistration(run, form.fields());
    EXPECT_EQ(student.surname(), std::string(64, 'S'));
    EXPECT_EQ(student.login(), "01234567");
    EXPECT_FALSE(student.optional());  // blanks before the "&" are dropped
    EXPECT_EQ(student.baseType(), -1);
    EXPECT_EQ(student.birthDate(), (sBirthDate{85, 5, 2}));
    EXPECT_EQ(cStudentReg::FormatDate(student.birthDate()), "05.03.1985");

    // An empty value counts as optional; the mandatory word seen above is what makes the exam not
    // optional.
    form.optional = "";
    form.baseType = "2x";
    student.ParseRegistration(run, form.fields());
    EXPECT_TRUE(student.optional());
    EXPECT_EQ(student.ExamCaption(), "Аттестационное испытание по направлению 0000");
}

TEST_F(StudentReg, MissingFieldsAndExamAreNumberedFailures) {
    // Returns the text of the failure that parsing the form raises, so each case below only has to
    // spoil one field.
    const auto failure = [&](const sRegistrationForm& form) {
        return failureOf<EStudentRegException>([&] { student.ParseRegistration(run, form.fields()); });
    };
    sRegistrationForm form{exam};
    form.patron = "";
    EXPECT_EQ(failure(form), "(21) Не все поля формы регистрации заполнены");
    EXPECT_EQ(failureOf<EStudentRegException>([&] { student.ParseRegistration(run, ""); }),
              "(21) Не все поля формы регистрации заполнены");
    // Keys out of order leave their fields empty.
    EXPECT_EQ(failureOf<EStudentRegException>([&] {
                  // The fields are looked for in one fixed order. Here st_surname stands before
                  // st_examname, so it is already behind the reader when its turn comes.
                  student.ParseRegistration(run, "st_surname=a&st_examname=" + exam + "&st_name=b");
              }),
              "(21) Не все поля формы регистрации заполнены");
    form = sRegistrationForm{tree.path("Lib/none.vxt")};
    EXPECT_EQ(failure(form), "(22) Файл: " + tree.path("Lib/none.vxt") + " с тестом отсутствует");
    form = sRegistrationForm{tree.path("Lib")};  // a folder is no exam file
    EXPECT_NE(failure(form).find("(22)"), std::string::npos);
}

// Parts that are absent come from `today`, here 20 December 2026. In "40.13.2000" the day is held
// to 31 and the month to index 11. Letters read as 0: the day rises to 1 and the month to index 0,
// but the year is not clamped and becomes 0 - 1900 = -1900.
TEST(StudentRegDates, MissingPartsAreTodaysAndRangesClamped) {
    const sBirthDate today{126, 20, 11};
    EXPECT_EQ(cStudentReg::ParseDate("", today), today);
    EXPECT_EQ(cStudentReg::ParseDate("7", today), (sBirthDate{126, 7, 11}));
    EXPECT_EQ(cStudentReg::ParseDate("40.13.2000", today), (sBirthDate{100, 31, 11}));
    EXPECT_EQ(cStudentReg::ParseDate("x.y.z", today), (sBirthDate{-1900, 1, 0}));
    EXPECT_EQ(cStudentReg::FormatDate({0, 1, 0}), "01.01.1900");
}

TEST_F(StudentReg, LastUserKeepsItsOtherSectionsAndTakesNoLineBreaks) {
    // The file starts with a comment, a foreign section and an old surname, so the test can tell
    // an update in place from a rewrite of the whole file.
    writeBytes(tree.path("LastUser.ini"), "; kept\r\n[Other]\r\nA=1\r\n[User]\r\nSurname=Old\r\n");
    sRegistrationForm form{exam};
    // Written as it is, this surname would end its line and open a section of its own. Each CR and
    // each LF becomes one blank, hence the two blanks at each former line break.
    form.surname = "Иванов\r\n[Application]\r\nOnlyOneItemFromSection=1";
    student.ParseRegistration(run, form.fields());
    const cIniFile ini = *cIniFile::load(tree.path("LastUser.ini"));
    EXPECT_EQ(ini.value("Other", "A").value_or("?"), "1");
    EXPECT_EQ(ini.value("User", "Surname").value_or("?"), "Иванов  [Application]  OnlyOneItemFromSection=1");
    EXPECT_EQ(ini.value("User", "Birthdate").value_or("?"), "05.03.1985");
    // "?" would stand for a key without a value, so the empty string shows that the key is there
    // and did not take the 1 from the surname.
    EXPECT_EQ(ini.value("Application", "OnlyOneItemFromSection").value_or("?"), "");
    EXPECT_NE(fileBytes(tree.path("LastUser.ini")).find("; kept\r\n"), std::string::npos);

    // A fresh object shows that the values come from the file and not from the student that was
    // just parsed.
    cStudentReg next;
    next.LoadLastUser(tree.installation().lastUserPath());
    EXPECT_EQ(next.surname(), "Иванов  [Application]  OnlyOneItemFromSection=1");
    EXPECT_EQ(next.birthDate(), (sBirthDate{85, 5, 2}));
    EXPECT_EQ(next.login(), "petrov");

    // In demo mode the form is used but nothing is written.
    std::filesystem::remove(tree.path("LastUser.ini"));
    run.demoMode = true;
    student.ParseRegistration(run, form.fields());
    EXPECT_FALSE(std::filesystem::exists(tree.path("LastUser.ini")));
    // `next` still holds the values loaded before. Loading from an absent file must reset them to
    // defaults instead of keeping them, and it does not throw.
    next.LoadLastUser(tree.installation().lastUserPath());
    EXPECT_EQ(next.surname(), "");
    EXPECT_EQ(next.birthDate().year, 0);
    EXPECT_EQ(next.onlyOneItemFromSection(), "0");
}

TEST_F(StudentReg, PageShowsTypedTextsEscapedAndTheLastUser) {
    sRegistrationForm form{exam};
    // The surname tries to leave its quoted attribute and also carries a "#", the sign that
    // template placeholders are built from. Both the quote and the "#" must reach the page as
    // character references.
    form.surname = "x'><script>window.external.GenMail('#a')</script>";
    form.state = "Край~amp;Область";
    student.ParseRegistration(run, form.fields());
    // The page is built by a student that has parsed nothing, so what it shows has come through
    // LastUser.ini, which ParseRegistration wrote.
    cStudentReg shown;
    const std::string page = shown.BuildRegistrationPage(run, "");
    EXPECT_EQ(page.find("<script>window"), std::string::npos);
    EXPECT_NE(page.find("value='x&#39;&gt;&lt;script&gt;window.external.GenMail(&#39;&#x0023;a&#39;)&lt;/script&gt;'"),
              std::string::npos);
    EXPECT_NE(page.find("value='05.03.1985'"), std::string::npos);
    EXPECT_NE(page.find(">KARVO<"), std::string::npos);
    EXPECT_NE(page.find("formDemoMode = false"), std::string::npos);
    // With an empty exam path the placeholder stays in the page unfilled.
    EXPECT_NE(page.find("path: '#EXAMNAME#'"), std::string::npos);  // no command-line exam
    EXPECT_FALSE(run.demoMode);
}

TEST_F(StudentReg, DemoListAndCommandLineExamFillThePage) {
    // Building the page from this list, which ends in "#demo#", switches run.demoMode on and
    // replaces the student's data with the demo values. The accessors below are therefore read
    // only after the call.
    writeBytes(tree.path("Lib/ListExamStud.txt"), "<option value='Lib/Demo.txt' data-exam='demo'>Demo</option>#demo#");
    run.examListPath = tree.path("Lib/ListExamStud.txt");
    // Runs of blanks in the name shrink to one. The title then joins name and speciality: the name
    // gains ". ", while "Математика." already has its full stop and gets only a blank.
    writeBytes(tree.path("Lib/start.txt"), "#zast #name  Алгебра   и  логика #end #spec Математика. #end #end");
    const std::string page = student.BuildRegistrationPage(run, tree.path("Lib/start.txt"));
    EXPECT_TRUE(run.demoMode);
    EXPECT_EQ(student.surname(), "Demo");
    EXPECT_EQ(student.login(), "ab123cde");
    EXPECT_NE(page.find("<option value='Lib/Demo.txt' data-exam='demo'>Demo</option>"), std::string::npos);
    EXPECT_NE(page.find("value='01.01.2001'"), std::string::npos);
    EXPECT_NE(page.find("title: 'Алгебра и логика. Математика. '"), std::string::npos);
    EXPECT_NE(page.find("optional: 'Обязательно', path: '" + tree.path("Lib/start.txt") + "'"), std::string::npos);
    EXPECT_NE(page.find("formDemoMode = true"), std::string::npos);
}

TEST_F(StudentReg, UnreadableTemplateOrListIsSeven) {
    // Nothing in this test creates the list, so the first failure comes from the list alone while
    // the template is still in place.
    run.examListPath = tree.path("Lib/ListExamSchool.vxt");
    EXPECT_EQ(failureOf<EStudentRegException>([&] { student.BuildRegistrationPage(run, ""); }).rfind(
                  "(7) Ошибка при чтении шаблона формы регистрации<br>(", 0),
              0u);
    // Clearing the list path rules out the first cause, so the second failure can only come from
    // the removed template. Both share number 7 and differ only in the bracketed text, which is
    // not compared.
    run.examListPath.clear();
    std::filesystem::remove(tree.path("HtmlTemplates/RegistrationSchool.vxt"));
    EXPECT_EQ(failureOf<EStudentRegException>([&] { student.BuildRegistrationPage(run, ""); }).rfind(
                  "(7) Ошибка при чтении шаблона формы регистрации<br>(", 0),
              0u);
}
