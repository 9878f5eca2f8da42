#pragma once
// The display that the headless back end stands for, as tests set it: its monitors and the
// keyboard layout's language. Windows hear of a change of monitors as they would of a display's.

#include "platform/ui/display/Monitors.h"
#include "platform/ui/WindowTypes.h"
#include "platform/win/Locale.h"

#include <string>
#include <vector>

namespace ui::test {

// The one monitor that the headless back end starts with.
std::vector<DisplayMonitor> DefaultMonitors();
void SetMonitors(std::vector<DisplayMonitor> monitors);
void SetKeyboardLayout(LANGID language);
// Whether a test drives the windows, answering their dialogs; a headless run has no one to.
void SetDriven(bool driven);
// Native paths dropped at the point on the screen, as the display's drag and drop hands them over;
// the window that gets the drop, or null.
HWND DropFiles(POINT screen, const std::vector<std::string>& paths);

}  // namespace ui::test
