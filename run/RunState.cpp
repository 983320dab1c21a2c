/*
 * Steps the run's font size by 2, stopping at its limits.
 */
#include "run/RunState.h"

void sRunState::FontBigger() {
    if (fontSize < kLargestFont) fontSize += 2;
}

void sRunState::FontSmaller() {
    if (fontSize > kSmallestFont) fontSize -= 2;
}
