#pragma once
// The fonts that a rich-edit control draws its runs in, one for each look of character at the
// screen's resolution, made on first use and deleted with the control.

#include "platform/gdi/Font.h"
#include "platform/richedit/RichFormats.h"

#include <map>
#include <memory>
#include <tuple>

class RichFonts {
public:
    static constexpr int kPixelsPerInch = 96;

    RichFonts() = default;
    ~RichFonts();
    RichFonts(const RichFonts&) = delete;
    RichFonts& operator=(const RichFonts&) = delete;

    HFONT Of(const RichCharFormat& format);
    // What measures and draws it.
    std::shared_ptr<const ::Font> FontOf(const RichCharFormat& format);

private:
    using Key = std::tuple<std::wstring, LONG, WORD, DWORD, BYTE, BYTE>;
    std::map<Key, HFONT> m_fonts;
};
