/*
 * Hands the saved protocol to the desktop's mail client by running xdg-email and turns the outcome
 * into the program's own messages. MailSend checks the attachment, builds the argument vector,
 * waits for the tool and raises on failure; mailCodeOf and MapiErrorText together translate its
 * exit status into a text. GenMail is the page's way in: it supplies the configured recipient and
 * shows a mail failure as a warning instead of passing it on.
 */
#include "results/Mail.h"

#include "errors/AppException.h"
#include "errors/MessageBoxes.h"
#include "errors/Messages.h"
#include "platform/Charset.h"
#include "platform/FileAddress.h"
#include "platform/Files.h"
#include "platform/IniFile.h"
#include "platform/Process.h"
#include "text/TextHelpers.h"

#include <cerrno>
#include <optional>

namespace {

// xdg-email's exit statuses (xdg-utils): 1 wrong arguments (here only the address can be),
// 2 a missing file, 3 no mail client, 4 the client failed, 5 a file that cannot be read.
constexpr int kToolNoClient = 3;

// The mail interface code that tells the same failure.
int mailCodeOf(int toolStatus) {
    switch (toolStatus) {
        case 1: return 15;
        case 2: return 11;
        case 4: return 21;
        case 5: return 12;
    }
    // A status without a case of its own is told as code 2, the unknown failure.
    return 2;
}

// The tool's own words as one Windows-1251 line break-joined text, blanks at the ends cut.
std::string toolWords(const std::string& output) {
    // Line ends become message breaks first, so trailing empty lines show up as breaks at the end
    // and the loop cuts them one at a time. The loop relies on kMessageBreak being four characters
    // long.
    std::string words = ReplaceAll(utf8ToCp1251(output), "\n", kMessageBreak);
    while (words.size() >= 4 && words.compare(words.size() - 4, 4, kMessageBreak) == 0) words.resize(words.size() - 4);
    return words;
}

}  // namespace

std::string MapiErrorText(int code) {
    switch (code) {
        case 2: return "Неопознанная ошибка";
        case 3: return "Ошибка при авторизации";
        case 5: return "Недостаточно памяти для обработки запроса";
        case 8: return "Открыто слишком много сессий работы с почтовым клиентом";
        case 9: return "Слишком много файлов вложений";
        case 10: return "Слишком много адресов назначения";
        case 11: return "Файл вложения не найден";
        case 12: return "Невозможно открыть файл вложения";
        case 14: return "Адрес получателя отсутствует в адресной книге";
        case 15: return "Неверно указаны поля \"Кому\", \"Копия\" или \"Скрытая копия\" ";
        case 18: return "Текст сообщения слишком большой";
        case 19: return "Закрытие несуществующей сессии работы с почтовым клиентом";
        case 21: return "Невозможно отобразить диалоговое окно почтового клиента";
    }
    return {};
}

void MailSend(const std::string& recipient, const std::string& subject, const std::string& attachment) {
    const std::optional<std::string> file = fileSystemName(attachment);
    // A name that fileSystemName cannot give is reported like a missing file, before any program
    // is started.
    if (!file || !isRegularFile(attachment)) Raise(eMessage::AttachmentMissing, {attachment});

    std::vector<std::string> arguments = {"xdg-email", "--utf8"};
    // The subject and the recipient are converted because --utf8 announces UTF-8 arguments, while
    // callers pass Windows-1251.
    if (!subject.empty()) arguments.insert(arguments.end(), {"--subject", cp1251ToUtf8(subject)});
    // A name starting with "-" would be read as an option; "./" keeps it a file.
    arguments.insert(arguments.end(), {"--attach", file->front() == '-' ? "./" + *file : *file});
    if (!recipient.empty()) arguments.push_back(cp1251ToUtf8(recipient));

    const sProgramEnd end = runProgram(arguments, eProgramOutput::Caught);
    // ENOENT on starting means that the tool itself is absent. Other start failures fall through
    // to code 2 below, as there is no exit status to translate.
    if (!end.started && end.startError == ENOENT) Raise(eMessage::MailClientMissing);
    if (end.started && end.exitStatus == 0) return;
    if (end.started && end.exitStatus == kToolNoClient) Raise(eMessage::MailClientMissing);
    const std::string text = MapiErrorText(end.started ? mailCodeOf(end.exitStatus) : 2);
    const std::string words = toolWords(end.output);
    Raise(eMessage::MailClientFailure, {words.empty() ? text : Chained(text, words)});
}

std::string MailRecipient(const cInstallation& installation) { return installation.setting("Mail", "Recipient"); }

std::string GenMail(cDialogs& dialogs, const cInstallation& installation, const std::string& argument) {
    try {
        MailSend(MailRecipient(installation), "", addressPath(argument).value_or(argument));
    } catch (const EMapiMailException& e) {
        // Only mail failures end here; an exception of another type reaches the caller.
        showWarningBox(dialogs, e.message());
    }
    return {};
}
