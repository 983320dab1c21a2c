#pragma once

#include <string>
// The process-wide state of an exam run: the start mode flags decided from the command line
// and the page state that the request dispatcher moves between pages.

struct sRunState {
    bool studentMode = false;      // the student's details came on the command line, no launcher
    bool launcherMode = false;     // started by the launcher with its shared-memory name
    bool entrantMode = false;      // stand-alone start for applicants
    bool studentListMode = false;  // stand-alone start with the students' exam list
    bool demoMode = false;         // the exam declares the work number "demo"
    // Page on screen: 0 start, 1 registration, 2 title page, 3 ticket pages, 4 result, 5 error.
    int examRunState = 0;
    // The exam list the registration page offers; set by the last exam constructed.
    std::string examListPath;
};

sRunState& runState();
