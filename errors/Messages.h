#pragma once
// The catalogue of the program's messages: every failure text with its number and, where it
// is fixed, the exception kind it is raised as. A numbered message starts with "(N) ". "{}"
// in a text stands for a value that the raising site supplies (a path, a theme number), in
// order. A message followed by the inner message it reports is joined to it by kMessageBreak,
// the one line break of composed messages, so that a tool splits a chain at that text alone.

#include <initializer_list>
#include <string>

enum class eMessage {
    ProgramFault,              // (-1) an impossible branch of the program
    NoTickets,                 // (-1) a test without tickets
    SettingsFault,             // (-1) the program's settings file
    PictureConversion,         // (-1) a picture of the library that cannot be converted
    FileCannotOpen,            // (1)
    FileMissing,               // (3)
    UnsupportedVersion,        // (4)
    ChecksumMismatch,          // (5)
    RegistrationTemplateUnreadable,  // (7)
    ErrorTemplateUnreadable,   // (8)
    TicketTemplateUnreadable,  // (9)
    ExamUnreadable,            // (10)
    TitleTemplateUnreadable,   // (11)
    ResultTemplateUnreadable,  // (12)
    CannotWriteFile,           // (13)
    ProtocolNotSaved,          // (14)
    TestGeneration,            // (20)
    RegistrationIncomplete,    // (21)
    ExamFileAbsent,            // (22)
    PictureLibraryAttach,      // (24)
    QuestionSyntax,            // (25)
    QuestionText,              // (26)
    AnswerGeneration,          // (27)
    TicketGeneration,          // (28)
    QuestionMissing,           // (29)
    PictureLibraryMissing,     // (30)
    QuestionElement,           // (32)
    PictureLibraryUnreadable,  // (33)
    TableTooDeep,              // (34)
    TableTooLarge,             // (34)
    TableTooLargeWithNested,   // (34)
    PictureLibraryMemory,      // (35) no memory for the directory
    PictureDirectoryTooLong,   // (35) a directory that the file cannot hold
    PictureFailure,            // (36)
    PictureMissing,            // (38)
    FormulaFailure,            // (39)
    FormulaFileFailure,        // (40)
    TicketPage,                // (41)
    UnknownTicketKind,         // (42)
    ThemeTooSmall,             // (43)
    NotInstalled,              // (48)
    HelpRecord,                // (51)
    AnswerFailure,             // (63)
    AnswerList,                // (64)
    ProtocolTicketCheck,       // (65)
    ResultFailure,             // (66)
    SecondCopy,                // (69)
    FormulaNoInk,              // (73)
    BstFormat,                 // (74)
    FieldCount,                // (75)
    AvtFailure,                // (77)
    VariantCount,              // (78)
    MailClientFailure,         // (80)
    AttachmentMissing,         // (81)
    MailClientMissing,         // (82)
    CrcError,                  // (84)
    ItalicsUnbalanced,         // (85)
    TitleBlock,                // (86)
    SourceUnparsable,          // (87)
    QuestionTypes,             // (89)
    RawTextUnbalanced,         // (90) #ttstart or #math
    TagUnbalanced,             // (90) any other paired tag
    LauncherExchange,          // (91)
    GeneratorFailure,          // (92)
    WeightMissing,             // (93)
    EssayNoMaxLength,          // (94)
    EssayNoAnswer,             // (95)
    ParamsFailure,             // (96)
    LockFailure,               // (97)
    ProtocolLayout,            // (98) a protocol file whose elements are not those of the format, in order
    PictureTooLarge,           // (99) a picture whose header declares more pixels on a side than are shown
    RequestTooLong,            // (100) a request longer than the dispatcher takes
    BadRequest,                // unnumbered: the page of a request the dispatcher cannot read
    QuestionPlace,             // unnumbered: the theme and ticket that (25), (32) and question failures name
    NameTagMissing,            // unnumbered: inner message of (10)
    ParamsUnrecognised,        // unnumbered: inner message of (96)
    TextTooShort,              // unnumbered: inner message of (13)
    PictureOutsideLibrary,     // unnumbered: inner message of the picture's (-1)
    PictureDataShort,          // unnumbered: inner message of the picture's (-1)
    VariantFlagMissing,        // unnumbered: inner message of (26)
    VariantTooShort,           // unnumbered: inner message of (26); the last, as the catalogue checks
};

// Joins a message to the inner message that follows it.
inline constexpr const char* kMessageBreak = "<br>";

// The message's number; 0 for the unnumbered inner messages (no failure is numbered 0).
int MessageNumber(eMessage id);

// The text of `id`: "(N) " and its words, each "{}" replaced by the next of `values`.
std::string Message(eMessage id, std::initializer_list<std::string> values = {});

// `outer`, then kMessageBreak, then `inner`.
std::string Chained(const std::string& outer, const std::string& inner);

// Throws Message(id, values) as the exception kind the catalogue gives `id`.
[[noreturn]] void Raise(eMessage id, std::initializer_list<std::string> values = {});

// Throws Chained(Message(id, values), inner) as the exception kind the catalogue gives `id`.
[[noreturn]] void RaiseChained(eMessage id, const std::string& inner, std::initializer_list<std::string> values = {});
