/*
 * Sets up the tree control's window and child windows and keeps its state in step with the model
 * it shows. SetDataTree switches models: it closes the editor, moves the control's registration
 * from one model to the other, drops what refers to the old rows and may rebuild the header. The
 * shown model then reports changes through the OnTree methods, which repair the selection,
 * positions and caches before repainting. Selection changes caused by the model are reported later
 * by one posted message, while direct calls to SelectItem can report at once. The static helpers
 * at the end measure and draw the glyphs.
 */
#include "controls/tree/CtrlTree.h"

#include "controls/ControlMessages.h"
#include "graphics/GrfxDC.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxFontDesc.h"
#include "graphics/GrfxImageLists.h"
#include "graphics/GrfxTextSize.h"
#include "graphics/GrfxUiMetrics.h"
#include "platform/mfc/WindowClasses.h"
#include "platform/mfc/WindowMessageEntries.h"
#include "platform/ui/input/Cursor.h"
#include "platform/ui/Notifications.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/UpDown.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"
#include "vocabulary/WindowTranslation.h"

#include <algorithm>

namespace {

constexpr UINT kGlyphStrip = 20851;
constexpr UINT kAlternativeGlyphStrip = 20990;
constexpr int kAlternativeGlyphTheme = 4;
constexpr UINT kColorsImagePhrase = 5214;
constexpr int kCellButtonImage = 15;
constexpr UINT kComboDroppedWidth = 200;
// The list editor's text is a little smaller than the cells', but never below this size value.
constexpr int kSmallestComboFontSize = 75;
constexpr int kUncheckedGlyph = 1;
constexpr int kCheckedGlyph = 2;
constexpr int kAltUncheckedGlyph = 3;
constexpr int kAltCheckedGlyph = 4;
constexpr int kCollapsedGlyph = 5;
constexpr int kExpandedGlyph = 6;
// The step moves glyphs 1 to 6 to 7 to 12, so a disabled checked box is 2 + 6 = 8.
constexpr int kDisabledGlyphStep = 6;  // from a glyph to its disabled look
// Size indexes 1 to 7 are the image classes' own.
constexpr int kLargestImageSize = 7;

// Builds the key under which a removed row's object is remembered. The same key is looked up when
// a row is inserted, so both sides must use the same value, 1.
CCtrlTreeChoice ChoiceOfObject(CObj* object)
{
    return CCtrlTreeChoice(object, 1);
}

}  // namespace

// The map routes the editors' notices by the child ids given in CreateChildren, so an id must
// change in both places. The two text editors share one id and report through the WM_APP_TREE
// messages instead.
IMPLEMENT_DYNAMIC(CCtrlTree, CWnd)

BEGIN_MESSAGE_MAP(CCtrlTree, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SHOWWINDOW()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_VSCROLL()
    ON_WM_CAPTURECHANGED()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_GETDLGCODE()
    ON_MESSAGE(WM_APP_TREE_END_EDIT, &CCtrlTree::OnEditEnd)
    ON_MESSAGE(WM_APP_TREE_EDIT_KILLFOCUS, &CCtrlTree::OnEditKillFocus)
    ON_MESSAGE(WM_APP_TREE_EDIT_RETURN, &CCtrlTree::OnEditReturn)
    ON_MESSAGE(WM_APP_TREE_EDIT_KEY, &CCtrlTree::OnEditKey)
    ON_CONTROL(WM_APP_COLOR_SELECT_OK, kTreeColorPickerId, &CCtrlTree::OnColorChosen)
    ON_CONTROL(WM_APP_COLOR_SELECT_CANCEL, kTreeColorPickerId, &CCtrlTree::OnColorCancelled)
    ON_CBN_SELCHANGE(kTreeComboId, &CCtrlTree::OnComboSelChange)
    ON_BN_CLICKED(kTreeCellButtonId, &CCtrlTree::OnCellButton)
    ON_WM_KEYUP()
    ON_WM_SETCURSOR()
    ON_MESSAGE(WM_APP_TIP_QUERY, &CCtrlTree::OnTipQuery)
    ON_MESSAGE(WM_CTLCOLOREDIT, &CCtrlTree::OnCtlColorEdit)
    ON_CBN_SELCHANGE(kTreeDropTreeId, &CCtrlTree::OnDropSelChange)
    ON_CBN_SELCHANGE(kTreeDropCalendarId, &CCtrlTree::OnDropSelChange)
    ON_CONTROL(CBN_SELENDCANCEL, kTreeDropTreeId, &CCtrlTree::OnDropCancelled)
    ON_CONTROL(CBN_SELENDCANCEL, kTreeDropCalendarId, &CCtrlTree::OnDropCancelled)
    ON_CONTROL(CBN_CLOSEUP, kTreeDropTreeId, &CCtrlTree::OnDropClosed)
    ON_CONTROL(CBN_CLOSEUP, kTreeDropCalendarId, &CCtrlTree::OnDropClosed)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_RBUTTONDOWN()
    ON_WM_PAINT()
    ON_WM_NCPAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_APP_TREE_SELECT_PENDING, &CCtrlTree::OnSelectPending)
    ON_MESSAGE(WM_APP_LANGUAGE_CHANGED, &CCtrlTree::OnLanguageChanged)
    ON_NOTIFY(TREEN_UPDATED, kTreeSubTreeId, &CCtrlTree::OnSubTreeNotify)
    ON_NOTIFY(TREEN_ITEMCLICK, kTreeSubTreeId, &CCtrlTree::OnSubTreeItemClick)
END_MESSAGE_MAP()

CCtrlTree::CCtrlTree()
    : m_nMinRowHeight(UiTextHeight)
    , m_nHeaderHeight(UiTreeRowHeight)
    , m_ownTree(this, 0)
    , m_pTree(&m_ownTree)
    , m_header(this)
    , m_nRowHeight(UiTextHeight)
{
    m_choices.SetGrowBy(50);
    // Registered from the start, because SetDataTree and the destructor both take the control off
    // the list of the model shown.
    m_ownTree.GetControls().Add(this);
    const CString type = GetPhrase(5223);
    const CString choose = GetPhrase(5224);
    // Kinds in neither list (0, 3, 6, 7, 17, 19 and 20) keep an empty prompt.
    for (int kind : {1, 2, 4, 13, 14, 21})
        m_prompts[kind] = type;
    for (int kind : {5, 8, 9, 10, 11, 12, 15, 16, 18})
        m_prompts[kind] = choose;
    const CGrfxFontDesc ui;
    m_pEmptyTextFont = GetGrfxFont(ui.size + 20, ui.face, true, false, false, false, 0);
}

CCtrlTree::~CCtrlTree()
{
    // Must come first: the background updates walk the model's rows and use this object, whose
    // members are about to go.
    StopImageUpdates();
    // The shown model may belong to someone else and outlive the control, so it must not keep a
    // pointer to it.
    m_pTree->GetControls().Remove(this);
}

LPCTSTR CCtrlTree::RegisterWindowClass()
{
    // The static registers the class at the first call only. CS_DBLCLKS is what makes Windows send
    // double-click messages, and no background brush is needed because painting covers the whole
    // client area.
    static const LPCTSTR name = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
    return name;
}

BOOL CCtrlTree::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(RegisterWindowClass(), L"", style, rect, parent, id);
}

int CCtrlTree::OnCreate(CREATESTRUCT* creation)
{
    // Answering -1 makes the creation of the window fail, so no children are made for a window
    // that will not exist.
    if (CWnd::OnCreate(creation) == -1)
        return -1;
    CreateChildren();
    return 0;
}

// Makes every child once, with placeholder rectangles that are replaced when a child is laid out
// or placed over a cell. Theme colours are settled first, and the font comes after the editors,
// combo box and header, since SetFont passes over windows that do not exist yet.
void CCtrlTree::CreateChildren()
{
    // Keeps the tree's own painting from drawing over its child windows.
    ModifyStyle(0, WS_CLIPCHILDREN);
    TakeThemeColors();

    m_header.Create(AfxRegisterWndClass(CS_DBLCLKS), L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this,
        kTreeHeaderId);
    m_header.Attach();

    m_edit.Create(ES_AUTOHSCROLL | ES_NOHIDESEL, CRect(0, 0, 50, 30), this, kTreeEditId);
    m_multiLineEdit.Create(ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | ES_NOHIDESEL | WS_VSCROLL,
        CRect(0, 0, 50, 30), this, kTreeEditId);
    for (CCtrlTreeEdit* edit : {&m_edit, &m_multiLineEdit}) {
        // A changed edge style shows only once the frame is recalculated, hence SWP_FRAMECHANGED.
        edit->ModifyStyleEx(0, WS_EX_STATICEDGE, SWP_FRAMECHANGED);
        edit->m_themeId = m_nTheme;
    }
    m_spin.Create(UDS_ARROWKEYS | (g_bRightToLeft ? UDS_ALIGNLEFT : UDS_ALIGNRIGHT), CRect(55, 0, 65, 30), this,
        kTreeSpinId);
    // The styles do not include UDS_AUTOBUDDY, so the buddy is named here, after the edit has its
    // window.
    m_spin.SetBuddy(&m_edit);
    // The 32-bit range is needed because 99999 is beyond the 32767 that the older 16-bit range
    // message can hold.
    m_spin.SetRange32(0, 99999);
    m_spin.m_nTheme = m_nTheme;

    m_cellButton.Create(L"", BS_OWNERDRAW, CRect(0, 0, 0, 0), this, kTreeCellButtonId);
    m_cellButton.SetImageLayout(0);
    m_cellButton.SetFont(CGrfxFontDesc().face, 600, 0);
    m_cellButton.SetImage(CGrfxImage(GetGlyphImages(kGlyphStrip), kCellButtonImage, 2), 2);

    m_colorPicker.SetDefaultText(L"");
    m_colorPicker.SetCustomText(GetPhrase(2196));
    m_colorPicker.SetRandomBrightText(GetPhrase(5834));
    m_colorPicker.SetRandomDarkText(GetPhrase(5835));
    m_colorPicker.SetNoColorText(GetPhrase(5937));
    m_colorPicker.SetColor(RGB(255, 255, 255));
    m_colorPicker.swatchMargins = CRect(2, 2, 2, 3);
    m_colorPicker.swatchWidth = 30;
    m_colorPicker.Create(L"", 0, CRect(0, 0, 0, 0), this, kTreeColorPickerId);

    m_combo.Create(CBS_DROPDOWNLIST | CBS_HASSTRINGS | WS_VSCROLL, CRect(0, 0, 0, 0), this, kTreeComboId);
    // Lets the dropped list be wider than a narrow cell.
    m_combo.SetDroppedWidth(kComboDroppedWidth);

    const CGrfxFontDesc ui;
    // Applies the interface font to all the children just made; a font set before the window
    // existed is replaced here.
    SetFont(ui.face, ui.size);
    m_scrollBars.Attach(this, CCtrlScrollBars::kBoth, true);

    m_tip.Create(this);
    m_tip.SetImage(GetPhraseImage(kTreeTipImagePhrase, 2));
    // The tool starts without text or area; OnTipQuery answers for the hot cell when the tip asks.
    m_tip.AddTool(this, 1, CDataStringID(), CRect(0, 0, 0, 0));
}

// Rewrites only colours still stored as a slot of theme 0: under theme 4, a background of
// (THEME_CELL_BACK, 0) becomes (THEME_CELL_BACK, 4). Once moved to another theme a colour no
// longer matches, so a later change of m_nTheme does not reach it. m_textColor is left out because
// it may hold no colour.
void CCtrlTree::TakeThemeColors()
{
    // A colour an owner fixed stays; one still at its slot reads the slot under the control's theme.
    for (CDataColor* color : {&m_background, &m_editCellFill, &m_editCellFrame, &m_editCellText, &m_linkColor,
             &m_linkButtonColor, &m_promptColor})
        for (int slot = 1; slot <= THEME_CLOSE_HOT; ++slot)
            if (*color == CDataColor(slot, 0))
                *color = CDataColor(slot, m_nTheme);
}

void CCtrlTree::OnDestroy()
{
    // A window gone hears no more of its model, which may go before the object does.
    SetDataTree(nullptr, false, false, false);
    CWnd::OnDestroy();
}

// Fills the 16 cell fonts by the bits of their index: index 10 is 8 + 2, bold and italic. It may
// run before the windows exist, since the editors, the header and the control itself are then
// passed over.
void CCtrlTree::SetFont(const CString& face, int size)
{
    m_strFaceName = face;
    m_nFontSize = size;
    for (int i = 0; i < static_cast<int>(m_fonts.size()); ++i)
        m_fonts[i] = GetGrfxFont(size, face, (i & 8) != 0, (i & 4) != 0, (i & 1) != 0, (i & 2) != 0, 0);
    CDataFont* const plain = &m_fonts[0]->screenFont;
    for (CCtrlTreeEdit* edit : {&m_edit, &m_multiLineEdit})
        if (edit->GetSafeHwnd())
            edit->SetEditFont(plain);
    // A size of 90 gives the list 80, while 80 gives 75 rather than 70. The closed face keeps the
    // full size on the next line.
    m_combo.SetFontSize(std::max(size - 10, kSmallestComboFontSize), face);
    m_combo.SetFaceFontSize(size, face);
    UpdateRowHeight();
    if (GetSafeHwnd())
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(plain->GetSafeHandle()), TRUE);
    // One step larger than the cells but no larger than the interface font: with an interface size
    // of 100, cells of 80 get a header of 90, and cells of 100 stay at 100.
    if (m_header.GetSafeHwnd())
        m_header.SetFont(face, std::min(CGrfxFontDesc().size, size + 10), true);
    if (m_pSubTree)
        m_pSubTree->SetFont(face, size);
}

void CCtrlTree::SetImageSize(int sizeIndex)
{
    // The clamp keeps the index inside kImageClassPixels: 9 becomes 7 and -1 becomes 0.
    m_nImageSize = std::clamp(sizeIndex, 0, kLargestImageSize);
    UpdateRowHeight();
}

void CCtrlTree::UpdateRowHeight()
{
    // Images get 2 pixels of room: size index 3, which is 32 pixels, asks for a row of 34, used
    // unless the minimum height is larger.
    m_nRowHeight = std::max(m_nMinRowHeight, kImageClassPixels[m_nImageSize] + 2);
}

// Callers keep the returned flag and hand it back, so that nested uses restore the outer state.
// Turning redraw on again does not repaint; the caller must invalidate.
int CCtrlTree::SetRedraw(int redraw)
{
    const int previous = std::exchange(m_nRedraw, redraw);
    if (GetSafeHwnd())
        SendMessage(WM_SETREDRAW, redraw);
    return previous;
}

// While the flag is 0, OnTreeChanged returns at once. Notices passed over are not made up for when
// it is set again, so the caller has to refresh.
int CCtrlTree::EnableLayout(int enable)
{
    return std::exchange(m_nLayoutEnabled, enable);
}

CDataTreeNode* CCtrlTree::GetNode(HTREEITEM item)
{
    // A handle is the node's own address, but TVI_ROOT is a marker value and must not be
    // dereferenced.
    return item == nullptr || item == TVI_ROOT ? nullptr : static_cast<CDataTreeNode*>(item);
}

CDataTreeItem* CCtrlTree::GetItemPtr(HTREEITEM item)
{
    CDataTreeNode* const node = GetNode(item);
    return node != nullptr ? &node->GetItem() : nullptr;
}

// The order matters: the editor and image updates end while the old model is still attached, and
// the new owner is told last, when the control is ready to be used.
void CCtrlTree::SetDataTree(CDataTree* tree, bool resetChoices, bool fullReset, bool rebuildHeader)
{
    // Cancelled without notices: the edited row belongs to the model being left.
    EndEdit(false, true, false, false);
    CDataTree* const shown = tree != nullptr ? tree : &m_ownTree;
    if (shown != m_pTree) {
        StopImageUpdates();  // they walk the rows of the model shown so far
        m_selection.RemoveAll(true);  // its handles name rows of the other model
    }
    // Also done when the model stays the same; removing before adding keeps it to one
    // registration.
    m_pTree->GetControls().Remove(this);
    m_pTree = shown;
    m_pTree->GetControls().Add(this);
    ForgetPositions();
    // The cache is keyed by node address, which means nothing in another model.
    m_imageCache.clear();
    if (resetChoices) {
        m_choices.RemoveAll(true);
        m_readOnlyChoices.RemoveAll(true);
        m_choices.SetFlags(1);
        m_nImageGeneration = 0;
        m_bShowPendingImages = false;
    } else {
        m_choices.ClearItems();
        m_readOnlyChoices.ClearItems();
    }
    m_bDragSelecting = false;
    m_strTypeAhead.Empty();
    if (fullReset)
        m_styleByData.clear();
    // Before the header window exists there is nothing to rebuild, so the columns have to be built
    // by a later call.
    if (rebuildHeader && m_header.GetSafeHwnd())
        RebuildHeader(fullReset);
    if (CDataTreeOwner* const owner = m_pTree->GetOwner())
        owner->OnControlAttached(this, m_pTree);
}

void CCtrlTree::RebuildHeader(bool fullReset)
{
    // Taken before Reset clears the header, and put back unless a full reset is asked for.
    const CCtrlTreeHeader::ColumnSettings kept = m_header.GetColumnSettings();
    m_header.Reset();
    const CGrfxImage colors = GetPhraseImage(kColorsImagePhrase, 2);
    m_header.SetImageList(colors.GetImageList());
    if (!fullReset)
        m_header.SetColumnSettings(kept);
    UpdateHeaderExpandState();
    m_nReservedHeight = 0;
    if (m_pSubTree)
        m_pSubTree->ShowWindow(SW_HIDE);
    if (fullReset) {
        m_nChoiceMode = 0;
        m_editKindByCell.clear();
        m_editKindByType.clear();
    }
    // Cleared before the loop below, so that GetColumnSpanInfo reads the widths from the model's
    // columns rather than from earlier overrides.
    m_spanByColumn.clear();
    m_callbackColumns.clear();
    m_nCheckValueColumn = -1;
    m_nNameColumn = 0;
    m_nSortColumn = -1;
    m_bSortAscending = true;
    m_dwSortTime = 0;

    static constexpr int kAlignments[] = {HDF_LEFT, HDF_RIGHT, HDF_CENTER};
    for (int i = 0; i < m_pTree->GetColumnCount(); ++i) {
        const CDataTreeColumn& column = *m_pTree->GetColumn(i);
        int width = 0;
        int share = 0;
        GetColumnSpanInfo(i, width, share);
        const bool colorColumn = column.property == kTreeColorColumnProperty;
        const CString title = colorColumn ? CString() : column.title.GetText();
        HDITEMW item;
        // A width of -1 means that none is fixed, so HDI_WIDTH is left out and the header ignores
        // cxy.
        item.mask = HDI_TEXT | HDI_FORMAT | HDI_LPARAM | (width != -1 ? HDI_WIDTH : 0);
        item.cxy = width;
        item.pszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(title));
        item.fmt = HDF_STRING | kAlignments[std::clamp(column.alignment, 0, 2)];
        item.lParam = reinterpret_cast<LPARAM>(m_pTree);
        m_header.InsertItem(i, item);
        if (colorColumn)
            m_header.SetColumnImage(i, colors.GetIndex());
        if (column.choiceMode != 0)
            SetChoiceMode(i, static_cast<int>(column.choiceMode));
        if (column.hidden)
            m_header.SetColumnHidden(i, true);
    }
}

void CCtrlTree::GetColumnSpanInfo(int column, int& width, int& share) const
{
    width = 0;
    share = 0;
    // An override packs the width in the low word and the share in the high word: 0x00020050 is
    // width 80 and share 2, and 0x0001FFFF is width -1 and share 1. It is returned before the
    // hidden test, so it also holds for a hidden column.
    if (const auto span = m_spanByColumn.find(column); span != m_spanByColumn.end()) {
        const int low = static_cast<int>(LOWORD(span->second));
        width = low == 0xFFFF ? -1 : low;
        share = static_cast<int>(HIWORD(span->second));
        return;
    }
    const CDataTreeColumn* const record = m_pTree->GetColumn(column);
    if (record == nullptr || m_header.IsColumnHidden(column))
        return;
    width = record->width;
    share = record->widthShare;
}

void CCtrlTree::UpdateHeaderExpandState()
{
    const CDataTreeNode* const root = m_pTree->GetRoot();
    const int topLevel = root->GetVisibleChildren();
    // With 3 visible top-level rows, an available count of 10 and a row count of 3 pass true and
    // false; once the row count is 5, both are true.
    m_header.SetExpandAll(root->GetAvailableBelow() > topLevel, root->GetRowsBelow() > topLevel);
}

void CCtrlTree::OnTreeChanged(bool forgetPositions, bool refreshChoices)
{
    if (!m_nLayoutEnabled || !GetSafeHwnd())
        return;
    if (forgetPositions) {
        ForgetPositions();
        m_imageCache.clear();
    }
    if (refreshChoices) {
        m_choices.ClearItems();
        m_readOnlyChoices.ClearItems();
    }
    // Painting is held in both windows during the layout so that intermediate states do not show.
    // The messages are sent directly, leaving m_nRedraw as it is. With redraw off the layout is
    // skipped altogether.
    if (m_nRedraw) {
        SendMessage(WM_SETREDRAW, FALSE);
        m_header.SendMessage(WM_SETREDRAW, FALSE);
        OnSize(0, 0, 0);
        SendMessage(WM_SETREDRAW, TRUE);
        m_header.SendMessage(WM_SETREDRAW, TRUE);
    }
    UpdateHeaderExpandState();
    Invalidate(FALSE);
    m_header.Invalidate(FALSE);
    if (m_pSubTree)
        m_pSubTree->Invalidate(FALSE);
    if (forgetPositions || refreshChoices)
        UpdateSearchText();
}

void CCtrlTree::UpdateSearchText()
{
    m_header.SetSearchText(m_strTypeAhead);
}

void CCtrlTree::OnTreeItemChanged(CDataTreeNode* node)
{
    InvalidateItem(node);
}

void CCtrlTree::OnTreeItemHidden(CDataTreeNode* node)
{
    OnTreeItemRemoved(node, true);
    UpdateHeaderExpandState();
}

// Drops every reference to the row before it goes: the editor, the hot and top items, its checked
// entry, cached image and selection. A hidden row is treated the same way, except that hiding the
// only selected row moves the selection to a neighbour.
void CCtrlTree::OnTreeItemRemoved(CDataTreeNode* node, bool hiding)
{
    if (node == m_hEditItem)
        EndEdit(false, true, false, false);
    if (node == m_hHotItem)
        m_hHotItem = nullptr;
    const CCtrlTreeChoice entry = EntryOf(node, 1);
    m_choices.Remove(entry);
    if (node == m_hTopItem)
        m_hTopItem = nullptr;
    m_imageCache.erase(node);
    // Emptied at each call, so only the latest removal can be restored by an insertion.
    m_pendingSelection.RemoveAll(true);
    if (m_selection.Find(node) < 0)
        return;
    // A row really removed leaves its object behind in the pending selection, so that
    // OnTreeItemInserted can select the object's new row.
    if (m_selection.GetCount() > 1 || !hiding) {
        m_selection.Remove(node);
        if (!hiding && entry.object != nullptr)
            m_pendingSelection.Add(ChoiceOfObject(entry.object));
    } else if (CDataTreeNode* const next = FindFallBackSelection(node)) {
        // Selected without a notice, since the posted message below reports the change.
        SelectItem(next, kSelectAdd, true, false, true, true);
    } else {
        m_selection.RemoveAll(true);
    }
    PostSelectPending();
}

// With rows A, B and C on one level, hiding B gives C and hiding C gives B. When no sibling before
// it is displayed either, the nearest displayed ancestor is taken.
CDataTreeNode* CCtrlTree::FindFallBackSelection(CDataTreeNode* node) const
{
    // The first step does not enter the node's children, as they disappear with it.
    CDataTreeNode* next = node->GetNextNode(nullptr, false, true);
    while (next != nullptr && !IsItemDisplayed(next))
        next = next->GetNextNode(nullptr, true, true);
    if (next != nullptr)
        return next;
    for (CDataTreeNode* previous = node->GetPrevious(); previous != nullptr; previous = previous->GetPrevious())
        if (IsItemDisplayed(previous))
            return previous;
    // The model's root has no parent and is not a row, so the climb stops below it.
    for (CDataTreeNode* parent = node->GetParent(); parent != nullptr && parent->GetParent() != nullptr;
         parent = parent->GetParent())
        if (IsItemDisplayed(parent))
            return parent;
    return nullptr;
}

void CCtrlTree::OnTreeItemInserted(CDataTreeNode* node, bool selectPending)
{
    CObj* const object = node->GetItem().GetObject();
    // Matched by object, not by node, because a model filled again has new nodes for the same
    // objects.
    if (selectPending && object != nullptr && m_pendingSelection.Find(ChoiceOfObject(object)) >= 0) {
        SelectItem(node, kSelectAdd, true, false, true, true);
        PostSelectPending();
    }
    UpdateHeaderExpandState();
}

void CCtrlTree::OnTreeDeleted(CDataTree* model)
{
    // A notice from a model no longer shown is ignored. SetDataTree still takes the control off
    // the dying model's list, so the notice must come while that list is usable.
    if (model == m_pTree)
        SetDataTree(nullptr, true, true, true);
}

void CCtrlTree::ReattachDataTree(CDataTree* model)
{
    // With redraw off, OnTreeChanged refreshes its state without a layout; the window is then
    // invalidated once the earlier flag is back.
    const int redraw = SetRedraw(0);
    SetDataTree(model, false, false, true);
    OnTreeChanged(false, false);
    SetRedraw(redraw);
    if (GetSafeHwnd())
        Invalidate(TRUE);
}

bool CCtrlTree::IsControlVisible() const
{
    return GetSafeHwnd() && IsWindowVisible();
}

bool CCtrlTree::SelectItem(HTREEITEM item, int mode, bool clear, bool notify, bool repaint, bool ensureVisible)
{
    if (m_bFullRowMode) {
        m_hHotItem = item;
        return true;
    }
    // Returns before the clearing below, so choosing the only selected row again causes no
    // repaint, scroll or notice.
    if (clear && mode == kSelectAdd && m_selection.GetCount() == 1 && m_selection.GetAt(0) == item)
        return true;
    if (clear)
        m_selection.RemoveAll(true);
    // Read after the clearing, so a toggle with clear set always ends with the item selected.
    const bool selected = m_selection.Find(item) >= 0;
    if (mode == kSelectAdd || (mode == kSelectToggle && !selected))
        m_selection.Add(item);
    else
        m_selection.Remove(item);
    if (ensureVisible && mode != kSelectRemove)
        EnsureVisible(item, false);
    else if (repaint)
        InvalidateRowsInView();
    if (notify)
        NotifySelChanged();
    return true;
}

void CCtrlTree::PostSelectPending()
{
    // One message at a time is enough: removing 100 selected rows posts once and tells the parent
    // once.
    if (m_bSelectPendingPosted || !GetSafeHwnd())
        return;
    m_bSelectPendingPosted = true;
    PostMessage(WM_APP_TREE_SELECT_PENDING);
}

LRESULT CCtrlTree::OnSelectPending(WPARAM, LPARAM)
{
    // Reset before the notice, so that a change made while it is handled can post again.
    m_bSelectPendingPosted = false;
    NotifySelChanged();
    return 0;
}

LRESULT CCtrlTree::OnLanguageChanged(WPARAM, LPARAM)
{
    // The titles are read in the language of the moment as they are painted.
    m_header.Invalidate(FALSE);
    Invalidate(FALSE);
    return 0;
}

void CCtrlTree::ForgetPositions()
{
    m_hTopItem = nullptr;
    m_hHotItem = nullptr;
    m_hDragAnchor = nullptr;
    m_hDragItem = nullptr;
}

BOOL CCtrlTree::OnEraseBkgnd(CDC*)
{
    return TRUE;  // painting is double-buffered
}

CSize CCtrlTree::GetCheckBoxSize(DWORD style, int rowHeight)
{
    if ((style & kTextButtonCheck) == 0)
        return UiCheckBoxSize;
    // Measured at the first call and kept, so that text buttons have one width whichever word they
    // show. If the widest word takes 24 pixels, the button is 30 wide.
    static const int widest = [] {
        const CGrfxFontDesc ui;
        int width = 0;
        for (const wchar_t* text : {L"All", L"Any", L"One", L"Only"})
            width = std::max(width, static_cast<int>(MeasureTextInFont(ui.size, ui.face, text, -1, false).cx));
        return width + 6;
    }();
    return CSize(widest, rowHeight);
}

// For a button of 9 pixels at level 2 the lead is 2 * 11 + 2 = 24: in a row from 0 to 200 the
// button starts at 24, or at 200 - 24 - 9 = 167 right to left.
CRect CCtrlTree::GetExpandButtonRect(const RECT& row, int levels)
{
    const int size = UiSmallCheckSize.cx;
    const int lead = levels * (size + 2) + 2;
    const int top = row.top + (row.bottom - row.top - UiCheckBoxSize.cy) / 2 + 1;
    const int left = g_bRightToLeft ? row.right - lead - size : row.left + lead;
    return CRect(left, top, left + size, top + size);
}

CGrfxImageList* CCtrlTree::GetGlyphImages(UINT stripId)
{
    // The strip is loaded at its first use and found by its id afterwards.
    if (CGrfxImageList* const registered = FindImageList(stripId))
        return registered;
    return LoadImageList(stripId, L"Icons\\Tree.png", 2, 4, 0, 0, false, false);
}

UINT CCtrlTree::GetGlyphStripId(int theme)
{
    return theme == kAlternativeGlyphTheme ? kAlternativeGlyphStrip : kGlyphStrip;
}

void CCtrlTree::DrawCheckBox(CGrfxDC& dc, const RECT& rect, DWORD style, int checked, bool disabled, UINT stripId,
    int theme)
{
    // Our glyphs draw their box in the middle of the image, so the image is centred on the box.
    // A radio (0x1), one drawn as a radio (0x4000) and a check box (0x2) share the first glyphs.
    const bool alternative = (style & 0x400) != 0 && (style & 0x4003) == 0;
    // A partly checked box (2) takes the unchecked glyph and gets its square below. The
    // alternative look needs 0x400 without a radio or check box bit; checked and disabled, it is 4
    // + 6 = 10.
    int glyph = alternative ? (checked == 1 ? kAltCheckedGlyph : kAltUncheckedGlyph)
                            : (checked == 1 ? kCheckedGlyph : kUncheckedGlyph);
    if (disabled)
        glyph += kDisabledGlyphStep;
    const int size = UiIconSize;
    const int box = UiCheckBoxSize.cy;
    const int boxTop = (rect.top + rect.bottom) / 2 - box / 2;
    GetGlyphImages(stripId)->DrawOnDC(dc.m_pDC, glyph, rect.left + box / 2 - size / 2, boxTop + box / 2 - size / 2,
        size, false, static_cast<COLORREF>(-1), false, 0);
    if (checked == 2) {
        // Partly checked: a filled square inside the empty box.
        const int inset = box / 3;
        // For a box of 13 pixels the inset is 4, which leaves a square of 5 pixels in the middle.
        dc.FillRect(rect.left + inset, boxTop + inset, rect.left + box - inset, boxTop + box - inset,
            GetThemeColor(THEME_SELECTION, theme));
    }
}

// The corner is that of the button, not of the image. The larger image is centred on it: with a
// button of 9 and an icon of 16, it starts 4 pixels left of and above the corner.
void CCtrlTree::DrawExpandButton(CGrfxDC& dc, POINT corner, bool expanded, UINT stripId)
{
    const int size = UiIconSize;
    const int button = UiSmallCheckSize.cx;
    GetGlyphImages(stripId)->DrawOnDC(dc.m_pDC, expanded ? kExpandedGlyph : kCollapsedGlyph,
        corner.x + button / 2 - size / 2, corner.y + button / 2 - size / 2, size, false,
        static_cast<COLORREF>(-1), false, 0);
}
