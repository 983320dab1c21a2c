#pragma once
// A whole exam run for the protocol's tests: a program tree with its "Rez" folder, a
// registered student, an exam of one theme per ticket (so that the test keeps the source's
// order), the title page shown and the test started at 05.03.2009 14:07:09 UTC.

#include "support/ExamSource.h"
#include "support/TestFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>
#include <time.h>

struct ProtocolRun : ::testing::Test {
    static constexpr std::int64_t kStart = 1236262029;  // 05.03.2009 14:07:09 UTC

    cProgramTree tree;
    cManualClock clock;
    sRunState run{tree.installation()};
    std::unique_ptr<cExam> exam;

    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
        run.clock = &clock;
        clock.setCalendar(kStart);
        std::filesystem::create_directories(tree.path("Rez"));
    }

    // A ticket of its own theme; `body` is what stands between "#{" and "#}".
    static std::string theme(const std::string& body) {
        return "#them #nrand [1] #name T #end\r\n#num 1\r\n#{" + body + "\r\n#}\r\n";
    }
    static std::string input(const std::string& standard, int weight = -1) {
        return theme((weight >= 0 ? "#weight " + std::to_string(weight) + " " : std::string()) + "#input #quest Q " +
                     standard + " #end #stand " + standard + " #end");
    }

    // Loads `params` + a title block + `tickets`, registers Sample Anna Bella for the exam
    // "alg", and unless `showTitle` is false shows the title page before the test starts.
    void start(const std::string& params, const std::string& tickets, bool showTitle = true) {
        exam = std::make_unique<cExam>(run, "", false);
        const std::string path = tree.path("Lib/alg.vxt.txt");
        writeBytes(path, params + "#zast #vuz Uni #end #name Paper #end #spec Inf #end #end\r\n" + tickets);
        cStudentReg& student = exam->student();
        student.setExamPath(path);
        student.setName("Sample", "Anna", "Bella");
        student.setExamName("alg");
        student.setBirthDate({85, 5, 2});
        student.setState("Region");
        student.setCity("Town");
        student.setSpecCode("0000");
        student.setLogin("iv");
        student.setBaseType(3);
        exam->Load(path);
        if (showTitle) exam->TitleHtml();
        exam->StartTest();
    }

    // Answers ticket `index` of the test with `fields` and checks it, `ms` after the last request.
    void answer(std::int32_t index, const std::string& fields, std::uint32_t ms = 0) {
        exam->setCurrentTicket(index);
        clock.advance(ms);
        exam->RecordAnswer(fields, true);
    }

    std::vector<std::string> savedFiles() const {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(tree.path("Rez")))
            if (entry.is_regular_file()) files.push_back(entry.path().string().substr(tree.dir().size()));
        return files;
    }
};
