#include "guard/Security.h"

#include "errors/Messages.h"

cSecurity::cSecurity(const sUserPlaces& places) : store_(places.settingsStore) {
    cKeyControl::restoreDesktop(store_);
    lock_ = cInstanceLock::Acquire(places.runtimeFolder, "Varnix");
    if (!lock_) Raise(eMessage::SecondCopy);
    savedDrag_ = store_.value(cDesktopStore::kDesktop, cDesktopStore::kDragFullWindows);
    store_.setValue(cDesktopStore::kDesktop, cDesktopStore::kDragFullWindows, "0");
    keyControl_ = std::make_unique<cKeyControl>(store_);
}

cSecurity::~cSecurity() {
    if (savedDrag_)
        store_.setValue(cDesktopStore::kDesktop, cDesktopStore::kDragFullWindows, *savedDrag_);
    else
        store_.removeValue(cDesktopStore::kDesktop, cDesktopStore::kDragFullWindows);
    lock_.reset();
    keyControl_.reset();
}
