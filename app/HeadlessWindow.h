#pragma once
// The window of a run without one (the headless runner, the fuzzer, the benchmarks): no
// progress bar and no help viewer; quitting is only remembered, to end the request loop.

#include "app/ShellWindow.h"

class cHeadlessWindow : public cShellWindow {
public:
    void showProgress(bool) override {}
    void reportProgress(std::uint32_t, std::int32_t) override {}
    void fillProgress() override {}
    void requestHelp() override {}
    void openHelp() override {}
    void quit() override { quitting = true; }

    bool quitting = false;
};
