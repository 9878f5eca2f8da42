#pragma once
// The font that a dialog of the template shows its controls in, with the base of its dialog units.

#include "platform/gdi/Font.h"
#include "platform/ui/dialogs/DialogTemplate.h"

class TemplateFont {
public:
    explicit TemplateFont(const DialogTemplate& made);
    ~TemplateFont();
    TemplateFont(const TemplateFont&) = delete;
    TemplateFont& operator=(const TemplateFont&) = delete;

    HFONT Handle() const { return m_font; }
    // The template's dialog units in the font's pixels.
    RECT Pixels(int x, int y, int cx, int cy) const;

private:
    HFONT m_font = nullptr;
    bool m_owned = false;
    SIZE m_baseUnits{};
};
