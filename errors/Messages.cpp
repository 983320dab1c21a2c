/*
 * Turns a message id into its finished text and, for the raising functions, into an exception of
 * the matching class. One constant table holds the number, kind and wording of each message, and a
 * lookup is plain indexing by the id, so the rows must follow the order of eMessage; the compiler
 * checks this. Raise and RaiseChained compose the text through Message and then hand it to
 * raiseAs, which picks the class from the row's kind. Nothing here changes at run time, so the
 * functions may be called in any order.
 */
#include "errors/Messages.h"

#include "errors/AppException.h"

#include <cassert>
#include <cstddef>
#include <iterator>

namespace {

// The kind a message is raised as.
enum class eKind {
    // Each value needs a case in raiseAs. EKeyControlException has no value here, so no row of the
    // catalogue can raise it.
    Exam, ExamParams, ExamLogo, ReadExam, Ticket, TicketElement, TranslateInput, Crypt, Protocol, StudentReg, Security, Mail
};

// One catalogue row. It only points at string literals, which live as long as the program, so rows
// own nothing and can be built at compile time.
struct Entry {
    // Repeats the row's position. Only catalogueInOrder reads it; lookups go by index.
    eMessage id;
    // Does not identify a message: 34 stands in three rows, 35 and 90 in two each, and -1 and 0 in
    // several. 0 suppresses the "(N) " prefix.
    int number;
    eKind kind;
    // The count and order of the "{}" markers are a contract with the raising sites. Changing them
    // here means changing the values passed there, which the compiler does not check.
    const char* text;
};

// A new message needs its row at the same position as its enumerator. Changing a row's kind
// changes which catch sites receive the failure.
constexpr Entry kCatalogue[] = {
    {eMessage::ProgramFault, -1, eKind::Exam, "Ошибка в коде программы"},
    {eMessage::NoTickets, -1, eKind::Ticket, "В тесте нет ни одного билета"},
    {eMessage::SettingsFault, -1, eKind::Crypt, "Ошибка в настройках программы: {}"},
    {eMessage::PictureConversion, -1, eKind::TicketElement, "Ошибка конвертирования изображения"},
    {eMessage::FileCannotOpen, 1, eKind::ReadExam, "Файл: {} отсутствует"},
    {eMessage::FileMissing, 3, eKind::ReadExam, "Файл: {} отсутствует"},
    {eMessage::UnsupportedVersion, 4, eKind::ReadExam, "Версия файла: {} не поддерживается"},
    {eMessage::ChecksumMismatch, 5, eKind::ReadExam, "Контрольная сумма файла: {} не совпадает"},
    {eMessage::RegistrationTemplateUnreadable, 7, eKind::StudentReg, "Ошибка при чтении шаблона формы регистрации"},
    {eMessage::ErrorTemplateUnreadable, 8, eKind::Exam, "Ошибка при чтении шаблона формы критической ошибки"},
    {eMessage::TicketTemplateUnreadable, 9, eKind::Exam, "Ошибка при чтении шаблона формы билета"},
    {eMessage::ExamUnreadable, 10, eKind::Exam, "Ошибка при чтении теста, файл:{}"},
    {eMessage::TitleTemplateUnreadable, 11, eKind::ExamLogo, "Ошибка при чтении шаблона формы заставки"},
    {eMessage::ResultTemplateUnreadable, 12, eKind::Protocol, "Ошибка при чтении шаблона формы результата"},
    {eMessage::CannotWriteFile, 13, eKind::ReadExam, "Невозможно отредактировать файл:{}"},
    {eMessage::ProtocolNotSaved, 14, eKind::Protocol, "Ошибка при сохранении протокола"},
    {eMessage::TestGeneration, 20, eKind::Exam, "Ошибка при генерации теста"},
    {eMessage::RegistrationIncomplete, 21, eKind::StudentReg, "Не все поля формы регистрации заполнены"},
    {eMessage::ExamFileAbsent, 22, eKind::StudentReg, "Файл: {} с тестом отсутствует"},
    {eMessage::PictureLibraryAttach, 24, eKind::Ticket, "Ошибка подключения библиотеки рисунков"},
    {eMessage::QuestionSyntax, 25, eKind::Ticket, "Ошибка в синтаксисе теста."},
    {eMessage::QuestionText, 26, eKind::Ticket, "Ошибка при генерации текста вопроса"},
    {eMessage::AnswerGeneration, 27, eKind::Ticket, "Ошибка при генерации ответа"},
    {eMessage::TicketGeneration, 28, eKind::Exam, "Ошибка при генерации билета, Тема #{} , Билет #{}"},
    {eMessage::QuestionMissing, 29, eKind::Ticket, "Отсутствует блок с текстом вопроса"},
    {eMessage::PictureLibraryMissing, 30, eKind::TicketElement, "Файл: {} с библиотекой рисунков отсутствует"},
    {eMessage::QuestionElement, 32, eKind::Ticket, "Ошибка при генерации графического элемента билета."},
    {eMessage::PictureLibraryUnreadable, 33, eKind::TicketElement, "Библиотека изображений: {} не найдена"},
    {eMessage::TableTooDeep, 34, eKind::TicketElement, "Слишком глубокая вложенность таблиц (не более {} уровней)"},
    {eMessage::TableTooLarge, 34, eKind::TicketElement, "Слишком большая таблица: {} x {} (не более {} ячеек)"},
    {eMessage::TableTooLargeWithNested, 34, eKind::TicketElement,
     "Слишком большая таблица: {} x {} (не более {} ячеек вместе с вложенными таблицами)"},
    {eMessage::PictureLibraryMemory, 35, eKind::TicketElement,
     "Не хватает памяти для обработки библиотеки изображений: {}"},
    {eMessage::PictureDirectoryTooLong, 35, eKind::TicketElement,
     "Оглавление библиотеки изображений: {} ({} изображений) не помещается в файле длиной {} байт"},
    {eMessage::PictureFailure, 36, eKind::TicketElement, "Ошибка при обработке изображения: {} из библиотеки: {}"},
    {eMessage::PictureMissing, 38, eKind::TicketElement, "В библиотеке рисунков отсутствует изображение: {}"},
    {eMessage::FormulaFailure, 39, eKind::TicketElement, "Ошибка при обработке формулы"},
    {eMessage::FormulaFileFailure, 40, eKind::TicketElement, "Невозможно создать файл изображения формулы: {}"},
    {eMessage::TicketPage, 41, eKind::Exam, "Ошибка при генерации билета"},
    {eMessage::UnknownTicketKind, 42, eKind::Exam, "Неподдерживаемый тип вопроса: {} в Теме №{} Билет №{}"},
    {eMessage::ThemeTooSmall, 43, eKind::Exam, "Требуемое количество билетов для темы: {} больше, чем имеется в БД"},
    {eMessage::NotInstalled, 48, eKind::Exam, "Программа не установлена на жесткий диск"},
    {eMessage::HelpRecord, 51, eKind::Security, "Ошибка при проверке оригинала файла справки: {}"},
    {eMessage::AnswerFailure, 63, eKind::TranslateInput, "Ошибка при обработке ответа"},
    {eMessage::AnswerList, 64, eKind::Ticket, "Невозможно сформировать список правильных ответов Тема #{} Билет #{}"},
    {eMessage::ProtocolTicketCheck, 65, eKind::Protocol, "Ошибка при проверке ответа Тема #{} Билет #{}"},
    {eMessage::ResultFailure, 66, eKind::Exam, "Ошибка при вычислении общей оценки"},
    {eMessage::SecondCopy, 69, eKind::Security, "Невозможно запустить вторую копию программы"},
    {eMessage::FormulaNoInk, 73, eKind::TicketElement, "Невозможно прорисовать изображение"},
    {eMessage::BstFormat, 74, eKind::Crypt, "Неверный формат bst-файла"},
    {eMessage::FieldCount, 75, eKind::Ticket,
     "Количество объявленных полей для ввода ответа меньше чем имеется в вопросе"},
    {eMessage::AvtFailure, 77, eKind::Crypt, "Ошибка в работе алгоритма криптографии avt-файла"},
    {eMessage::VariantCount, 78, eKind::Ticket, "Количество объявленных вариантов не соответствует имеющимся в вопросе"},
    // Worded as the program has always reported a failed compose step (without "с").
    {eMessage::MailClientFailure, 80, eKind::Mail, "Ошибка при работе почтовым клиентом: \r\n{}"},
    {eMessage::AttachmentMissing, 81, eKind::Mail, "Файл вложения отсутствует: {}"},
    {eMessage::MailClientMissing, 82, eKind::Mail, "Почтовый клиент не найден"},
    {eMessage::CrcError, 84, eKind::ReadExam, "Ошибка CRC файла: {}"},
    {eMessage::ItalicsUnbalanced, 85, eKind::Ticket, "Последовательность ‘#dec…#norm’  не сбалансирована."},
    {eMessage::TitleBlock, 86, eKind::ExamLogo, "Ошибка в блоке заголовка теста #zast...#end"},
    {eMessage::SourceUnparsable, 87, eKind::Exam, "Невозможно разобрать тест после: Тема №{} '{}' Билет №{}"},
    {eMessage::QuestionTypes, 89, eKind::Ticket, "Ошибка в определении типов вопросов, вопрос №{}"},
    {eMessage::RawTextUnbalanced, 90, eKind::Exam, "Тег #ttstart или #math несбалансирован"},
    {eMessage::TagUnbalanced, 90, eKind::Exam, "Тег {} несбалансирован"},
    {eMessage::LauncherExchange, 91, eKind::Protocol, "Ошибка взаимодействия со сторонним приложением"},
    {eMessage::GeneratorFailure, 92, eKind::ReadExam, "Файл: {} генерирует ошибку"},
    {eMessage::WeightMissing, 93, eKind::Ticket, "Пропущен вес вопроса, Тема #{}, Билет #{}"},
    {eMessage::EssayNoMaxLength, 94, eKind::Ticket,
     "Отсутствует определение максимального размера ответа на вопрос типа эссе"},
    {eMessage::EssayNoAnswer, 95, eKind::Ticket, "Не задан верный ответ для вопроса типа 'essay'"},
    {eMessage::ParamsFailure, 96, eKind::Exam, "Ошибка при обработке параметров теста"},
    {eMessage::LockFailure, 97, eKind::Security, "Не удалось занять файл блокировки {}: {}"},
    {eMessage::ProtocolLayout, 98, eKind::Protocol, "Файл: {} не является протоколом результатов: ожидался тег {}"},
    {eMessage::PictureTooLarge, 99, eKind::TicketElement,
     "Рисунок {} размером {} x {} точек больше допустимого: не более {} точек по стороне"},
    {eMessage::RequestTooLong, 100, eKind::Exam, "Запрос длиной {} байт не принят: допустимо не более {} байт"},
    {eMessage::BadRequest, 0, eKind::Exam, "Некорректный CGI-запрос"},
    {eMessage::QuestionPlace, 0, eKind::Ticket, "\n Тема #{} , Билет #{}"},
    {eMessage::NameTagMissing, 0, eKind::ReadExam, "В тексте теста отсутствует тег #name"},
    {eMessage::ParamsUnrecognised, 0, eKind::ExamParams, "Не все параметры теста распознаны"},
    {eMessage::TextTooShort, 0, eKind::ReadExam, "Текст короче 10 байт: файл с ним нельзя было бы прочитать"},
    {eMessage::PictureOutsideLibrary, 0, eKind::TicketElement,
     "Данные изображения (смещение {}, байт {}) выходят за конец файла библиотеки длиной {} байт"},
    {eMessage::PictureDataShort, 0, eKind::TicketElement,
     "Данные рисунка {} размером {} x {} точек повреждены или кончаются раньше изображения"},
    {eMessage::VariantFlagMissing, 0, eKind::Ticket, "Пропущен флаг правильности ответа"},
    {eMessage::VariantTooShort, 0, eKind::Ticket, "Неверное количество символов в ответе"},
};

// Row i holds message i, so that a message is found by its value.
constexpr bool catalogueInOrder() {
    // Finds swapped rows and gaps. Without the NoTickets row, for example, SettingsFault with
    // value 2 would stand at index 1 and the check would fail.
    for (std::size_t i = 0; i < std::size(kCatalogue); ++i)
        if (static_cast<std::size_t>(kCatalogue[i].id) != i) return false;
    // The loop ends with the table, so rows missing at the end show up only in this count. It
    // relies on VariantTooShort being the last enumerator: a message added after it must take its
    // place here.
    return std::size(kCatalogue) == static_cast<std::size_t>(eMessage::VariantTooShort) + 1;
}
static_assert(catalogueInOrder(), "one catalogue row per message, in the order of eMessage");

// Has no range check of its own: the id must be a declared enumerator, for which the assertion
// above guarantees a row.
const Entry& messageOf(eMessage id) { return kCatalogue[static_cast<std::size_t>(id)]; }

// Throws by concrete class, since catch sites select failures by type. The text is taken by value
// and moved on into the exception.
[[noreturn]] void raiseAs(eKind kind, std::string text) {
    // There is no default, so a compiler that warns about unhandled enumerators can point out a
    // kind without a case.
    switch (kind) {
        case eKind::Exam: throw EExamException(std::move(text));
        case eKind::ExamParams: throw EExamParamsException(std::move(text));
        case eKind::ExamLogo: throw EExamLogoException(std::move(text));
        case eKind::ReadExam: throw EReadExamException(std::move(text));
        case eKind::Ticket: throw ETicketException(std::move(text));
        case eKind::TicketElement: throw ETicketElementException(std::move(text));
        case eKind::TranslateInput: throw ETranslateInputException(std::move(text));
        case eKind::Crypt: throw ECryptException(std::move(text));
        case eKind::Protocol: throw EProtocolException1(std::move(text));
        case eKind::StudentReg: throw EStudentRegException(std::move(text));
        case eKind::Security: throw ESecurityException(std::move(text));
        case eKind::Mail: throw EMapiMailException(std::move(text));
    }
    // Reached only with a value outside eKind. It also keeps the [[noreturn]] promise, as
    // returning from such a function is undefined behaviour.
    throw EExamException(Message(eMessage::ProgramFault));
}

}  // namespace

// Several ids can give the same number, so compare ids where messages must be told apart.
int MessageNumber(eMessage id) { return messageOf(id).number; }

// Copies the wording piece by piece, putting one value in place of each marker. FileMissing with
// the value "a.vxt" gives "(3) Файл: a.vxt отсутствует".
std::string Message(eMessage id, std::initializer_list<std::string> values) {
    const Entry& message = messageOf(id);
    // Only 0 drops the prefix; -1 is printed like any other number, as "(-1) ".
    std::string text = message.number != 0 ? "(" + std::to_string(message.number) + ") " : std::string();
    const std::string words = message.text;
    // Points into the caller's list, which is guaranteed only for the duration of the call, so the
    // values are copied into the text and the pointer is not kept.
    const std::string* value = values.begin();
    // End of the part of the wording already handled, markers included.
    std::size_t copied = 0;
    // Searches the wording and not the growing result, so a "{}" inside a supplied value, such as
    // a file name, stays as it is and uses up no further value.
    for (std::size_t at = words.find("{}"); at != std::string::npos; at = words.find("{}", copied)) {
        // The two asserts demand exactly one value per marker. In a build with NDEBUG they vanish:
        // a marker without a value then becomes empty, and surplus values are ignored.
        assert(value != values.end());
        text.append(words, copied, at - copied);
        if (value != values.end()) text += *value++;
        copied = at + 2;
    }
    assert(value == values.end());
    // Appends the rest, which is the whole wording when it has no marker. For a text ending in
    // "{}", such as CrcError, the start equals the length, which append accepts and adds nothing.
    return text.append(words, copied, std::string::npos);
}

// The inner text may itself be a chain, so repeated wrapping puts the outermost message first and
// the cause last.
std::string Chained(const std::string& outer, const std::string& inner) { return outer + kMessageBreak + inner; }

// The kind comes from the row, so a raising site cannot choose a class that differs from the
// catalogue.
void Raise(eMessage id, std::initializer_list<std::string> values) { raiseAs(messageOf(id).kind, Message(id, values)); }

// The class thrown is that of the outer message. Of the inner failure only its text survives, so
// handlers further out can no longer select it by type.
void RaiseChained(eMessage id, const std::string& inner, std::initializer_list<std::string> values) {
    raiseAs(messageOf(id).kind, Chained(Message(id, values), inner));
}
