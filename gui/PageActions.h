#pragma once
// What pages may ask of the program beyond the next page: the page-script operations
// "ShowHelp", "OpenFileFolder", "GenMail" and "Browse" (window.external), the ticket page's
// help, and the address bar's navigation rule. Files and folders are opened with the
// desktop's open action (gui/ShellOpen.h), the helps as gui/HelpFile.h says; texts are
// Windows-1251.

#include "gui/ShellSettings.h"
#include "storage/Installation.h"
#include "platform/Dialogs.h"

#include <optional>
#include <string>

class cPageActions {
public:
    // All three outlive this object.
    cPageActions(cDialogs& dialogs, const sShellSettings& settings, const cInstallation& installation)
        : dialogs_(dialogs), settings_(settings), installation_(installation) {}

    // "ShowHelp": opens the authors' help "VarnixHelp" (gui/HelpFile.h); the argument is
    // ignored.
    void ShowHelp(const std::string& ignored);
    // "OpenFileFolder": opens the folder that holds the file of the local file address
    // ("file://" + absolute path, percent-encoded as platform/FileAddress.h reads it). An
    // address whose folder part is not an existing folder opens nothing.
    void OpenFileFolder(const std::string& address);
    // "GenMail": the mail client's compose window for the saved protocol of the file address
    // (results/Mail.h); a failure is told in the warning box.
    void GenMail(const std::string& address);
    // "Browse": a target that begins with "http:" or "https:" is opened as a web address;
    // any other is a file name inside "Lib" (libraryFile), opened when it is there, else the
    // box "Файл '<path>' не найден." (caption "Ошибка").
    void Browse(const std::string& target);
    // Opens the students' help "Varnix" (gui/HelpFile.h).
    void openHelp();

    // The page the address bar goes to for the typed text: "about:blank" for an empty
    // field; the local copy of the home site (the file address of program directory +
    // "www2/index.htm") for the home address in any of its three forms, with or without a
    // final "/"; else the text.
    std::string addressBarTarget(const std::string& typed) const;

private:
    cDialogs& dialogs_;
    const sShellSettings& settings_;
    const cInstallation& installation_;
};

// The path of file `name` of the library folder `libraryDir` ("Lib/" of the program
// directory, ending in "/") when that file is
// there; nothing for a name that is absolute, has a ".." part, names no regular file there or
// a link that leads out of "Lib", so that a page opens only the library's files.
std::optional<std::string> libraryFile(const std::string& libraryDir, const std::string& name);

// The folder part (up to and including the last "/") of the path of a local file address
// (addressPath); nothing unless it names an existing folder.
std::optional<std::string> containingFolder(const std::string& address);
