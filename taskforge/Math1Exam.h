#pragma once
// Math1Exam: the exam source being generated, a fixed header and one theme whose ten tickets
// are all drawn, each written afresh from the random source.

#include "taskforge/GRandom.h"
#include "taskforge/GString.h"

#include <cstdint>
#include <memory>
#include <string>

// The title block of every generated exam: settings of the library, each a text without a
// line feed and without "#end".
struct GTitleValues {
    std::string centre;
    std::string university;
    std::string department;
    std::string paperTitle;
    std::string discipline;
    std::string author;
    std::string cityAndYear;
};

class Math1Exam {
public:
    // The fixed "#numberwork" of every generated exam, so they all share their saved protocols.
    static constexpr const char* Identifier = "BAFB6F9E521A4A48C6256DFD00304F8C";

    Math1Exam();

    // Appends "#num " + the question counter + `ticket` (one of the three wrappers) to the
    // questions and counts it. Throws GStringOverflow when the questions are full.
    void AddTicket(const GString& ticket);

    // The finished exam source.
    const GString& text() const { return text_; }

private:
    friend std::unique_ptr<Math1Exam> GenerateMathExam(GRandom& random, const GTitleValues& title);

    GString text_;
    GString questions_;
    std::int32_t questionCounter_ = 1;
    std::string themeTitle_;
};

// Writes a complete exam: seeds from the clock, writes the header, seeds again and runs the
// ten question generators, then closes the text with the theme and its tickets. Throws
// GStringOverflow when a piece does not fit its buffer.
std::unique_ptr<Math1Exam> GenerateMathExam(GRandom& random, const GTitleValues& title);
