/*
 * Picks the font a dialog template is shown in, its own with DS_SETFONT or else the stock system
 * font, and converts dialog units by that font's measure.
 */
#include "tests/resources/TemplateFont.h"

#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/StockObjects.h"
#include "platform/ui/dialogs/DialogUnits.h"

TemplateFont::TemplateFont(const DialogTemplate& made)
    : m_font((made.style & DS_SETFONT) ? CreateDialogFont(made.face.c_str(), made.pointSize)
                                       : static_cast<HFONT>(GetStockObject(SYSTEM_FONT))),
      m_owned((made.style & DS_SETFONT) != 0),
      m_baseUnits(DialogBaseUnitsOf(m_font))
{
}

TemplateFont::~TemplateFont()
{
    // Only a font created here is deleted; the stock one belongs to the system.
    if (m_owned)
        DeleteObject(m_font);
}

RECT TemplateFont::Pixels(int x, int y, int cx, int cy) const
{
    return DialogUnitsToPixels(RECT{x, y, x + cx, y + cy}, m_baseUnits);
}
