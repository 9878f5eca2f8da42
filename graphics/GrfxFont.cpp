/*
 * Makes fonts on first request and hands out pointers to fonts the cache goes on owning.
 * GetGrfxFontByDesc is the way into the cache, which scaled and UI fonts also take; GetFontForDC
 * then picks the screen font or makes a device font for a printer's resolution. CreateFont builds
 * both kinds. The lookups take the shared lock themselves.
 */
#include "graphics/GrfxFont.h"

#include "graphics/theme/WineFlags.h"
#include "graphics/GrfxMeasuringDC.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/TextOutput.h"
#include "platform/win/MulDiv.h"

#include <array>
#include <mutex>

namespace {

struct FontCache {
    // Recursive because GetUIFont holds it while GetGrfxFontByDesc takes it again.
    std::recursive_mutex lock;
    std::map<CString, std::unique_ptr<CGrfxFont>> fonts;
    // The UI fonts last handed out, regular and bold: found again without making their key, which a
    // cell's paint would otherwise pay for every cell, while the language's face and size stay.
    std::array<CGrfxFont*, 2> ui{};
};

// Never destroyed, like the table of the handles its fonts hold: the application object empties it
// (DeleteAllFonts) while every handle map still stands, and threads that outlive main may still draw.
FontCache& Fonts()
{
    static FontCache* const cache = new FontCache;
    return *cache;
}

int ScreenDpiY()
{
    const CGrfxMeasuringDC screen(nullptr);
    return screen->GetDeviceCaps(LOGPIXELSY);
}

}  // namespace

CGrfxFont::CGrfxFont(const CGrfxFontDesc& fontDesc)
    : desc(fontDesc)
{
    CreateFont(screenFont, nullptr, false);
}

CGrfxFont::~CGrfxFont() = default;

// CreatePointFont turns the size into a LOGFONT, which is read back, given the style flags and
// used to create the lasting font.
void CGrfxFont::CreateFont(CDataFont& font, CDC* dc, bool device) const
{
    CFont pointFont;
    pointFont.CreatePointFont(desc.size, desc.face, dc);
    LOGFONTW description{};
    pointFont.GetLogFont(&description);
    if (desc.bold)
        description.lfWeight = FW_HEAVY;
    description.lfUnderline = desc.underline ? TRUE : FALSE;
    description.lfItalic = desc.italic ? TRUE : FALSE;
    description.lfStrikeOut = desc.strikeout ? TRUE : FALSE;
    if (desc.angle > 0) {
        // GDI counts angles in tenths of a degree: 90 becomes 900.
        description.lfEscapement = desc.angle * 10;
        description.lfOrientation = desc.angle * 10;
    }
    if (RunningOnWine)
        description.lfQuality = ANTIALIASED_QUALITY;
    const CGrfxMeasuringDC measuring(dc);
    if (device) {
        font.dpiY = measuring->GetDeviceCaps(LOGPIXELSY);
        // A negative height asks GDI for character height rather than cell height. Size 90 at 600
        // dpi, with a 96 dpi screen, gives 600 * 90 / 960, so -56.
        description.lfHeight = -MulDiv(font.dpiY, desc.size, ScreenDpiY() * 10);
    }
    font.CreateFontIndirect(&description);
    // Metrics are those of the selected font; the previous one goes back afterwards so that the
    // new font isn't left selected in the DC.
    CFont* previous = measuring->SelectObject(&font);
    measuring->GetTextMetrics(&font.metrics);
    measuring->SelectObject(previous);
}

CDataFont* CGrfxFont::FontForDCLocked(CDC* dc)
{
    if (!dc || !dc->IsPrinting())
        return &screenFont;
    std::unique_ptr<CDataFont>& font = m_deviceFonts[dc->GetDeviceCaps(LOGPIXELSY)];
    if (!font) {
        font = std::make_unique<CDataFont>();
        CreateFont(*font, dc, true);
    }
    return font.get();
}

CDataFont* CGrfxFont::GetFontForDC(CDC* dc)
{
    const std::lock_guard lock(Fonts().lock);
    return FontForDCLocked(dc);
}

CGrfxFont* CGrfxFont::GetScaledFont(int delta)
{
    if (delta == 0)
        return this;
    CGrfxFontDesc scaled = desc;
    scaled.size += delta;
    return GetGrfxFontByDesc(scaled);
}

CDataFont* CGrfxFont::GetScaledFontForDC(int delta, CDC* dc)
{
    return GetScaledFont(delta)->GetFontForDC(dc);
}

CSize CGrfxFont::GetCharSize(CDC* dc, wchar_t ch)
{
    const std::lock_guard lock(Fonts().lock);
    CDataFont* font = FontForDCLocked(dc);
    std::unordered_map<wchar_t, CSize>& sizes = m_charSizes[font->dpiY];
    if (const auto found = sizes.find(ch); found != sizes.end())
        return found->second;
    const CGrfxMeasuringDC measuring(dc);
    CFont* previous = measuring->SelectObject(font);
    SIZE size{};
    // MFC keeps a separate attribute DC for measuring, as in print preview; the output DC serves
    // when there is none.
    GetTextExtentPoint32W(measuring->m_hAttribDC ? measuring->m_hAttribDC : measuring->GetSafeHdc(), &ch, 1, &size);
    measuring->SelectObject(previous);
    return sizes[ch] = CSize(size);
}

CGrfxFont* GetGrfxFont(int size, const CString& face, bool bold, bool underline, bool strikeout, bool italic,
    int angle)
{
    return GetGrfxFontByDesc(CGrfxFontDesc(size, face, bold, underline, italic, strikeout, angle));
}

CGrfxFont* GetGrfxFontByDesc(const CGrfxFontDesc& desc)
{
    FontCache& cache = Fonts();
    const CString key = desc.GetKey();
    const std::lock_guard lock(cache.lock);
    std::unique_ptr<CGrfxFont>& font = cache.fonts[key];
    if (!font)
        font = std::make_unique<CGrfxFont>(desc);
    return font.get();
}

CGrfxFont* GetUIFont(bool bold)
{
    CGrfxFontDesc ui;
    ui.bold = bold;
    FontCache& cache = Fonts();
    const std::lock_guard lock(cache.lock);
    CGrfxFont*& last = cache.ui[bold ? 1 : 0];
    // The default description reads size and face afresh, so a language change that alters either
    // misses here and fetches another font.
    if (!last || last->desc.size != ui.size || last->desc.face != ui.face)
        last = GetGrfxFontByDesc(ui);
    return last;
}

void DeleteAllFonts()
{
    FontCache& cache = Fonts();
    const std::lock_guard lock(cache.lock);
    // These are plain pointers into fonts; left behind, they would make the next GetUIFont read a
    // destroyed font.
    cache.ui = {};
    cache.fonts.clear();
}
