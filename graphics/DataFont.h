#pragma once
// A GDI font with the text metrics it was measured with, and the vertical resolution of the device
// that a device font was made for (0 for the screen's).

#include "platform/gdi/TextMetrics.h"
#include "platform/mfc/GdiObject.h"

class CDataFont : public CFont {
public:
    TEXTMETRICW metrics{};
    int dpiY = 0;
};
