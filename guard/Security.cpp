/*
 * Ties the instance lock and the changed desktop settings to the lifetime of one object.
 */
#include "guard/Security.h"

#include "errors/Messages.h"

namespace {

const char* const kLockName = "Varnix";

}  // namespace

cSecurity::cSecurity(const sUserPlaces& places) : store_(places.settingsStore()) {
    cKeyControl::restoreDesktop(store_);
    std::string reason;
    lock_ = cInstanceLock::Acquire(places.runtimeFolder, kLockName, reason);
    // No lock and no reason means another copy holds it.
    if (!lock_ && reason.empty()) Raise(eMessage::SecondCopy);
    if (!lock_) Raise(eMessage::LockFailure, {places.runtimeFolder + "/" + kLockName, reason});
    // Must precede the write below, or the "0" would be saved as the user's value.
    savedDrag_ = store_.value(cDesktopStore::kDesktop, cDesktopStore::kDragFullWindows);
    store_.setValue(cDesktopStore::kDesktop, cDesktopStore::kDragFullWindows, "0");
    keyControl_ = std::make_unique<cKeyControl>(store_);
}

cSecurity::~cSecurity() {
    // Done while the lock is still held, so a copy starting next cannot save this run's "0".
    if (savedDrag_)
        store_.setValue(cDesktopStore::kDesktop, cDesktopStore::kDragFullWindows, *savedDrag_);
    else
        store_.removeValue(cDesktopStore::kDesktop, cDesktopStore::kDragFullWindows);
    lock_.reset();
    keyControl_.reset();
}
