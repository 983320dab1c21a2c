#pragma once
// Exams for tests: a source written into the program tree as a plain ".txt" file and loaded
// the way a run loads it.

#include "exam/Exam.h"
#include "support/ProgramTree.h"

#include <memory>
#include <string>

inline std::unique_ptr<cExam> loadExam(const cProgramTree& tree, sRunState& run, const std::string& source,
                                       const std::string& name = "exam.txt") {
    const std::string path = tree.path(name);
    writeBytes(path, source);
    auto exam = std::make_unique<cExam>(run, "", false);
    exam->student().setExamPath(path);
    exam->Load(path);
    return exam;
}

// `count` input tickets "#num k #{#input #quest <prefix>k #end #stand (k)#end #}".
inline std::string inputTickets(int count, const std::string& prefix) {
    std::string tickets;
    for (int k = 1; k <= count; ++k)
        tickets += "#num " + std::to_string(k) + "\r\n#{#input #quest " + prefix + std::to_string(k) +
                   "\r\n#end\r\n#stand (" + std::to_string(k) + ")#end\r\n#}\r\n";
    return tickets;
}
