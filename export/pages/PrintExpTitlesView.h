#pragma once
// The titles of printed pages: the cover, the header and the footer, each a rich text in a hidden
// editor, drawn into a rectangle of the page with its macros expanded for that page and put back as
// typed afterwards; and the page decorations, bands of shapes and gradients above and below the body.
// The page that edits the titles shows the same editors.

#include "platform/mfc/values/OleDateTime.h"
#include "platform/mfc/values/Rect.h"
#include "platform/mfc/values/String.h"
#include "platform/ui/WindowTypes.h"
#include "platform/gdi/pixels/DibFormat.h"
#include "platform/win/BaseTypes.h"
#include "schedule/browse/SchedBrowsesArrMap.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class CCtrlRichEditView;
class CDC;
class COptExport;
class CWnd;

class CPrintExpTitlesView {
public:
    enum Kind : int { kCover, kHeader, kFooter };

    CPrintExpTitlesView();
    CPrintExpTitlesView(const CPrintExpTitlesView&) = delete;
    CPrintExpTitlesView& operator=(const CPrintExpTitlesView&) = delete;
    ~CPrintExpTitlesView();

    // The three editors as hidden children of the parent, each with the set's title file loaded.
    bool CreateEditors(CWnd* parent, const COptExport& set);
    // Null before CreateEditors.
    CCtrlRichEditView* GetEditor(int kind) const;

    // page: the page in its file; a pageCount below 1 shows no count. The tables give the names, codes,
    // notes and periods of the page.
    void DrawTitle(int kind, CDC* dc, const CRect& rect, int page, int pageCount, const CSchedBrowsesArrMap& pageTables,
                   COLORREF background);
    // Layer 1 the band above the body, 0 the band below; style 0 draws nothing.
    void DrawDecoration(int layer, CDC* dc, const CRect& body, const CRect& page, int style, bool colour) const;

    // The image file stretched into the rectangle; nothing for a missing or unreadable file. Each of
    // the header's and the footer's images is decoded once, until the cache is freed.
    void DrawImageFile(bool header, const CString& path, CDC* dc, const CRect& rect) const;
    void FreeImageCache() const;

    // "3", or "3/5" with a count.
    static CString FormatPage(int page, int pageCount);
    // The file's name without its folder and extension.
    static CString FormatFile(const CString& path);

    // The document's file, for "[file]"; the clock, for the date and the time.
    CString m_documentPath;
    std::function<COleDateTime()> m_clock;
    // The image files of style 6, drawn by the titles page once it shows.
    CString m_headerImageFile;
    CString m_footerImageFile;

private:
    // The band's colours: the two of the gradient, a dark and a light tint of the first.
    struct Colours {
        COLORREF first;
        COLORREF second;
        COLORREF dark;
        COLORREF light;
    };
    void ReplaceMacros(CCtrlRichEditView& editor, int page, int pageCount, const CSchedBrowsesArrMap& pageTables) const;
    static Colours GetColours(bool colour);
    // The mirrored gradient across the band's width in the first two colours.
    static void FillMirroredGradient(CDC* dc, const CRect& strip, const Colours& colours);
    static void DrawBandShapes(CDC* dc, const CRect& band, bool top, int style, const Colours& colours);

    // The editors delete themselves with their windows, which may go with their parent first.
    std::array<HWND, 3> m_editors{};
    // The decoded pixels of the header's and the footer's image, as drawing takes them.
    struct CachedImage {
        BITMAPINFO info{};
        std::vector<std::uint32_t> pixels;  // empty: not decoded
    };
    mutable std::array<CachedImage, 2> m_imageCache;
};
