#include "exam/Exam.h"

#include "errors/AppException.h"
#include "exam/RunState.h"
#include "exam/SourceNormaliser.h"
#include "platform/ProgramDir.h"
#include "storage/Container.h"
#include "storage/FileKind.h"
#include "text/PageText.h"
#include "text/TagVocabulary.h"
#include "text/TextHelpers.h"
#include "tickets/PictureLibrary.h"

cExam::cExam(std::string examListPath, bool restartAllowed) : restartAllowed_(restartAllowed) {
    tagVocabulary();  // built once, by the first exam of the process
    runState().examListPath = std::move(examListPath);
}

cExam::~cExam() { cleanFolder(programDir() + "Images/"); }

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
        throw EExamException("(96) Ошибка при обработке параметров теста<br>" + e.message());
    } catch (const ETicketException& e) {
        throw EExamException("(20) Ошибка при генерации теста<br>" + e.message());
    } catch (const EReadExamException& e) {
        throw EExamException("(10) Ошибка при чтении теста, файл:" + fileName + "<br>" + e.message());
    } catch (const EExamLogoException& e) {
        throw EExamException("(10) Ошибка при чтении теста, файл:" + fileName + "<br>" + e.message());
    }
}

}  // namespace

std::string cExam::ReadSource(const std::string& fileName) {
    return loading(fileName, [&] {
        std::string text = fileExtension(fileName) == ".txt" ? readPlainFile(fileName) : readContainer(fileName);
        // A credit-test marker at the very start has no effect.
        const std::size_t zachet = text.find("#zachet");
        if (zachet != std::string::npos && zachet < 30) text.erase(zachet, 7);
        return NormaliseSource(text);
    });
}

void cExam::Load(const std::string& fileName) {
    std::string text = ReadSource(fileName);
    loading(fileName, [&] {
        numTagCount_ = static_cast<std::uint32_t>(CountOf(text, "#num"));  // "#number", "#numinput", "#numberwork" count too
        parser_ = std::make_unique<cParser>(std::move(text));

        std::string header;
        parser_->ReadBlock("", "#zast", header, false);
        params_ = std::make_unique<cExamParams>(std::move(header));
        if (!params_->bmplib().empty()) {
            const std::string& examPath = student_.examPath();
            try {
                AttachPictureLibrary(examPath.substr(0, examPath.rfind('/') + 1) + params_->bmplib());
            } catch (const ETicketElementException& e) {
                throw ETicketException("(24) Ошибка подключения библиотеки рисунков<br>" + e.message());
            }
        }
        std::string titleText;
        parser_->ReadBlock("#zast", "#end", titleText, true);
        logo_ = std::make_unique<cExamLogo>(titleText);
    });
}

std::string cExam::TitleHtml() {
    if (!logo_) throw EExamException("(-1) Ошибка в коде программы");
    titleShown_ = true;
    try {
        return finishPage(*this, logo_->TitlePage(student_.ExamCaption()));
    } catch (const EExamLogoException& e) {
        throw EExamException("(20) Ошибка при генерации теста<br>" + e.message());
    }
}
