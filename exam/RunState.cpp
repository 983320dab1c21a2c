/*
 * Holds the one run state, constructed on the first call.
 */
#include "exam/RunState.h"

sRunState& runState() {
    static sRunState state;
    return state;
}
