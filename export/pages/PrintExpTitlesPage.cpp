// The Titles page of the print/export dialog: the caption strip of formatting commands, the editors
// of the cover, the header and the footer, and the tab strip that switches between them.

#include "export/pages/PrintExpTitlesView.h"

#include "controls/ControlMessages.h"
#include "controls/tree/CtrlTree.h"
#include "controls/views/CtrlRichEditView.h"
#include "graphics/GrfxUiMetrics.h"
#include "options/export/OptExport.h"
#include "options/export/OptExports.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/FontFamilies.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/Menu.h"
#include "platform/mfc/controls/RichEditCtrl.h"
#include "platform/mfc/dialogs/FileDialog.h"
#include "platform/ui/menus/PopupMenu.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <cwchar>
#include <set>

namespace {

constexpr UINT kTitlesPhraseCover = 6633;
constexpr UINT kTitlesPhraseHeader = 3348;
constexpr UINT kTitlesPhraseFooter = 3349;
constexpr UINT kTitlesPhraseFont = 3388;
constexpr UINT kTitlesPhraseStyle = 3883;
constexpr UINT kTitlesPhraseColor = 2043;
constexpr UINT kTitlesPhrasePicture = 3884;
constexpr UINT kTitlesPhraseTags = 3885;
constexpr UINT kTitlesPhraseFormat = 5281;
constexpr UINT kTitlesPhraseAlignment = 5860;
constexpr UINT kTitlesTagsMenu = 20962;
constexpr int kTitlesCaptionHeight = 42;
constexpr int kTitlesElementTop = 3;
constexpr int kTitlesElementHeight = 34;
constexpr int kTitlesFirstElement = 4;
constexpr int kTitlesElementGap = 2;
constexpr int kTitlesFontWidth = 150;
constexpr int kTitlesStyleWidth = 110;
constexpr int kTitlesSizeWidth = 60;
constexpr int kTitlesColorWidth = 36;
constexpr int kTitlesButtonWidth = 40;
constexpr CSize kTitlesDropPage{200, 300};
constexpr int kTitlesRowHeight = 50;
// ApplySize ignores smaller numbers, so the "1" typed on the way to "12" formats nothing.
constexpr int kTitlesLeastSize = 5;
// Rich edit controls measure character height in twips, so 12 points are stored as 240.
constexpr int kTitlesTwipsPerPoint = 20;
constexpr int kTitlesTreeColumnWidth = 180;
// The length of szFaceName with its ending null, which leaves 31 characters for the name in
// ApplyFont.
constexpr std::size_t kTitlesFaceLength = 32;
// The style tree's items: the four effects and the three alignments.
constexpr UINT kTitlesStylePhrases[] = {3704, 3706, 3705, 5280, 5248, 5250, 5249};
// Runs parallel to the first four entries of kTitlesStylePhrases and m_styleItems; a changed order
// would tie a tick to another effect. Each of these CFE bits has the same value as its CFM mask
// bit, which is why UpdateFormatControls can test dwMask and dwEffects with one number.
constexpr DWORD kTitlesEffects[] = {CFE_BOLD, CFE_UNDERLINE, CFE_ITALIC, CFE_STRIKEOUT};
constexpr WORD kTitlesAlignments[] = {PFA_LEFT, PFA_CENTER, PFA_RIGHT};
// Where the alignments start in the style lists: items 0 to 3 are effects and 4 to 6 alignments,
// so item 5 belongs to kTitlesAlignments[1], PFA_CENTER.
constexpr std::size_t kTitlesFirstAlignment = 4;
// The splitter's rows.
constexpr int kTitlesHeaderRow = 0;
constexpr int kTitlesFooterRow = 1;

// The tags menu: its entries (0 a separator), whether they show an image, the phrase each inserts,
// and the command that inserts the same tag without the menu.
struct TitlesTag {
    UINT entry;
    bool image;
    // ReplaceMacros searches the text for these same phrases in square brackets, so a number
    // changed here has to change there too. It can differ from the entry: 33893 is shown in the
    // menu, but phrase 3615 is inserted.
    UINT inserted;
    UINT command;
};
constexpr TitlesTag kTitlesTags[] = {
    {1772, false, 1772, 0},
    {1773, false, 1773, 0},
    {3882, false, 3882, 0},
    {0, false, 0, 0},
    {33893, true, 3615, CPrintExpTitlesView::kDayTagId},
    {33888, true, 3671, CPrintExpTitlesView::kWeekTagId},
    {33887, true, 3886, CPrintExpTitlesView::kTermTagId},
    {0, false, 0, 0},
    {3867, false, 3867, CPrintExpTitlesView::kDateTagId},
    {5244, false, 5244, CPrintExpTitlesView::kTimeTagId},
    {5272, false, 5272, CPrintExpTitlesView::kPageTagId},
    {0, false, 0, 0},
    {CPrintExpTitlesView::kFileNameEntry, false, 3821, CPrintExpTitlesView::kFileTagId},
};

// GDI calls this for each family and goes on as long as the result is not zero. The set drops
// repeated names and keeps them sorted, which gives the font tree its order.
int CollectFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM data)
{
    reinterpret_cast<std::set<CString>*>(data)->insert(CString(font->lfFaceName));
    return 1;
}

// With TPM_RETURNCMD the BOOL that comes back carries the id of the chosen entry, or 0 when the
// menu was dismissed.
UINT TrackTagsPopup(CMenu& popup, UINT flags, CPoint point, CWnd& owner)
{
    return static_cast<UINT>(popup.TrackPopupMenu(flags, point.x, point.y, &owner));
}

// The path is written only after OK; on false it is left as it was and InsertPicture stops.
bool ChoosePictureInDialog(CWnd& parent, CString& path)
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, L"Image Files (*.bmp;*.png;*.jpg)|*.bmp;*.png;*.jpg||",
                       &parent);
    if (dialog.DoModal() != IDOK)
        return false;
    path = dialog.GetPathName();
    return true;
}

// Raised while it lives.
class TitlesUpdate {
public:
    // A count, not a flag, lets such scopes nest. The destructor lowers it on every way out of the
    // scope, early returns included.
    explicit TitlesUpdate(int& depth)
        : m_depth(depth)
    {
        ++m_depth;
    }
    ~TitlesUpdate() { --m_depth; }
    // A copy would lower the count a second time when destroyed.
    TitlesUpdate(const TitlesUpdate&) = delete;
    TitlesUpdate& operator=(const TitlesUpdate&) = delete;

private:
    int& m_depth;
};

}  // namespace

BEGIN_MESSAGE_MAP(CPrintExpTitlesView, CCtrlBarSheetView)
    ON_MESSAGE(WM_APP_TAB_SELECTED, &CPrintExpTitlesView::OnTitleTabSelected)
    ON_MESSAGE(WM_APP_RICHEDIT_FOCUS, &CPrintExpTitlesView::OnEditorFocus)
END_MESSAGE_MAP()

CString CPrintExpTitlesView::GetTagText(UINT id)
{
    // An id may be a menu entry or a direct command, so one lookup serves both ShowTagsMenu and
    // OnCommand: 33893 and kDayTagId give the same text. Separators are passed over. An id that
    // matches no row gives an empty string, which OnCommand and InsertTag take to mean that it is
    // no tag.
    for (const TitlesTag& tag : kTitlesTags) {
        if (tag.entry != 0 && (tag.entry == id || tag.command == id))
            return GetPhraseInBrackets(tag.inserted);
    }
    return CString();
}

// Null when the page was constructed without sets; SetFiles, LoadTitles and StoreSettings each
// test for that.
COptExport* CPrintExpTitlesView::CurrentSet() const
{
    return m_sets != nullptr ? &m_sets->GetActive() : nullptr;
}

// Builds the page from the outside in: the tab strip first, because its height decides where the
// editors end, then the caption, then the editors between the two. Settings are loaded after all
// windows exist.
void CPrintExpTitlesView::OnInitialUpdate()
{
    CCtrlBarSheetView::OnInitialUpdate();
    // Callbacks assigned before the first update are kept; the defaults fill in for empty ones.
    if (!m_trackTags)
        m_trackTags = &TrackTagsPopup;
    if (!m_choosePicture)
        m_choosePicture = &ChoosePictureInDialog;
    CRect client;
    GetClientRect(&client);

    m_titleTabs.m_bRightToLeft = g_bRightToLeft;
    // Stays at the client's bottom if the strip can't be created, so that the editors then reach
    // down to the edge.
    int tabsTop = client.bottom;
    if (m_titleTabs.Create(WS_CHILD | WS_VISIBLE, CRect(), this, kTitleTabsId)) {
        for (const UINT phrase : {kTitlesPhraseCover, kTitlesPhraseHeader, kTitlesPhraseFooter})
            m_titleTabs.AddTab(CDataStringID(static_cast<int>(phrase)), CGrfxImage(), nullptr, nullptr, nullptr, CDataStringID());
        m_titleTabs.RecalcLayout();
        // With a client 300 high and a tallest button of 24 that exceeds UiBarHeight, the height
        // is 25 and tabsTop is 274, so the strip ends one pixel above the bottom.
        const int height = std::max(m_titleTabs.GetMaxTabButtonHeight(), UiBarHeight) + 1;
        tabsTop = client.bottom - 1 - height;
        m_titleTabs.MoveWindow(1, tabsTop, client.Width() - 3, height);
    }
    CreateCaption(client);
    CreateEditorPanes(CRect(1, 1 + kTitlesCaptionHeight, client.right - 2, tabsTop));

    // No title has this number, so the ShowTitle call below can't return early and really sets
    // which windows are visible.
    m_currentTitle = -1;
    m_titleTabs.SetActiveTab(kHeader);
    ShowTitle(kHeader, false);
    m_idealSize = client.Size();
    m_resize.AddWindow(&m_titleTabs, 0, 100, 100, 0);
    m_resize.AddWindow(&m_caption, 0, 0, 100, 0);
    m_resize.AddWindow(&m_split, 0, 0, 100, 100);
    if (CCtrlRichEditView* cover = GetEditor(kCover))
        m_resize.AddWindow(cover, 0, 0, 100, 100);
    // Has to come after the strip and the editors are made, since it loads files into the editors
    // and may hide the cover tab.
    LoadSettings();
}

// If the caption can't be created its elements are skipped, and the methods that use it find no
// window or no tree and leave the formatting alone.
void CPrintExpTitlesView::CreateCaption(const CRect& client)
{
    if (!m_caption.Create(WS_CHILD | WS_VISIBLE, CRect(1, 1, client.right - 2, 1 + kTitlesCaptionHeight), this, kCaptionId))
        return;
    m_caption.InitTip();
    const BOOL mirror = g_bRightToLeft ? TRUE : FALSE;
    int left = kTitlesFirstElement;
    // Hands out rectangles from left to right and moves on by the width plus the gap: the font
    // drop takes 4 to 154, the size 156 to 216, the style 218 to 328, the colour 330 to 366, the
    // two buttons 368 to 408 and 410 to 450. The order of the calls is therefore the order on the
    // strip.
    const auto next = [&left](int width) {
        const CRect rect(left, kTitlesElementTop, left + width, kTitlesElementTop + kTitlesElementHeight);
        left = rect.right + kTitlesElementGap;
        return rect;
    };
    m_caption.AddTreeDrop(next(kTitlesFontWidth), mirror, kFontId, kTitlesDropPage.cx,
                          GetPhraseImage(kTitlesPhraseFont, UiIconSizeClass), kTitlesDropPage, false);
    m_caption.SetElementText(kFontId, kTitlesPhraseFont, CDataStringID());
    // The edit is made 3 pixels shorter at top and bottom than its neighbours, from 6 to 34
    // instead of 3 to 37.
    CRect size = next(kTitlesSizeWidth);
    size.DeflateRect(0, 3);
    m_caption.AddEdit(size, mirror, kSizeId, false);
    m_caption.AddTreeDrop(next(kTitlesStyleWidth), mirror, kStyleId, kTitlesDropPage.cx,
                          GetPhraseImage(kTitlesPhraseStyle, UiIconSizeClass), kTitlesDropPage, false);
    m_caption.SetElementText(kStyleId, kTitlesPhraseStyle, CDataStringID());
    m_caption.AddColorCombo(next(kTitlesColorWidth), mirror, kColorId);
    m_caption.SetElementText(kColorId, 0, CDataStringID(static_cast<int>(kTitlesPhraseColor)));
    for (const auto& [id, phrase] : {std::pair{kPictureId, kTitlesPhrasePicture}, std::pair{kTagsId, kTitlesPhraseTags}}) {
        CRect button = next(kTitlesButtonWidth);
        m_caption.AddButton(&button, mirror, GetPhraseImage(phrase, UiIconSizeClass), id, CString(), false);
        m_caption.SetElementText(id, 0, CDataStringID(static_cast<int>(phrase)));
    }
    // Both trees live in the drop pages added above, so they can't be filled any earlier.
    FillFontTree();
    FillStyleTree();
    m_caption.RecalcLayout();
}

// Null before the caption window exists or when the drop page is no tree, so callers test the
// result.
CCtrlTree* CPrintExpTitlesView::GetFontTree()
{
    return m_caption.m_hWnd != nullptr ? dynamic_cast<CCtrlTree*>(m_caption.GetDropPageWnd(kFontId)) : nullptr;
}

CCtrlTree* CPrintExpTitlesView::GetStyleTree()
{
    return m_caption.m_hWnd != nullptr ? dynamic_cast<CCtrlTree*>(m_caption.GetDropPageWnd(kStyleId)) : nullptr;
}

void CPrintExpTitlesView::FillFontTree()
{
    CCtrlTree* const tree = GetFontTree();
    if (tree == nullptr)
        return;
    std::set<CString> families;
    {
        CClientDC dc(this);
        // A null family name makes GDI report one font of each installed family instead of the
        // styles of a single one.
        EnumFontFamiliesW(dc.m_hDC, nullptr, &CollectFamily, reinterpret_cast<LPARAM>(&families));
    }
    tree->InsertColumn(0, GetPhrase(kTitlesPhraseFont), DT_LEFT, kTitlesTreeColumnWidth, -1, static_cast<COLORREF>(-1));
    for (const CString& family : families) {
        const HTREEITEM item = tree->InsertItem(CDataStringID(family), TVI_ROOT, TVI_LAST);
        tree->SetItemStyle(item, CCtrlTree::kRadioKind);
        // The map works both ways: UpdateFormatControls finds the item for a face name, and
        // ApplyFont finds the name for the checked item.
        m_fontItems[family] = item;
    }
}

void CPrintExpTitlesView::FillStyleTree()
{
    CCtrlTree* const tree = GetStyleTree();
    if (tree == nullptr)
        return;
    tree->InsertColumn(0, GetPhrase(kTitlesPhraseStyle), DT_LEFT, kTitlesTreeColumnWidth, -1, static_cast<COLORREF>(-1));
    const HTREEITEM format = tree->InsertItem(CDataStringID(static_cast<int>(kTitlesPhraseFormat)), TVI_ROOT, TVI_LAST);
    const HTREEITEM alignment = tree->InsertItem(CDataStringID(static_cast<int>(kTitlesPhraseAlignment)), TVI_ROOT, TVI_LAST);
    // The position i ties together the phrase, the tree item and the effect or alignment.
    // UpdateFormatControls and ApplyStyle rely on the same numbering.
    for (std::size_t i = 0; i < m_styleItems.size(); ++i) {
        const bool aligning = i >= kTitlesFirstAlignment;
        const HTREEITEM item = tree->InsertItem(CDataStringID(static_cast<int>(kTitlesStylePhrases[i])),
                                                aligning ? alignment : format, TVI_LAST);
        tree->SetItemStyle(item, CCtrlTree::kCheckBoxKind | (aligning ? CCtrlTree::kAltCheck : 0));
        m_styleItems[i] = item;
    }
    for (const HTREEITEM branch : {format, alignment})
        tree->Expand(branch, CCtrlTree::kExpand, false, false, false);
}

void CPrintExpTitlesView::CreateEditorPanes(const CRect& area)
{
    // Hidden editors of a drawing before the page are replaced by the page's own.
    for (HWND& editor : m_editors) {
        // The handle may be stale, because the window that held the editor can have been destroyed
        // in the meantime.
        if (editor != nullptr && IsWindow(editor))
            ::DestroyWindow(editor);
        editor = nullptr;
    }
    // On failure the cover isn't created either. All three handles are then null, GetEditor
    // returns null and the methods that need an editor do nothing.
    if (!m_split.CreateStatic(this, 2, 1, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
        return;
    for (const int row : {kTitlesHeaderRow, kTitlesFooterRow}) {
        m_split.CreateView(row, 0, RUNTIME_CLASS(CCtrlRichEditView), SIZE{area.Width(), kTitlesRowHeight}, nullptr);
        auto* const editor = static_cast<CCtrlRichEditView*>(m_split.GetPane(row, 0));
        editor->OnInitialUpdate();
        m_editors[row == kTitlesHeaderRow ? kHeader : kFooter] = editor->GetSafeHwnd();
    }
    m_split.MoveWindow(area.left, area.top, area.Width(), area.Height());

    // The cover takes the same area as the splitter, and ShowTitle shows one of the two at a time.
    auto* const cover = static_cast<CCtrlRichEditView*>(RUNTIME_CLASS(CCtrlRichEditView)->CreateObject());
    if (cover->Create(this)) {
        cover->ModifyStyleEx(WS_EX_CLIENTEDGE, WS_EX_STATICEDGE);
        cover->MoveWindow(area.left, area.top, area.Width(), area.Height());
        m_editors[kCover] = cover->GetSafeHwnd();
    } else {
        delete cover;
    }
    for (int kind = kCover; kind <= kFooter; ++kind) {
        if (CCtrlRichEditView* editor = GetEditor(kind)) {
            editor->SetOwner(this);
            CRichEditCtrl& control = editor->GetRichEditCtrl();
            // Lets Enter start a new line in the editor instead of pressing the dialog's default
            // button.
            control.ModifyStyle(0, ES_WANTRETURN);
            // Adds to the events already asked for. Without this one the control sends no
            // EN_SELCHANGE, and the caption would not follow the caret through OnNotify.
            control.SetEventMask(control.GetEventMask() | ENM_SELCHANGE);
        }
    }
}

// Before OnInitialUpdate has recorded the client size, the base class answers.
void CPrintExpTitlesView::GetPageSize(SIZE& size)
{
    if (m_idealSize.cx > 0)
        size = m_idealSize;
    else
        CCtrlBarSheetView::GetPageSize(size);
}

CCtrlRichEditView* CPrintExpTitlesView::GetActiveEditor() const
{
    return GetEditor(m_currentTitle);
}

// Gathers everything that NeedsReload compares, with the files in the order of kCover, kHeader and
// kFooter, because LoadTitles and StoreSettings index them by kind. Without a current set the
// result is empty.
CPrintExpTitlesView::LoadedFrom CPrintExpTitlesView::SetFiles() const
{
    const COptExport* const set = CurrentSet();
    if (set == nullptr)
        return LoadedFrom();
    return {{set->GetCoverFile(false), set->GetHeaderFile(false), set->GetFooterFile(false)},
            set->m_headerImageFile, set->m_footerImageFile, set->m_coverPage};
}

// Once the page is created, another active set, a changed file name or image, or a switched cover
// option makes the comparison differ.
bool CPrintExpTitlesView::NeedsReload() const
{
    return m_reloadPending || (m_bCreated && SetFiles() != m_loadedFrom);
}

void CPrintExpTitlesView::LoadTitles()
{
    if (CurrentSet() == nullptr)
        return;
    // Remembered before loading, so that StoreSettings later writes to the files the text came
    // from, even if another set has become active since.
    m_loadedFrom = SetFiles();
    for (int kind = kCover; kind <= kFooter; ++kind) {
        if (CCtrlRichEditView* editor = GetEditor(kind)) {
            // Clears the text of the previous set first, so that none of it remains if the new
            // file brings nothing in.
            editor->SetWindowText(L"");
            editor->LoadRtf(m_loadedFrom.files[static_cast<std::size_t>(kind)]);
        }
    }
    m_headerImageFile = m_loadedFrom.headerImage;
    m_footerImageFile = m_loadedFrom.footerImage;
    // The cached pixels belong to the former image paths and are not keyed by them.
    FreeImageCache();
}

// Does nothing before the window exists; OnInitialUpdate calls it once the controls are there.
void CPrintExpTitlesView::LoadSettings()
{
    if (m_hWnd == nullptr)
        return;
    m_reloadPending = false;
    LoadTitles();
    const bool cover = m_loadedFrom.cover;
    if (m_titleTabs.m_hWnd != nullptr) {
        m_titleTabs.HideTab(kCover, !cover);
        m_titleTabs.RecalcLayout();
        // The cover tab has just been hidden, so a page that was showing the cover moves to the
        // header.
        if (!cover && m_currentTitle == kCover) {
            m_titleTabs.SetActiveTab(kHeader);
            ShowTitle(kHeader, false);
        }
    }
    UpdateFormatControls();
}

// Having no set or no window counts as success, as there is nothing to save. The first file that
// can't be written ends the loop with false; files saved before it stay written, and those after
// it are not tried.
bool CPrintExpTitlesView::StoreSettings()
{
    if (CurrentSet() == nullptr || m_hWnd == nullptr)
        return true;
    for (const int kind : {kHeader, kFooter, kCover}) {
        CCtrlRichEditView* const editor = GetEditor(kind);
        if (editor != nullptr && !editor->SaveRtf(m_loadedFrom.files[static_cast<std::size_t>(kind)]))
            return false;
    }
    return true;
}

// Picks up changes made elsewhere when the user comes to this page. Reloading replaces the text in
// the editors.
bool CPrintExpTitlesView::CanActivate()
{
    if (NeedsReload())
        LoadSettings();
    return true;
}

void CPrintExpTitlesView::ShowTitle(int kind, bool focus)
{
    if (kind == m_currentTitle)
        return;
    // Set before anything else happens, because GetActiveEditor and UpdateFormatControls read it,
    // and because the SetFocus below may bring OnEditorFocus, which then sees the title as current
    // and stops.
    m_currentTitle = kind;
    const bool cover = kind == kCover;
    if (m_split.m_hWnd != nullptr)
        m_split.ShowWindow(cover ? SW_HIDE : SW_SHOW);
    if (CCtrlRichEditView* editor = GetEditor(kCover))
        editor->ShowWindow(cover ? SW_SHOW : SW_HIDE);
    if (CCtrlRichEditView* editor = GetActiveEditor(); editor != nullptr && focus)
        editor->SetFocus();
    UpdateFormatControls();
}

LRESULT CPrintExpTitlesView::OnTitleTabSelected(WPARAM tab, LPARAM how)
{
    // Only activations switch; a change of the selection alone is the strip's own.
    if (how == 0 || how == 1)
        ShowTitle(static_cast<int>(tab), true);
    return 0;
}

// Header and footer are visible together in the splitter, so a click into the other pane has to
// move the tab as well. The position of the handle in m_editors is the kind. ShowTitle is told not
// to set the focus, since the editor already has it.
LRESULT CPrintExpTitlesView::OnEditorFocus(WPARAM editor, LPARAM)
{
    const auto found = std::ranges::find(m_editors, reinterpret_cast<HWND>(editor));
    if (found == m_editors.end())
        return 0;
    const int kind = static_cast<int>(found - m_editors.begin());
    if (kind != m_currentTitle) {
        m_titleTabs.SetActiveTab(kind);
        ShowTitle(kind, false);
    }
    return 0;
}

// Caption elements are told apart by id and then by notification code; their other codes are
// swallowed here and don't reach the base class.
BOOL CPrintExpTitlesView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    switch (id) {
    case kFontId:
        if (code == CBN_SELCHANGE)
            ApplyFont();
        return TRUE;
    case kSizeId:
        if (code == EN_CHANGE)
            ApplySize();
        return TRUE;
    case kStyleId:
        if (code == CBN_SELCHANGE)
            ApplyStyle();
        return TRUE;
    case kColorId:
        if (code == WM_APP_COLOR_SELECT_OK)
            ApplyColor();
        return TRUE;
    case kPictureId: InsertPicture(); return TRUE;
    case kTagsId: ShowTagsMenu(); return TRUE;
    default: break;
    }
    // A code of 0 marks a menu or plain command, which keeps control notifications from being
    // taken for tags.
    if (code == 0 && !GetTagText(id).IsEmpty()) {
        InsertTag(id);
        return TRUE;
    }
    return CCtrlBarSheetView::OnCommand(wParam, lParam);
}

// Selection changes in the page's own editors refresh the caption; everything else goes to the
// base class.
BOOL CPrintExpTitlesView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* const header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->code == EN_SELCHANGE && std::ranges::find(m_editors, header->hwndFrom) != m_editors.end()) {
        UpdateFormatControls();
        *result = 0;
        return TRUE;
    }
    return CCtrlBarSheetView::OnNotify(wParam, lParam, result);
}

// Copies the formatting at the caret or selection of the active editor into the caption.
void CPrintExpTitlesView::UpdateFormatControls()
{
    CCtrlRichEditView* const editor = GetActiveEditor();
    if (m_updateDepth != 0 || editor == nullptr || m_caption.m_hWnd == nullptr)
        return;
    // Writing to the size edit below raises EN_CHANGE at once, which leads to ApplySize. The
    // raised count makes that call return; otherwise showing a size would also apply it.
    const TitlesUpdate update(m_updateDepth);
    CRichEditCtrl& control = editor->GetRichEditCtrl();
    CHARFORMAT2W character{};
    character.cbSize = sizeof(character);
    control.GetSelectionCharFormat(character);
    PARAFORMAT2 paragraph{};
    paragraph.cbSize = sizeof(paragraph);
    control.GetParaFormat(paragraph);

    if (CCtrlTree* fonts = GetFontTree()) {
        // A face that is not among the listed families leaves the tree as it was. Otherwise all
        // checks are cleared from the root down before the one item is set.
        if (const auto found = m_fontItems.find(CString(character.szFaceName)); found != m_fontItems.end()) {
            fonts->SetCheck(TVI_ROOT, false, 1, false);
            fonts->SetCheck(found->second, true, 1, false);
        }
    }
    if (CCtrlEdit* size = m_caption.GetEdit(kSizeId)) {
        CString points;
        // Whole points only: a height of 240 shows 12, and 210, which is 10.5 points, shows 10.
        points.Format(L"%d", static_cast<int>(character.yHeight / kTitlesTwipsPerPoint));
        size->SetWindowText(points);
    }
    if (CCtrlTree* styles = GetStyleTree()) {
        styles->SetRedraw(FALSE);
        for (std::size_t i = 0; i < kTitlesFirstAlignment; ++i) {
            const DWORD effect = kTitlesEffects[i];
            // The control leaves an effect out of dwMask when it varies within the selection, so
            // text that is partly bold shows bold unticked.
            styles->SetCheck(m_styleItems[i], (character.dwMask & effect) != 0 && (character.dwEffects & effect) != 0, 1, false);
        }
        const bool aligned = (paragraph.dwMask & PFM_ALIGNMENT) != 0;
        for (std::size_t i = 0; i < std::size(kTitlesAlignments); ++i)
            styles->SetCheck(m_styleItems[kTitlesFirstAlignment + i], aligned && paragraph.wAlignment == kTitlesAlignments[i], 1, false);
        styles->SetRedraw(TRUE);
    }
    if (auto* colour = dynamic_cast<CCtrlColor*>(m_caption.GetCombo(kColorId)))
        colour->SetColor(character.crTextColor);
}

void CPrintExpTitlesView::ApplyFont()
{
    CCtrlRichEditView* const editor = GetActiveEditor();
    CCtrlTree* const fonts = GetFontTree();
    if (editor == nullptr || fonts == nullptr)
        return;
    // The tree holds the choice, so the checked item is looked up and its key is the face name.
    // With nothing checked the text is left alone.
    const auto checked = std::ranges::find_if(m_fontItems, [fonts](const auto& font) { return fonts->IsItemChecked(font.second); });
    if (checked == m_fontItems.end())
        return;
    CHARFORMAT2W character{};
    character.cbSize = sizeof(character);
    character.dwMask = CFM_FACE;
    const CString& face = checked->first;
    // Cuts the name to 31 characters so that the ending null still fits.
    const std::size_t length = std::min(static_cast<std::size_t>(face.GetLength()), kTitlesFaceLength - 1);
    std::copy_n(static_cast<LPCWSTR>(face), length, character.szFaceName);
    character.szFaceName[length] = L'\0';
    editor->GetRichEditCtrl().SetSelectionCharFormat(character);
    editor->SetFocus();
}

void CPrintExpTitlesView::ApplySize()
{
    CCtrlRichEditView* const editor = GetActiveEditor();
    CCtrlEdit* const edit = m_caption.GetEdit(kSizeId);
    if (m_updateDepth != 0 || editor == nullptr || edit == nullptr)
        return;
    CString text;
    edit->GetWindowText(text);
    // Text that doesn't start with a number gives 0 and falls under the least size, so an emptied
    // edit is ignored too.
    const int points = static_cast<int>(std::wcstol(text, nullptr, 10));
    if (points < kTitlesLeastSize)
        return;
    {
        // The block ends before UpdateFormatControls is called, which would return at once with
        // the count still raised.
        const TitlesUpdate update(m_updateDepth);
        CHARFORMAT2W character{};
        character.cbSize = sizeof(character);
        character.dwMask = CFM_SIZE;
        character.yHeight = points * kTitlesTwipsPerPoint;
        editor->GetRichEditCtrl().SetSelectionCharFormat(character);
    }
    UpdateFormatControls();
    editor->SetFocus();
}

void CPrintExpTitlesView::ApplyStyle()
{
    CCtrlRichEditView* const editor = GetActiveEditor();
    CCtrlTree* const styles = GetStyleTree();
    if (editor == nullptr || styles == nullptr)
        return;
    {
        // A selection notice arriving between the two format calls could otherwise reset the
        // alignment ticks from the old paragraph before they are read.
        const TitlesUpdate update(m_updateDepth);
        CHARFORMAT2W character{};
        character.cbSize = sizeof(character);
        // The mask names all four effects, so those without a tick are removed from the selection,
        // not just left as they are.
        character.dwMask = CFM_BOLD | CFM_UNDERLINE | CFM_ITALIC | CFM_STRIKEOUT;
        for (std::size_t i = 0; i < kTitlesFirstAlignment; ++i) {
            if (styles->IsItemChecked(m_styleItems[i]))
                character.dwEffects |= kTitlesEffects[i];
        }
        CRichEditCtrl& control = editor->GetRichEditCtrl();
        control.SetSelectionCharFormat(character);
        PARAFORMAT2 paragraph{};
        paragraph.cbSize = sizeof(paragraph);
        paragraph.dwMask = PFM_ALIGNMENT;
        for (std::size_t i = 0; i < std::size(kTitlesAlignments); ++i) {
            if (styles->IsItemChecked(m_styleItems[kTitlesFirstAlignment + i]))
                paragraph.wAlignment = kTitlesAlignments[i];
        }
        control.SetParaFormat(paragraph);
    }
    UpdateFormatControls();
    editor->SetFocus();
}

void CPrintExpTitlesView::ApplyColor()
{
    CCtrlRichEditView* const editor = GetActiveEditor();
    auto* const colour = dynamic_cast<CCtrlColor*>(m_caption.GetCombo(kColorId));
    if (editor == nullptr || colour == nullptr)
        return;
    CHARFORMAT2W character{};
    character.cbSize = sizeof(character);
    // With this mask the control changes the colour and leaves face, size and effects alone.
    character.dwMask = CFM_COLOR;
    character.crTextColor = colour->GetColor();
    editor->GetRichEditCtrl().SetSelectionCharFormat(character);
    editor->SetFocus();
}

void CPrintExpTitlesView::InsertPicture()
{
    CCtrlRichEditView* const editor = GetActiveEditor();
    CString path;
    if (editor == nullptr || !m_choosePicture || !m_choosePicture(*this, path))
        return;
    editor->InsertPicture(path);
    editor->SetFocus();
}

// Rebuilds the popup from kTitlesTags, shows it below the tags button and inserts the choice.
void CPrintExpTitlesView::ShowTagsMenu()
{
    CMenu menu;
    if (!m_trackTags || !menu.LoadMenu(kTitlesTagsMenu))
        return;
    CMenu* const popup = menu.GetSubMenu(0);
    if (popup == nullptr)
        return;
    // The resource supplies just the popup itself; its own items make way for the table's.
    while (popup->GetMenuItemCount() > 0)
        popup->RemoveMenu(0, MF_BYPOSITION);
    for (const TitlesTag& tag : kTitlesTags) {
        if (tag.entry == 0) {
            popup->AppendMenu(MF_SEPARATOR);
            continue;
        }
        CString text = GetPhrase(tag.entry);
        if (tag.image)
            text = L"[" + GetPhraseImage(tag.entry, 0).GetKeyText() + L"]" + text;
        popup->AppendMenu(MF_STRING, tag.entry, text);
    }
    CRect button;
    if (CCtrlButton* tags = m_caption.GetButton(kTagsId))
        tags->GetWindowRect(&button);
    // TrackPopupMenu takes screen coordinates, as GetWindowRect returns them. In right-to-left
    // layout the menu hangs from the button's right edge.
    const CPoint point(g_bRightToLeft ? button.right : button.left, button.bottom + 1);
    // TPM_RETURNCMD makes the menu return the entry instead of sending a command, so OnCommand
    // isn't involved and the tag goes in once.
    const UINT chosen = m_trackTags(*popup, TPM_RETURNCMD | (g_bRightToLeft ? TPM_RIGHTALIGN : 0), point, *this);
    if (chosen != 0)
        InsertTag(chosen);
}

void CPrintExpTitlesView::InsertTag(UINT id)
{
    CCtrlRichEditView* const editor = GetActiveEditor();
    const CString tag = GetTagText(id);
    if (editor == nullptr || tag.IsEmpty())
        return;
    // Replaces the selected text, or inserts at the caret if there is none; TRUE lets the user
    // undo it.
    editor->GetRichEditCtrl().ReplaceSel(tag, TRUE);
    editor->SetFocus();
}
