/*
 * Answers the work area from the monitors' current list, and keeps the combo box animation switch
 * in an atomic that any thread may read or set.
 */
#include "platform/ui/display/SystemParameters.h"

#include "platform/ui/display/Monitors.h"
#include "platform/win/ErrorCodes.h"

#include <atomic>

namespace {

std::atomic<bool> g_comboBoxAnimation = true;

}  // namespace

BOOL SystemParametersInfoW(UINT action, UINT /*uiParam*/, PVOID pvParam, UINT /*winIni*/)
{
    // Comes before the null check, because a null pointer is a valid value here.
    if (action == SPI_SETCOMBOBOXANIMATION) {
        g_comboBoxAnimation = pvParam != nullptr;
        return TRUE;
    }
    if (!pvParam || (action != SPI_GETWORKAREA && action != SPI_GETCOMBOBOXANIMATION)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (action == SPI_GETWORKAREA)
        *static_cast<RECT*>(pvParam) = PrimaryMonitor().work;
    else
        *static_cast<BOOL*>(pvParam) = g_comboBoxAnimation ? TRUE : FALSE;
    return TRUE;
}
