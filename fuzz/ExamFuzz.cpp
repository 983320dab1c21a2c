// Arbitrary bytes loaded as a plain ".txt" exam source, read into themes and tickets and
// drawn; then every drawn ticket is rendered, fed requests made of the input's last bytes,
// checked and rendered again as checked. Every failure must be a numbered error of the
// program.

#include "errors/AppException.h"
#include "exam/Exam.h"
#include "random/Random.h"
#include "run/RunState.h"
#include "storage/Installation.h"

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace {

// The ticket page's fields that tickets fill.
const char* const kTemplate =
    "#TICKET#|#FONTSIZE#|#ANSWERREZULT#|#CHECKED#|#IDARRAY#|#INITCHOICE#|#CHOICE#|#ARRAY#|#SIZE1#|#SIZE1#|#SIZE1#|"
    "#CHOICE#|#STYLE#|<div id=\"theory\" class=\"hidden\">";

// Every answer field of every kind, each carrying `value`.
std::string requestWith(const std::string& value) {
    return "THEORYSHOW=" + value + "&Choice=" + value + "&bmenu0=Select&bmenu1=" + value + "&Input=" + value +
           "&Input0=" + value + "&Input1=" + value + "&Essay=" + value;
}

void exerciseTicket(cTicket& ticket, const std::string& value) {
    ticket.Render(kTemplate, false);
    ticket.ReadAnswer(requestWith(value), false);
    ticket.Check(nullptr);
    ticket.ReadAnswer("Choice=" + value + "&Input=" + value, true);
    bool partial = false;
    ticket.Check(&partial);
    ticket.StudentAnswer();
    ticket.Render(kTemplate, false);
    ticket.ProtocolPage();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/varnix-fuzz-exam-" + std::to_string(getpid()) + ".txt";
    // The delivered program files; the images go to a folder of this process under /tmp.
    static const cInstallation installation(VARNIX_DATA_DIR, sUserPlaces{"/tmp", "/tmp/", "/tmp/"}, "");
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    sRunState run(installation);
    run.random.seed(1);
    cExam exam(run, "", false);
    exam.student().setExamPath(path);
    try {
        exam.Load(path);
        exam.StartTest();
    } catch (const EExamException&) {
        return 0;
    }
    const std::string value = bytes.substr(bytes.size() > 64 ? bytes.size() - 64 : 0);
    for (const auto& ticket : exam.tickets()) {
        try {
            exerciseTicket(*ticket, value);
        } catch (const ETicketException&) {  // (64) of a standard that cannot be expanded
        }
    }
    return 0;
}
