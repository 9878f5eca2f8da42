#pragma once
// The DC that text is measured on: the one given, or the screen's for the life of the object.

#include "platform/mfc/DC.h"

class CGrfxMeasuringDC {
public:
    explicit CGrfxMeasuringDC(CDC* dc);
    ~CGrfxMeasuringDC();
    CGrfxMeasuringDC(const CGrfxMeasuringDC&) = delete;
    CGrfxMeasuringDC& operator=(const CGrfxMeasuringDC&) = delete;

    CDC* operator->() const { return m_dc; }
    CDC* Get() const { return m_dc; }

private:
    CDC* m_dc;
    CDC m_screen;
};
