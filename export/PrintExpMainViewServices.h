#pragma once
// The export run's answers from the timetable view of the calling thread's main window: what the view
// shows, for the settings page to fit the first set to. The program installs them as it starts.

#include "export/run/PrintExpViewServices.h"

class CPrintExpMainViewServices final : public CPrintExpViewServices {
public:
    // The defaults' answers without a main window or its view.
    CPrintExpViewState GetViewState() const override;
};
