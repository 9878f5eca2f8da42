#pragma once
// Printers' contexts for the tests that measure and draw at a printer's resolution: an A4 page
// (210 x 297 mm) at the resolution given, deleted with the object.

#include "platform/gdi/handles/GdiTypes.h"

class TestPrinter {
public:
    explicit TestPrinter(int dotsPerInch);
    ~TestPrinter();
    TestPrinter(const TestPrinter&) = delete;
    TestPrinter& operator=(const TestPrinter&) = delete;

    HDC Dc() const { return m_dc; }
    SIZE Page() const { return m_page; }

private:
    const SIZE m_page;
    const HDC m_dc;
};
