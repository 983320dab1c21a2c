#pragma once
// sRunState: the process-wide state of an exam run, in one object. It holds the page the run
// is on, the start mode flags decided from the command line, the page font size that
// tickets, formulas and pictures follow, the picture library of the loaded exam, the formula
// and picture images written so far, the generator of the test draw, the bst generator
// memory, the clock that the timing and the protocol read, and the state of the run's
// protocol: whether it is finished and the launcher's result block, and the page templates
// read so far. It keeps the installation
// it runs in, from which pages, images, results and containers take their places and
// settings. The program's controller owns the one instance and hands it to the exam and its
// tickets; a repeat run keeps it. Tests make a fresh one each.

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/SharedMemory.h"
#include "random/Random.h"
#include "storage/Container.h"
#include "storage/Installation.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A formula image of the run: its formula text and the font size it was last drawn at,
// with the size its image tag shows at that font size.
struct sFrml {
    std::string text;
    std::int32_t size = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// A picture image of the run: the picture's size in pixels as stored in the library and the
// name the question asked for.
struct sPic {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::string name;
};

// A page template as read: its text and the stamp of the file it was read from.
struct sTemplateText {
    sFileStamp stamp;
    std::string text;
};

// The page on screen, which decides what the request dispatcher does with the next request.
enum class eExamRunState : std::int32_t {
    Start = 0,         // nothing shown yet: the next request produces the registration page
    Registration = 1,  // waiting for the registration form
    Title = 2,         // the exam's title page, waiting for its start button
    Tickets = 3,       // a ticket page: the test is running
    Result = 4,        // the result page
    Failed = 5,        // the critical-error page: the run has failed, requests are ignored
};

struct sRunState {
    static constexpr std::int32_t kSmallestFont = 16, kLargestFont = 40;

    // `installation` outlives the run.
    explicit sRunState(const cInstallation& installation) : installation(&installation), codec{&installation.crypt()} {}

    const cInstallation* installation;  // never null

    eExamRunState examRunState = eExamRunState::Start;

    bool launcherMode = false;     // started by the launcher, which reads the result block
    bool studentMode = false;      // the student's details came on the command line, no launcher
    bool entrantMode = false;      // stand-alone start for applicants
    bool studentListMode = false;  // stand-alone start with the students' exam list
    bool demoMode = false;         // the exam declares the work number "demo", or the exam list is a demo
    // The exam list the registration page offers; set by the last exam constructed.
    std::string examListPath;

    // The ticket page's font size in pixels, kSmallestFont to kLargestFont in steps of 2.
    std::int32_t fontSize = kSmallestFont;
    // The picture library the loaded exam attached; empty when it has none.
    std::string pictureLibraryPath;
    // The images written so far, by number: formula N is "frmlN.jpg" in the installation's
    // image folder, picture N "picN.jpg". The next image takes the list's size as its number; an image is
    // listed once its file is written.
    std::vector<sFrml> formulas;
    std::vector<sPic> pictures;

    // The page templates read so far, by path; each is read again when its file changes.
    std::map<std::string, sTemplateText> templates;

    cRandomGenerator random;                  // draws the test and shuffles menu variants
    sContainerCodec codec;  // reads the run's containers; remembers the last bst stream
    cClock* clock = &steadyClock();           // never null

    // Set once the run's protocol has started finishing; a new protocol clears it.
    bool protocolFinished = false;
    // The launcher's result block; null unless the launcher start opened it. The first
    // protocol that goes closes it.
    std::unique_ptr<cSharedMemoryView> resultBlock;

    // Formulas are drawn at the page font size, pictures at 2 less.
    std::int32_t formulaFontSize() const { return fontSize; }
    std::int32_t pictureFontSize() const { return fontSize - 2; }
    // One step of 2 up or down; nothing at the limits.
    void FontBigger();
    void FontSmaller();
};
