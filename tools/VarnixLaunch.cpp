// varnix-launch: the stand-in for the external launcher that starts the program for a
// student and takes the result. It makes the launcher's shared-memory section, starts the
// program with the seven flags, waits for it to end, prints the result block the program
// left there, and tells the mark by its exit status. Stopped by a signal, it passes the signal
// on to the program, waits for it and removes the section before it ends.

#include "platform/Charset.h"
#include "platform/ProgramDir.h"
#include "storage/Installation.h"
#include "platform/Process.h"
#include "platform/SharedMemory.h"
#include "results/ProtocolDocument.h"
#include "results/ResultBlock.h"
#include "tools/CommandLine.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

const char* const kUsage =
    u8"Использование: varnix-launch [--program ПРОГРАММА] -ln ФАМИЛИЯ -fn ИМЯ -pt ОТЧЕСТВО\n"
    u8"                     -l ЛОГИН -c ГОРОД -tp ТЕСТ\n"
    u8"\n"
    u8"  --program ПРОГРАММА  запускаемая программа (по умолчанию varnix рядом с varnix-launch);\n"
    u8"                       varnix-run принимает те же параметры и работает без окна\n"
    u8"  --help, --version\n"
    u8"\n"
    u8"Создаёт раздел общей памяти, запускает программу с параметром -sm и данными студента,\n"
    u8"ждёт её завершения и печатает результат, который она записала в раздел (UTF-8).\n"
    u8"Сигналы TERM, INT и HUP передаются программе; дождавшись её, varnix-launch удаляет раздел\n"
    u8"и завершается с кодом 2.\n"
    u8"Код выхода: 0 — «зачтено», 1 — «не зачтено», 2 — ошибка (программа не запустилась,\n"
    u8"завершилась с ошибкой или не оставила результата, запуск прерван сигналом) и неверная\n"
    u8"командная строка.\n";

// Exit statuses of this tool: the mark, or a failure of any kind.
constexpr int kPassed = 0, kNotPassed = 1, kFailure = 2;

const char* const kStudentFlags[] = {"-ln", "-fn", "-pt", "-l", "-c", "-tp"};

// The signals that stop a launch. They stay blocked from before the section exists to the
// end, so none ends this process with the section left behind: while the program runs they
// are passed on to it, afterwards they wait, pending, until the launch looks for them.
struct sStopSignal {
    int number;
    const char* name;
};
const sStopSignal kStopSignals[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};

sigset_t blockStopSignals() {
    sigset_t stops;
    sigemptyset(&stops);
    for (const sStopSignal& stop : kStopSignals) sigaddset(&stops, stop.number);
    sigprocmask(SIG_BLOCK, &stops, nullptr);
    return stops;
}

// The stop signal that came while the program ran or after it (0: none), by name.
const char* stopSignal(const sigset_t& stops, int passedOn) {
    const timespec now{};
    const int number = passedOn != 0 ? passedOn : sigtimedwait(&stops, nullptr, &now);
    for (const sStopSignal& stop : kStopSignals)
        if (stop.number == number) return stop.name;
    return nullptr;
}

// A section name no other launch of this user has now: the process and the moment.
std::string sectionName() {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return "varnix-launch-" + std::to_string(getpid()) + "-" + std::to_string(ticks);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> valued = {"--program"};
    valued.insert(valued.end(), std::begin(kStudentFlags), std::end(kStudentFlags));
    cCommandLine line("varnix-launch", kUsage, {}, valued);
    static_assert(kExitUsage == kFailure, "a wrong command line is a failure of the launch");
    if (!line.parse(argc, argv)) return line.exitStatus();
    if (!line.operands().empty()) return line.usageError(u8"лишний аргумент " + line.operands().front());

    const std::string name = sectionName();
    // The program's flags in the launcher's order, as given (UTF-8).
    std::vector<std::string> arguments = {"", "-sm", name};
    for (const char* flag : kStudentFlags) {
        const std::optional<std::string> value = line.value(flag);
        if (!value) return line.usageError(std::string(u8"нет параметра ") + flag);
        arguments.insert(arguments.end(), {flag, *value});
    }
    const std::optional<std::string> programDir = executableFolder();
    if (!programDir) {
        line.fail(kUnusableProgramDir);
        return kFailure;
    }
    arguments[0] = line.value("--program").value_or(cp1251ToUtf8(*programDir) + "varnix");

    const sigset_t stops = blockStopSignals();
    const std::unique_ptr<cSharedMemorySection> section = cSharedMemorySection::Create("/" + name, kResultBlockSize);
    if (!section) {
        line.fail("не удалось создать раздел общей памяти /" + utf8ToCp1251(name));
        return kFailure;
    }
    std::vector<int> passOn;
    for (const sStopSignal& stop : kStopSignals) passOn.push_back(stop.number);
    const sProgramEnd end = runProgram(arguments, eProgramOutput::ToOurErrors, passOn);
    if (!end.started) {
        line.fail("не удалось запустить " + utf8ToCp1251(arguments[0]));
        return kFailure;
    }
    if (const char* stop = stopSignal(stops, end.passedOn)) {
        line.fail(std::string("запуск прерван сигналом ") + stop);
        return kFailure;  // the section goes with its owner
    }

    const std::string block = section->Text();
    if (!block.empty()) line.print(block + "\n");
    const std::string mark = ProtocolValue(block, "MARK");
    int status = mark == kPassedMark ? kPassed : mark == kFailedMark ? kNotPassed : kFailure;
    if (end.exitStatus != 0) {
        line.fail(end.exitStatus < 0 ? "программа прервана сигналом"
                                     : "программа завершилась с кодом " + std::to_string(end.exitStatus));
        status = kFailure;
    } else if (block.empty()) {
        line.fail("программа не оставила результата");
    } else if (status == kFailure) {
        line.fail("в результате нет оценки");
    }
    return line.finish(status) == status ? status : kFailure;
}
