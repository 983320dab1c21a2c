// A generator plug-in for the binding's tests, built in four variants: one that produces an
// exam source with mixed line ends, one without `GenMathExam`, one whose generator fails, and
// one whose text has no NUL in its first 4 MiB.

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {
std::string* exam = nullptr;
#if defined(GENERATOR_UNTERMINATED)
char unterminated[4 * 1024 * 1024];  // filled with "#", no NUL
#endif
}

extern "C" {

// How often DeleteExam has freed the text; read by the tests.
int DeleteCount = 0;

#if !defined(GENERATOR_MISSING)
const char* GenMathExam() {
#if defined(GENERATOR_THROWING)
    throw std::runtime_error("generator failed");
#elif defined(GENERATOR_UNTERMINATED)
    std::fill(std::begin(unterminated), std::end(unterminated), '#');
    return unterminated;
#else
    exam = new std::string("#them #nrand [1] #name LF\n#end\r\n#num 1\n");
    return exam->c_str();
#endif
}
#endif

void DeleteExam() {
    delete exam;
    exam = nullptr;
    ++DeleteCount;
}

}
