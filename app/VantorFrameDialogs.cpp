#include "app/VantorFrameDialogs.h"

namespace {

// Installed as the program starts, before any frame asks.
CVantorFrameDialogs& InstalledFrameDialogs()
{
    static CVantorFrameDialogs dialogs;
    return dialogs;
}

}  // namespace

void SetFrameDialogs(const CVantorFrameDialogs& dialogs)
{
    InstalledFrameDialogs() = dialogs;
}

const CVantorFrameDialogs& GetFrameDialogs()
{
    return InstalledFrameDialogs();
}
