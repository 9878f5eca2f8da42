#pragma once
// The fonts of the user interface, made once per description in a process-wide cache and shared by
// every thread until DeleteAllFonts. A font keeps its screen font and one device font per printer
// resolution that asked, so that a device font handed to one thread stays valid while another thread
// prints at another resolution; and per resolution the sizes of the characters measured so far. One
// lock guards the cache, the device fonts and the character sizes.

#include "graphics/DataFont.h"
#include "graphics/GrfxFontDesc.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/values/Rect.h"

#include <map>
#include <memory>
#include <unordered_map>

class CGrfxFont {
public:
    explicit CGrfxFont(const CGrfxFontDesc& desc);
    virtual ~CGrfxFont();
    CGrfxFont(const CGrfxFont&) = delete;
    CGrfxFont& operator=(const CGrfxFont&) = delete;

    // The screen font for no DC or a screen DC; for a printing DC the device font of its resolution.
    CDataFont* GetFontForDC(CDC* dc);
    // This font for 0; else the cached font of the same description, delta tenths of a point larger.
    CGrfxFont* GetScaledFont(int delta);
    CDataFont* GetScaledFontForDC(int delta, CDC* dc);
    // One character in the font of the DC, cached per resolution.
    CSize GetCharSize(CDC* dc, wchar_t ch);

    const CGrfxFontDesc desc;
    CDataFont screenFont;

private:
    // Under the cache's lock.
    CDataFont* FontForDCLocked(CDC* dc);
    void CreateFont(CDataFont& font, CDC* dc, bool device) const;

    std::map<int, std::unique_ptr<CDataFont>> m_deviceFonts;
    std::map<int, std::unordered_map<wchar_t, CSize>> m_charSizes;
};

// The cached font of the description, never null. The fifth argument is strike-out and the sixth
// italic, the other way round from the description's constructor.
CGrfxFont* GetGrfxFont(int size, const CString& face, bool bold, bool underline, bool strikeout, bool italic,
    int angle);
CGrfxFont* GetGrfxFontByDesc(const CGrfxFontDesc& desc);
// In the UI language's face and size.
CGrfxFont* GetUIFont(bool bold);
// Every font taken before is invalid afterwards.
void DeleteAllFonts();
