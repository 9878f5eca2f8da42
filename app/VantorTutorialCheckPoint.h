#pragma once
// The report of a checkpoint that the user reached in a running tutorial, made by the views, panes,
// bars and dialogs that a tutorial leads through. The tutorials install the reporter as the program
// starts; until then, and in a test that installs none, a report reaches nobody.

#include "platform/ui/WindowTypes.h"
#include "platform/win/BaseTypes.h"

class CWnd;

struct CTutorialCheckPoint {
    // The step the tutorial waits in and the step the checkpoint leads to.
    UINT fromStep = 0;
    UINT toStep = 0;
    CWnd* view = nullptr;
    // Where the balloon points, as offsets into the target's rectangle.
    RECT offsets{};
    HWND target = nullptr;
};

using TutorialCheckPointReporter = void (*)(const CTutorialCheckPoint& checkPoint);

// Null takes the reporter away again.
void SetTutorialCheckPointReporter(TutorialCheckPointReporter reporter);
void NotifyTutorialCheckPoint(const CTutorialCheckPoint& checkPoint);
