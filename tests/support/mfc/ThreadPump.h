#pragma once
// The calling thread's waiting messages taken as its framework loop takes them: each through the
// thread's pre-translation (the windows' PreTranslateMessage, the dialog keys), then dispatched.

void PumpThroughThread();
