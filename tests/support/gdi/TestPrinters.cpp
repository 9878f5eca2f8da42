/*
 * Turns tenths of a millimetre into dots, 254 to the inch: 300 dpi gives 2480 x 3508. m_page is
 * initialised before m_dc, which needs it.
 */
#include "tests/support/gdi/TestPrinters.h"

#include "platform/gdi/DcAttributes.h"
#include "platform/win/MulDiv.h"

TestPrinter::TestPrinter(int dotsPerInch)
    : m_page{MulDiv(2100, dotsPerInch, 254), MulDiv(2970, dotsPerInch, 254)}
    , m_dc(CreatePrinterResolutionDC(dotsPerInch, dotsPerInch, m_page.cx, m_page.cy))
{
}

TestPrinter::~TestPrinter()
{
    DeleteDC(m_dc);
}
