/*
 * Stands in for the program's dialogs, keeping a record of the boxes in order and taking one
 * scripted answer from the front of the queue per question.
 */
#pragma once
// Dialogs for tests: records every box shown and answers Yes/No questions from a script.

#include "platform/Dialogs.h"

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

class cScriptedDialogs : public cDialogs {
public:
    struct sBox {
        std::string caption;
        std::string text;
        eBoxIcon icon;
    };

    void showMessage(const std::string& caption, const std::string& text, eBoxIcon icon) override {
        shown.push_back({caption, text, icon});
    }
    bool askYesNo(const std::string& caption, const std::string& text) override {
        shown.push_back({caption, text, eBoxIcon::Question});
        // The question is recorded before this check, so `shown` includes it even when the script
        // has run out.
        if (answers.empty()) throw std::logic_error("unexpected question: " + text);
        bool answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<sBox> shown;
    std::deque<bool> answers;
};
