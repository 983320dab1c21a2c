/*
 * Takes an exam run from the registration page to the title page. StartRun parses the student's
 * fields, looks for a saved protocol and calls Load, which gets normalised text from ReadSource
 * and cuts it into parameters and title block. TitleHtml needs the logo_ that Load makes, and the
 * titleShown_ it sets later decides whether StartTest creates a protocol. Failures while loading
 * go through one helper that turns them into numbered exam messages.
 */
#include "exam/Exam.h"

#include "errors/AppException.h"
#include "errors/Messages.h"
#include "source/SourceNormaliser.h"
#include "pages/FinishPage.h"
#include "platform/Files.h"
#include "results/SavedProtocol.h"
#include "storage/Container.h"
#include "storage/FileKind.h"
#include "text/TagVocabulary.h"
#include "text/TextHelpers.h"
#include "tickets/PictureLibrary.h"

cExam::cExam(sRunState& run, std::string examListPath, bool restartAllowed)
    : run_(run), restartAllowed_(restartAllowed) {
    tagVocabulary();  // built once, by the first exam of the process
    run_.examListPath = std::move(examListPath);
}

// Left to implicit destruction, protocol_ would go after tickets_, logo_ and student_, which are
// declared later and so destroyed earlier.
cExam::~cExam() {
    protocol_.reset();  // it reads the tickets, the record and the images that go below
    cleanFolder(run_.installation->imagesDir());
}

std::string cExam::NormaliseSource(const std::string& text) {
    sNormalisedSource normalised = normaliseSource(text);
    hasSolutions_ = normalised.hasSolutions;
    return std::move(normalised.text);
}

namespace {

// Runs a step of loading `fileName`, reporting its failures as exam errors.
template <class F>
auto loading(const std::string& fileName, F step) {
    try {
        return step();
    } catch (const EExamParamsException& e) {
        RaiseChained(eMessage::ParamsFailure, e.message());
    } catch (const ETicketException& e) {
        RaiseChained(eMessage::TestGeneration, e.message());
    } catch (const EReadExamException& e) {
        RaiseChained(eMessage::ExamUnreadable, e.message(), {fileName});
    } catch (const EExamLogoException& e) {
        RaiseChained(eMessage::ExamUnreadable, e.message(), {fileName});
    }
}

}  // namespace

std::string cExam::ReadFile(const std::string& fileName) {
    return loading(fileName, [&] {
        return fileExtension(fileName) == ".txt" ? readPlainFile(fileName) : readContainer(fileName, run_.codec);
    });
}

std::string cExam::ReadSource(const std::string& fileName, std::optional<std::string> given) {
    // ReadFile already wraps its own failures, so it stays outside the helper below and a read
    // error is not chained twice.
    std::string text = given ? std::move(*given) : ReadFile(fileName);
    return loading(fileName, [&] {
        // A credit-test marker at the very start has no effect.
        const std::size_t zachet = text.find("#zachet");
        // Only the first marker is looked at, and one at position 30 or later stays in the text.
        // For a marker at position 5, characters 5 to 11 go.
        if (zachet != std::string::npos && zachet < 30) text.erase(zachet, 7);
        return NormaliseSource(text);
    });
}

void cExam::Load(const std::string& fileName, std::optional<std::string> given) {
    std::string text = ReadSource(fileName, std::move(given));
    loading(fileName, [&] {
        // Must be counted before the text is moved into the parser.
        numTagCount_ = static_cast<std::uint32_t>(CountOf(text, "#num"));  // "#number", "#numinput", "#numberwork" count too
        parser_ = std::make_unique<cParser>(std::move(text));

        std::string header;
        parser_->ReadBlock("", "#zast", header, false);
        params_ = std::make_unique<cExamParams>(run_, std::move(header));
        if (!params_->bmplib().empty()) {
            const std::string& examPath = student_.examPath();
            try {
                // The library is looked for beside the exam: /a/b.txt with lib gives /a/lib.
                // Without a slash, npos + 1 wraps to 0 and the library name stands alone.
                AttachPictureLibrary(run_, examPath.substr(0, examPath.rfind('/') + 1) + params_->bmplib());
            } catch (const ETicketElementException& e) {
                RaiseChained(eMessage::PictureLibraryAttach, e.message());
            }
        }
        std::string titleText;
        parser_->ReadBlock("#zast", "#end", titleText, true);
        logo_ = std::make_unique<cExamLogo>(titleText);
    });
}

std::string cExam::RegistrationHtml(const std::string& startExamPath) {
    try {
        return FinishPage(student_.BuildRegistrationPage(run_, startExamPath));
    } catch (const EStudentRegException& e) {
        RaiseChained(eMessage::TestGeneration, e.message());
    }
}

bool cExam::StartRun(const std::string& request) {
    student_.ParseRegistration(run_, request);
    std::string saved;
    const bool found = loading(student_.examPath(), [&] { return FindSavedProtocol(run_, student_, saved); });
    if (found) {
        if (!restartAllowed_) return false;
        earlierProtocol_ = saved;
    }
    Load(student_.examPath());
    return true;
}

std::string cExam::TitleHtml() {
    if (!logo_) Raise(eMessage::ProgramFault);
    // Set before the page is built, so a title page that fails still counts as shown for
    // StartTest.
    titleShown_ = true;
    try {
        return FinishPage(logo_->TitlePage(run_, student_.ExamCaption()));
    } catch (const EExamLogoException& e) {
        RaiseChained(eMessage::TestGeneration, e.message());
    }
}

std::string cExam::FinishPage(std::string page) const {
    // params_ is null until Load has read the parameters, so a registration page built before that
    // passes false here.
    return finishPage(std::move(page), run_, hasSolutions_, params_ != nullptr);
}
