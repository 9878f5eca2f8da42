#pragma once
// The fonts that a rich-edit control draws its runs in, one for each look of character at one
// resolution (the screen's, or a printer's that the text is formatted for), made on first use and
// deleted with the control or the formatting.

#include "platform/gdi/Font.h"
#include "platform/richedit/RichFormats.h"

#include <map>
#include <memory>
#include <tuple>

class RichFonts {
public:
    static constexpr int kPixelsPerInch = 96;

    explicit RichFonts(int pixelsPerInch = kPixelsPerInch)
        : m_pixelsPerInch(pixelsPerInch)
    {
    }
    ~RichFonts();
    RichFonts(const RichFonts&) = delete;
    RichFonts& operator=(const RichFonts&) = delete;

    int PixelsPerInch() const { return m_pixelsPerInch; }
    // Twips at the fonts' resolution.
    int Pixels(LONG twips) const;
    HFONT Of(const RichCharFormat& format);
    // What measures and draws it.
    std::shared_ptr<const ::Font> FontOf(const RichCharFormat& format);

private:
    using Key = std::tuple<std::wstring, LONG, WORD, DWORD, BYTE, BYTE>;
    int m_pixelsPerInch;
    std::map<Key, HFONT> m_fonts;
};
