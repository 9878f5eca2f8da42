#pragma once
// What the text tests share: a font made and selected for the life of a test, and where the ink of a
// drawing lies. The binaries that measure text link the private fonts (tests/support/fonts), so that
// they measure with the stand-ins' folders only.

#include "platform/gdi/Font.h"
#include "tests/support/gdi/MemoryCanvas.h"

#include <optional>

class SelectedFont {
public:
    SelectedFont(HDC dc, const LOGFONTW& description);
    SelectedFont(HDC dc, const wchar_t* face, LONG height, LONG weight = FW_NORMAL, bool italic = false,
        LONG escapement = 0);
    ~SelectedFont();
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;

    HFONT Handle() const { return m_font; }

private:
    const HDC m_dc;
    const HFONT m_font;
    const HGDIOBJ m_previous;
};

LOGFONTW TestLogFont(const wchar_t* face, LONG height, LONG weight = FW_NORMAL, bool italic = false,
    LONG escapement = 0);

// The bounds of the pixels that a drawing changed on a canvas that started untouched; none when it
// changed none.
std::optional<RECT> InkBounds(const MemoryCanvas& canvas);
