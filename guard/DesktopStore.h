#pragma once
// cDesktopStore: the user's settings store for the desktop settings that a locked-down exam
// station changes and the program puts back: the Task Manager policy, the screen-saver
// state and the showing of window contents while dragging. This platform has no registry
// or system parameters for them, so they live in an INI file of the user's
// (sUserPlaces::settingsStore()), where a station's lock-down tool and the program meet:
//
//   [Policies]  DisableTaskMgr=1        the policy that disables the Task Manager
//   [Desktop]   ScreenSaverRunning=0    the screen-saver-running state
//               DragFullWindows=1       window contents shown while dragging
//
// Every change reads the file afresh and replaces it whole, so changes of other programs in
// between are kept. As with the system calls these stand for, a store that cannot be read
// counts as empty and one that cannot be written is left as it is: nothing here fails.

#include <optional>
#include <string>

class cDesktopStore {
public:
    static constexpr const char* kPolicies = "Policies";
    static constexpr const char* kDisableTaskManager = "DisableTaskMgr";
    static constexpr const char* kDesktop = "Desktop";
    static constexpr const char* kScreenSaverRunning = "ScreenSaverRunning";
    static constexpr const char* kDragFullWindows = "DragFullWindows";

    // The store in the file `path` (Windows-1251); an empty path stores nothing.
    explicit cDesktopStore(std::string path) : path_(std::move(path)) {}

    // The value; nothing when the store lacks it.
    std::optional<std::string> value(const std::string& section, const std::string& key) const;
    void setValue(const std::string& section, const std::string& key, const std::string& value) const;
    void removeValue(const std::string& section, const std::string& key) const;

private:
    std::string path_;
};
