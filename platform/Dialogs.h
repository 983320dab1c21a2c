#pragma once
// The modal message boxes the core asks for. The GUI implements this over its toolkit;
// tests script it. Captions and texts are Windows-1251.

#include <string>

// Icon kinds, with the values the boxes have always been shown with.
enum class eBoxIcon : unsigned { Stop = 0x10, Question = 0x20, Exclamation = 0x30, Information = 0x40 };

class cDialogs {
public:
    virtual ~cDialogs() = default;
    // A box with an OK button only; returns when the user has closed it.
    virtual void showMessage(const std::string& caption, const std::string& text, eBoxIcon icon) = 0;
    // A box with Yes and No buttons; true for Yes.
    virtual bool askYesNo(const std::string& caption, const std::string& text) = 0;
};
