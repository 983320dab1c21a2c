#pragma once
// cKeyControl: puts back the desktop settings of a locked-down exam station, so that an exam
// run never leaves the student's computer changed: it lifts the policy that disables the
// Task Manager and clears the screen-saver-running state that blocks the system keys. The
// guard (guard/Security.h) owns it; it restores the desktop when it goes, and the guard
// restores it once more before it exists. The task bar, which the same stations hide, has
// no counterpart here: its step does nothing.

#include "guard/DesktopStore.h"

class cKeyControl {
public:
    explicit cKeyControl(const cDesktopStore& store) : store_(store) {}
    ~cKeyControl() { restoreDesktop(store_); }
    cKeyControl(const cKeyControl&) = delete;
    cKeyControl& operator=(const cKeyControl&) = delete;

    // Removes the Task Manager policy and sets the screen-saver state to not running. The
    // state is one that only systems outside the NT family keep apart, and this one is
    // outside it, so the step always applies. Failures are ignored.
    static void restoreDesktop(const cDesktopStore& store);

private:
    cDesktopStore store_;
};
