/*
 * Makes two independent edits, both without effect on an empty store path.
 */
#include "guard/KeyControl.h"

void cKeyControl::restoreDesktop(const cDesktopStore& store) {
    store.removeValue(cDesktopStore::kPolicies, cDesktopStore::kDisableTaskManager);
    store.setValue(cDesktopStore::kDesktop, cDesktopStore::kScreenSaverRunning, "0");
}
