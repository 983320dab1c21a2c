#pragma once
// cSecurity: the instance guard. Only one copy of the program runs for a user at a time, and
// while it runs the desktop stays in a known state: the guard holds the single-instance
// lock, switches off the showing of window contents while dragging, and owns the desktop
// control that puts a locked-down station's settings back. The controller creates it on its
// first request and deletes it first when the program ends; a second copy's guard fails,
// and that copy shows the critical-error page while the first goes on unaffected.

#include "guard/DesktopStore.h"
#include "guard/KeyControl.h"
#include "platform/InstanceLock.h"
#include "platform/UserPlaces.h"

#include <memory>
#include <optional>
#include <string>

class cSecurity {
public:
    // Restores the desktop (an earlier run may have left it changed), takes the lock
    // "Varnix" in the places' runtime folder, saves the drag setting and switches it off.
    // Throws ESecurityException (69) when the lock is held by another copy, and (97) naming
    // the lock file and the system's reason when it cannot be taken at all; nothing but the
    // restore has then been done.
    explicit cSecurity(const sUserPlaces& places);

    // Puts the drag setting back as it was, releases the lock, then restores the desktop
    // once more.
    ~cSecurity();
    cSecurity(const cSecurity&) = delete;
    cSecurity& operator=(const cSecurity&) = delete;

private:
    cDesktopStore store_;
    std::unique_ptr<cInstanceLock> lock_;
    std::optional<std::string> savedDrag_;  // nothing when the store had no drag setting
    std::unique_ptr<cKeyControl> keyControl_;
};
