// Arbitrary bytes loaded as a plain ".txt" exam source, then read into themes and tickets and
// drawn: every failure must be a numbered exam error.

#include "errors/AppException.h"
#include "exam/Exam.h"
#include "exam/Random.h"
#include "exam/RunState.h"
#include "platform/ProgramDir.h"

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = [] {
        setProgramDir(VARNIX_DATA_DIR);
        return "/tmp/varnix-fuzz-exam-" + std::to_string(getpid()) + ".txt";
    }();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    runState() = {};
    SeedRandom(1);
    cExam exam("", false);
    exam.student().setExamPath(path);
    try {
        exam.Load(path);
        exam.StartTest();
    } catch (const EExamException&) {
    }
    return 0;
}
