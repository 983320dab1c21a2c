#pragma once
// What the exam-run controller asks of the window around the pages: the progress bar shown
// while a long ticket page is built, the help file, and ending the program. The desktop
// program implements it over its window; the headless runner and the tests record it.

#include <cstdint>

class cShellWindow {
public:
    virtual ~cShellWindow() = default;
    // Shows or hides the progress bar.
    virtual void showProgress(bool visible) = 0;
    // Shows the bar if it is hidden, sets it to `position` of `maximum` and lets it repaint.
    virtual void reportProgress(std::uint32_t maximum, std::int32_t position) = 0;
    // Moves the bar to its maximum.
    virtual void fillProgress() = 0;
    // The help file opens once the next page is shown.
    virtual void requestHelp() = 0;
    // Opens the help file now.
    virtual void openHelp() = 0;
    // Ends the program once the current request is answered.
    virtual void quit() = 0;
};
