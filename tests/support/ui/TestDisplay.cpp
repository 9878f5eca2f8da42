/*
 * Lets tests change the simulated display by passing each setting on to the headless back end.
 */
#include "tests/support/ui/TestDisplay.h"

#include "platform/ui/shell/DropFiles.h"
#include "platform/ui/display/HeadlessBackEnd.h"

#include <utility>

namespace ui::test {
namespace {

// The cast to a reference throws std::bad_cast when the current back end is not the headless one,
// so the setters below work only with that one.
HeadlessBackEnd& Headless()
{
    return dynamic_cast<HeadlessBackEnd&>(BackEnd::Current());
}

}  // namespace

std::vector<DisplayMonitor> DefaultMonitors()
{
    return HeadlessBackEnd::StartingMonitors();
}

void SetMonitors(std::vector<DisplayMonitor> monitors)
{
    Headless().SetMonitors(std::move(monitors));
}

void SetKeyboardLayout(LANGID language)
{
    Headless().SetKeyboardLanguage(language);
}

void SetDriven(bool driven)
{
    Headless().SetDriven(driven);
}

HWND DropFiles(POINT screen, const std::vector<std::string>& paths)
{
    return PostDroppedFiles(screen, paths);
}

}  // namespace ui::test
