#pragma once
// The launcher's result block: a shared-memory section of 1,048,576 bytes that the launcher
// creates before it starts the program and reads after the program has ended. The program
// writes the finished protocol into it once, without a terminator, lock or signal.

#include "run/RunState.h"

#include <cstddef>
#include <string>

inline constexpr std::size_t kResultBlockSize = 0x100000;

// Maps the launcher's section "/" + `name` into the run's result block. Throws
// EProtocolException1 (91) when it does not exist or cannot be mapped whole.
void OpenResultBlock(sRunState& run, const std::string& name);

// Copies `document` without its EXAM element (the ticket records) to the start of the open
// block, at most kResultBlockSize bytes; nothing when no block is open.
void PublishResult(sRunState& run, const std::string& document);

// Unmaps the block; later results are not published.
void CloseResultBlock(sRunState& run);
