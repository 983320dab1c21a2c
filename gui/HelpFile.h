#pragma once
// The program's help files. Each help is delivered twice in the program directory: compiled,
// as NAME.chm ("Varnix", the students' help; "VarnixHelp", the authors' guide to the exam
// language), and as its HTML version, the same pages in "Help/NAME/" with "index.html" first.
// A desktop with an application for the compiled file's type shows that file; one without
// gets the HTML version, which any browser shows.

#include <string>

// Opens the help `name` ("Varnix" or "VarnixHelp", Windows-1251) with the desktop's open
// action (gui/ShellOpen.h): program directory + name + ".chm" when the desktop's default
// application for that file's type exists (the XDG mimeapps.list and desktop files, which
// xdg-open follows too) or when the HTML version is missing, else the HTML version's
// "index.html". False when the open action cannot be started.
bool openHelpFile(const std::string& programDir, const std::string& name);
