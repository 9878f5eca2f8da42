#pragma once
// The display that the headless back end stands for, as tests set it: its monitors and the
// keyboard layout's language. Windows hear of a change of monitors as they would of a display's.

#include "platform/ui/Monitors.h"
#include "platform/win/Locale.h"

#include <vector>

namespace ui::test {

// The one monitor that the headless back end starts with.
std::vector<DisplayMonitor> DefaultMonitors();
void SetMonitors(std::vector<DisplayMonitor> monitors);
void SetKeyboardLayout(LANGID language);

}  // namespace ui::test
