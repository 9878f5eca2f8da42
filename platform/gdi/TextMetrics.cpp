/*
 * Copies the selected font's resolved metrics to the caller, or returns FALSE and leaves the
 * buffer untouched.
 */
#include "platform/gdi/TextMetrics.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/ResolvedFont.h"

BOOL GetTextMetricsW(HDC dc, LPTEXTMETRICW metrics)
{
    const auto context = DeviceContext::Of(dc);
    if (!context || !metrics)
        return FALSE;
    *metrics = context->CurrentFont().Resolved().Metrics();
    return TRUE;
}
