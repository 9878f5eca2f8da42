#pragma once
// The titles of printed pages: the cover, the header and the footer, each a rich text in an editor,
// drawn into a rectangle of the page with its macros expanded for that page and put back as typed
// afterwards; and the page decorations, bands of shapes and gradients above and below the body.
//
// It is also the Titles page of the print/export dialog, whose window shows the same editors under a
// caption strip of font, size, style, alignment, colour, picture and tag commands, with a tab strip
// along the bottom that switches between the cover and the header and footer. The files are the
// current set's; without the page's window the editors are hidden children of another window.

#include "controls/caption/CtrlCaption.h"
#include "controls/sheet/CtrlBarSheetView.h"
#include "controls/tabs/CtrlTabs.h"
#include "controls/views/CtrlSplit.h"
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
#include <map>
#include <vector>

class CCtrlRichEditView;
class CCtrlTree;
class CDC;
class CMenu;
class COptExport;
class COptExports;
class CWnd;

class CPrintExpTitlesView : public CCtrlBarSheetView {
public:
    enum Kind : int { kCover, kHeader, kFooter };

    static constexpr UINT kTemplate = 21619;
    static constexpr UINT kCaptionId = 21378;
    static constexpr UINT kTitleTabsId = 28491;
    // The caption strip's elements, whose ids are also those of their commands.
    static constexpr UINT kFontId = 20480;
    static constexpr UINT kSizeId = 33619;
    static constexpr UINT kStyleId = 20515;
    static constexpr UINT kColorId = 20473;
    static constexpr UINT kPictureId = 20474;
    static constexpr UINT kTagsId = 20492;
    // The commands that insert a tag without the menu.
    static constexpr UINT kPageTagId = 20478;
    static constexpr UINT kDateTagId = 20479;
    static constexpr UINT kFileTagId = 20493;
    static constexpr UINT kTimeTagId = 20494;
    static constexpr UINT kTermTagId = 33887;
    static constexpr UINT kWeekTagId = 33888;
    static constexpr UINT kDayTagId = 33893;
    // The tags menu's entry of the file's name.
    static constexpr UINT kFileNameEntry = 3415;

    // Titles that are drawn without the page; CreateEditors gives them their texts.
    CPrintExpTitlesView();
    // The dialog's page over the sets, which must outlive it.
    explicit CPrintExpTitlesView(COptExports& sets);
    CPrintExpTitlesView(const CPrintExpTitlesView&) = delete;
    CPrintExpTitlesView& operator=(const CPrintExpTitlesView&) = delete;
    ~CPrintExpTitlesView() override;

    // The three editors as hidden children of the parent, each with the set's title file loaded.
    bool CreateEditors(CWnd* parent, const COptExport& set);
    // Null before CreateEditors or the page's window.
    CCtrlRichEditView* GetEditor(int kind) const;

    // The page (PrintExpTitlesPage.cpp). Reloads the current set's titles into the page's editors;
    // nothing without the window.
    void LoadSettings();
    // Writes the editors into the set's files, stopping at the first that cannot be written (after the
    // editor's own retry question): false then. True without editors.
    bool StoreSettings();
    // Reloads first when the set changed since the page showed it.
    bool CanActivate();
    int OnSetActive() override { return CanActivate() ? 1 : 0; }
    void GetPageSize(SIZE& size) override;

    // The title being edited: kCover, kHeader or kFooter.
    int GetCurrentTitle() const { return m_currentTitle; }
    CCtrlRichEditView* GetActiveEditor() const;
    CCtrlCaption& GetCaption() { return m_caption; }
    CCtrlTabs& GetTitleTabs() { return m_titleTabs; }
    // Null before the page's window.
    CCtrlTree* GetFontTree();
    CCtrlTree* GetStyleTree();
    // The style tree's items: Bold, Underline, Italic, Strikethrough, Left, Center, Right.
    HTREEITEM GetStyleItem(int index) const { return m_styleItems[static_cast<std::size_t>(index)]; }
    // The bracketed tag that a tags menu entry or tag command inserts; empty for other ids.
    static CString GetTagText(UINT id);
    // The font, size, style, alignment and colour controls show the active editor's selection.
    void UpdateFormatControls();

    // The tags menu's choice, tracked at the point; the menu's popup by default.
    std::function<UINT(CMenu& popup, UINT flags, CPoint point, CWnd& owner)> m_trackTags;
    // The picture the user chooses; false when cancelled. The program's file dialog by default.
    std::function<bool(CWnd& parent, CString& path)> m_choosePicture;

    // Set by the dialog when the current set changed; the page shows it again before it is stored.
    bool m_reloadPending = false;
    // Also when the set's title files, image files or cover page changed since the page loaded them,
    // so that the editors never write their texts over another file.
    bool NeedsReload() const;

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

protected:
    void OnInitialUpdate() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT OnTitleTabSelected(WPARAM tab, LPARAM how);
    LRESULT OnEditorFocus(WPARAM editor, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    // The page's parts, from the top.
    void CreateCaption(const CRect& client);
    void FillFontTree();
    void FillStyleTree();
    void CreateEditorPanes(const CRect& area);
    // Streams the set's files into the editors; an editor whose file is missing is left empty.
    void LoadTitles();
    // The cover's editor, or the splitter with the header's and the footer's.
    void ShowTitle(int kind, bool focus);
    COptExport* CurrentSet() const;

    // The formatting commands, each on the active editor's selection.
    void ApplyFont();
    void ApplySize();
    void ApplyStyle();
    void ApplyColor();
    void InsertPicture();
    void ShowTagsMenu();
    void InsertTag(UINT id);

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

    // What the editors were loaded from.
    struct LoadedFrom {
        std::array<CString, 3> files;
        CString headerImage;
        CString footerImage;
        bool cover = false;
        bool operator==(const LoadedFrom&) const = default;
    };
    LoadedFrom SetFiles() const;

    COptExports* m_sets = nullptr;
    LoadedFrom m_loadedFrom;
    CCtrlCaption m_caption;
    CCtrlTabs m_titleTabs;
    CCtrlSplit m_split;
    std::map<CString, HTREEITEM> m_fontItems;
    std::array<HTREEITEM, 7> m_styleItems{};
    int m_currentTitle = kHeader;
    // Non-zero while the page sets the format controls itself, whose notices then do nothing.
    int m_updateDepth = 0;
    CSize m_idealSize;

    // The editors delete themselves with their windows, which may go with their parent first.
    std::array<HWND, 3> m_editors{};
    // The decoded pixels of the header's and the footer's image, as drawing takes them.
    struct CachedImage {
        BITMAPINFO info{};
        std::vector<std::uint32_t> pixels;  // empty: not decoded
    };
    mutable std::array<CachedImage, 2> m_imageCache;
};
