#pragma once
// The calling thread's request to keep the machine awake. The state is kept and answered as the
// system would, but it has no effect here: the desktop's own idle inhibition is not asked for.

#include "platform/win/BaseTypes.h"

using EXECUTION_STATE = DWORD;

inline constexpr EXECUTION_STATE ES_SYSTEM_REQUIRED = 0x00000001;
inline constexpr EXECUTION_STATE ES_DISPLAY_REQUIRED = 0x00000002;
inline constexpr EXECUTION_STATE ES_USER_PRESENT = 0x00000004;
inline constexpr EXECUTION_STATE ES_AWAYMODE_REQUIRED = 0x00000040;
inline constexpr EXECUTION_STATE ES_CONTINUOUS = 0x80000000;

// The thread's state before the call; 0 (NULL) for flags it does not know. Without ES_CONTINUOUS
// the request is a one-time reset of the idle timers and the kept state stays.
EXECUTION_STATE SetThreadExecutionState(EXECUTION_STATE flags);
