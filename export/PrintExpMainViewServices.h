#pragma once
// The export run's answers from the timetable view of the calling thread's main window: what the view
// shows, for the settings page to fit the first set to, and the panes beside it that a tip points
// into. The program installs them as it starts.

#include "export/run/PrintExpViewServices.h"

class CPrintExpMainViewServices final : public CPrintExpViewServices {
public:
    // The defaults' answers without a main window or its view.
    CPrintExpViewState GetViewState() const override;
    // The side pane brought to the kind, and the first of its objects in the tree's order that the test
    // accepts shown in the properties pane, as selecting it there shows it.
    bool SelectPaneObject(int kind, const std::function<bool(const CObj&)>& accepted) const override;
    bool PointAtPropertyRow(int propId, const CString& text, int timeout) const override;
};
