/*
 * Keeps a state for each thread, replaced only by flags with ES_CONTINUOUS; it is therefore never
 * 0, and 0 can stand for refused flags.
 */
#include "platform/win/PowerState.h"

namespace {

constexpr EXECUTION_STATE kKnownFlags =
    ES_SYSTEM_REQUIRED | ES_DISPLAY_REQUIRED | ES_USER_PRESENT | ES_AWAYMODE_REQUIRED | ES_CONTINUOUS;

thread_local EXECUTION_STATE t_state = ES_CONTINUOUS;

}  // namespace

EXECUTION_STATE SetThreadExecutionState(EXECUTION_STATE flags)
{
    if ((flags & ~kKnownFlags) != 0)
        return 0;
    const EXECUTION_STATE previous = t_state;
    if ((flags & ES_CONTINUOUS) != 0)
        t_state = flags;
    return previous;
}
