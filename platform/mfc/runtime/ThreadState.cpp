/*
 * Keeps one state record per thread, made on its first call.
 */
#include "platform/mfc/runtime/ThreadState.h"

AFX_THREAD_STATE* AfxGetThreadState()
{
    thread_local AFX_THREAD_STATE state;
    return &state;
}
