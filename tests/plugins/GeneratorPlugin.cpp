// A generator plug-in for the binding's tests, built in three variants: one that produces an
// exam source with mixed line ends, one without `GenMathExam`, and one whose generator fails.

#include <stdexcept>
#include <string>

namespace {
std::string* exam = nullptr;
}

extern "C" {

// How often DeleteExam has freed the text; read by the tests.
int DeleteCount = 0;

#if !defined(GENERATOR_MISSING)
const char* GenMathExam() {
#if defined(GENERATOR_THROWING)
    throw std::runtime_error("generator failed");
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
