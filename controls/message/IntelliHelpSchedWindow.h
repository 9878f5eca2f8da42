#pragma once
// The schedule model's messages (the new conflicts, the lock notice, the wait for another user, the
// engine's contradictions) shown in the message window: the schedule model's record becomes a
// request, its drawing callback paints the pictures numbered 1000 and above with the check states of
// their section, and after a modal message the focus goes back where the record asks.

#include "schedule/seams/SchedMessageWindow.h"

class CIntelliHelpSchedWindow final : public CSchedMessageWindow {
public:
    int Show(const CSchedMessageParams& params) override;
    void ShowModeless(const CSchedMessageParams& params) override;
};

// From the call on, for the rest of the process, the schedule model's messages show in the message
// window. The application shell calls it as it starts.
void InstallIntelliHelpSchedWindow();
