#pragma once
// The benchmarks' exams: 30 (or any number of) tickets without formulas, five of each kind, with theory,
// comments and a table, all in one theme and all drawn; tickets of ten formulas each; and
// an exam written to a file, loaded and started as a run does; the installation they run in.

#include "exam/Exam.h"
#include "storage/Installation.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <stdlib.h>

// The installation of the program tree `programDir` (ending in "/") for the benchmarks, made
// once per tree and kept for the run; the lock, the configuration and the image folder lie
// in a temporary folder of the run.
inline const cInstallation& benchInstallation(const std::string& programDir) {
    static std::map<std::string, std::unique_ptr<cInstallation>> made;
    std::unique_ptr<cInstallation>& installation = made[programDir];
    if (!installation) {
        std::string user = (std::filesystem::temp_directory_path() / "varnix-bench-user-XXXXXX").string();
        if (!mkdtemp(user.data())) std::abort();
        user += "/";
        installation = std::make_unique<cInstallation>(programDir, sUserPlaces{user, user, user}, "");
    }
    return *installation;
}

inline std::string ticketOfKind(int k) {
    const std::string quest = "#quest Вопрос " + std::to_string(k) +
                              ": что показывает таблица? #tabl [2] [2] \"a\" \"b\" \"c\" \"d\" #end\r\n"
                              "#helpstart Справка к вопросу. #helpstop #solvstart Разбор ошибки. #solvstop\r\n#end\r\n";
    switch (k % 6) {
    case 0: return "#input " + quest + "#stand ({Москва,Moscow,Мск})#end\r\n";
    case 1: return "#numinput " + quest + "#number [2,5] [0.01] #end\r\n";
    case 2: return "#choice #show ColorRect(1,1,1) #quest Выберите: #5sПариж #6nЛондон #3nРим #end\r\n";
    case 3: return "#menu #size 3 " + quest + "#vars да #end #varn нет #end #varn не знаю #end\r\n";
    case 4: return "#varinput #size 2 #quest x = #5_____ , y = #5_____ #end #stand 1 #end #stand ({2,два}) #end\r\n";
    default: return "#essay " + quest + "#maxlength 500 #end #stand (закон {Ома,Кирхгофа}) #end #stand ток #end\r\n";
    }
}

// `tickets` tickets of the six kinds in turn, all in one theme and all drawn.
inline std::string mixedTicketSource(int tickets) {
    std::string source = "#zast\r\n#vuz Университет #end\r\n#name Основы электротехники #end\r\n#end\r\n"
                         "#them #nrand [" + std::to_string(tickets) + "] #name Цепи постоянного тока #end\r\n";
    for (int k = 1; k <= tickets; ++k) source += "#num " + std::to_string(k) + "\r\n#{" + ticketOfKind(k) + "#}\r\n";
    return source;
}

inline std::string thirtyTicketSource() { return mixedTicketSource(30); }

// `tickets` input tickets, all drawn, each with ten formulas: a root over a fraction with an
// index, as questions write them.
inline std::string tenFormulaSource(int tickets) {
    std::string source = "#zast\r\n#name Формулы #end\r\n#end\r\n#them #nrand [" + std::to_string(tickets) +
                         "] #name Дроби #end\r\n";
    for (int k = 1; k <= tickets; ++k) {
        source += "#num " + std::to_string(k) + "\r\n#{#input #quest Вычислите:";
        for (int i = 1; i <= 10; ++i) source += " #math (sqrt(x+" + std::to_string(i) + ")+1)/#l(y,3) #end,";
        source += "\r\n#end\r\n#stand (1)#end\r\n#}\r\n";
    }
    return source;
}

// `source` written to `path`, loaded, and its test started with the first ticket page.
// Throws as cExam::Load and TicketHtml do.
inline std::unique_ptr<cExam> startedExam(sRunState& run, const std::string& path, const std::string& source) {
    std::ofstream(path, std::ios::binary) << source;
    auto exam = std::make_unique<cExam>(run, "", false);
    exam->student().setExamPath(path);
    exam->Load(path);
    exam->TicketHtml(0);
    return exam;
}
