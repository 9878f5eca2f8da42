/*
 * Sets up and lays out the window that shows a selection's properties, prepares the editors of its
 * rows, and answers calls that working threads send it as messages. Create makes the window and
 * then runs OnInitialUpdate, which makes the tabs and caption and gives the tree its columns;
 * until those windows exist, sizing only reaches the base class. A pick on a tab or kind button
 * first moves the current selection in m_browses, and ShowProperties then shows that selection.
 * The document is reached through the view and may be null.
 */
#include "views/panes/properties/VantorBarMiniProperties.h"

#include "controls/ControlMessages.h"
#include "controls/TipBalloons.h"
#include "controls/tree/CtrlTreeDrop.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "graphics/GrfxUiMetrics.h"
#include "graphics/theme/ThemeColors.h"
#include "model/ObjDay.h"
#include "model/ObjPropertyInfo.h"
#include "model/institution/ObjSchool.h"
#include "model/Objs.h"
#include "model/collections/ObjsSubjectsDictionary.h"
#include "model/SchedDay.h"
#include "platform/ui/input/Activation.h"
#include "schedule/conflicts/SchedConflicts.h"
#include "views/VantorView.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <cstdint>

// WM_COMMAND and WM_NOTIFY have no entry, because the class takes them in its virtual OnCommand
// and OnNotify.
BEGIN_MESSAGE_MAP(CVantorBarMiniProperties, CCtrlTreeView)
    ON_WM_SIZE()
    ON_WM_MOUSEACTIVATE()
    ON_WM_RBUTTONDOWN()
    ON_MESSAGE(WM_APP_TAB_SELECTED, &CVantorBarMiniProperties::OnTabSelected)
    ON_MESSAGE(WM_APP_TABS_BACK, &CVantorBarMiniProperties::OnTabsBack)
    ON_MESSAGE(WM_APP_TABS_FORWARD, &CVantorBarMiniProperties::OnTabsForward)
    ON_MESSAGE(WM_APP_THREAD_CALL, &CVantorBarMiniProperties::OnThreadCall)
    ON_MESSAGE(WM_APP_TIP_COMMAND, &CVantorBarMiniProperties::OnTipCommand)
END_MESSAGE_MAP()

namespace {

constexpr UINT kUiFontFacesPhrase = 258;
constexpr UINT kUiFontSizePhrase = 264;
constexpr int kDarkenPercent = 10;

// The hint under a kind's button: cells, activities, every other kind.
constexpr UINT kCellsHint = 5724;
constexpr UINT kActivitiesHint = 5725;
constexpr UINT kResourcesHint = 5726;

struct PropertyColumn {
    UINT title;
    int alignment;  // 0 left, 1 right
    int share;
};
constexpr int kHeaderWidth = 60;
// A column's place in this array becomes its number in the tree, which the SetColumnSpan calls for
// columns 0 and 2 rely on. The shares add up to 100.
constexpr std::array<PropertyColumn, 4> kColumns{{{3890, 0, 20}, {3886, 1, 20}, {3891, 0, 30}, {2579, 1, 30}}};

// The slots carry no type, so T must be the type the sending thread stored there; nothing checks
// it at run time.
template <class T>
T* Slot(const CUtilWorkingThreadMessageData& data, int index)
{
    return static_cast<T*>(data.m_slots[static_cast<size_t>(index)]);
}

}  // namespace

CVantorBarMiniProperties::CVantorBarMiniProperties(CVantorView& view)
    : CCtrlTreeView(false), m_view(view), m_subjects(&g_SubjectsDictionary)
{
    m_tree.m_editCellFill = CDataColor(THEME_TEXT_ACCENT, 0);
    m_tree.m_bEnterMovesOn = true;
    m_tree.m_bStatusHint = true;
    m_tree.m_bClickTogglesParent = true;
    // The edits reach the pane's windows through this host, so it is set before any edit can be
    // applied.
    m_edits.SetHost(this);
}

CVantorBarMiniProperties::~CVantorBarMiniProperties()
{
    m_tabs.DestroyWindow();
    m_caption.DestroyWindow();
    // Called while the object is still of this class, so PostNcDestroy is the empty override above
    // the base's and the window's end does not delete the object again.
    DestroyWindow();
}

bool CVantorBarMiniProperties::Create(CWnd& parent)
{
    CRect client;
    parent.GetClientRect(&client);
    if (!CCtrlTreeView::Create(nullptr, nullptr, WS_CHILD, client, &parent, 0, nullptr))
        return false;
    // Without this call the window would stand without tabs, caption and columns. It comes after
    // the creation check because the child windows need this one as their parent.
    OnInitialUpdate();
    return true;
}

void CVantorBarMiniProperties::OnInitialUpdate()
{
    CCtrlTreeView::OnInitialUpdate();
    m_caption.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kCaptionId);
    m_browses.SetKindHint(kKindCell, kCellsHint);
    m_browses.SetKindHint(kKindActivity, kActivitiesHint);
    // The kind -1 carries the hint for every kind other than cells and activities.
    m_browses.SetKindHint(-1, kResourcesHint);
    m_browses.CreateKindButtons();

    m_tabs.m_bBackForwardButtons = TRUE;
    m_tabs.m_bLockButton = TRUE;
    m_tabs.m_bFlatLook = true;
    m_tabs.m_bRightToLeft = g_bRightToLeft;
    m_tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kTabsId);

    m_tree.SetDlgCtrlID(static_cast<int>(kTreeId));
    m_tree.SetOwner(this);
    m_tree.m_bSortable = false;
    m_tree.SetFont(GetPhrase(kUiFontFacesPhrase), GetPhraseInt(kUiFontSizePhrase));
    m_tree.m_background = CDataColor(THEME_WINDOW, 0);
    m_tree.m_textColor = CDataColor(THEME_TEXT, 0);
    m_tree.m_linkColor = CDataColor(THEME_LINK, 0);
    CDataColor linkButton(THEME_LINK, 0);
    linkButton.Darken(kDarkenPercent);
    m_tree.m_linkButtonColor = linkButton;
    // The constructor fills the edited cell with the accent colour, so its text is white on it,
    // except in the dark theme, which uses the normal text colour.
    m_tree.m_editCellText = DarkThemeActive ? CDataColor(THEME_TEXT, 0) : CDataColor(THEME_WHITE, 0);

    for (size_t column = 0; column < kColumns.size(); ++column)
        m_rows.AddColumn(static_cast<int>(column), CDataStringID(static_cast<int>(kColumns[column].title)),
                         kColumns[column].alignment, kHeaderWidth, kColumns[column].share, 0,
                         CDataColor(THEME_WINDOW, 0));
    m_tree.SetDataTree(&m_rows, true, true, true);
    m_tree.SetColumnSpan(0, 1);
    m_tree.SetColumnSpan(2, 1);

    // Takes the state of the properties command at this moment; without a document the tree starts
    // read-only.
    m_tree.m_bEditable = IsEditAllowed();
    m_tree.m_bCtrlTogglesRadio = true;
}

void CVantorBarMiniProperties::OnSize(UINT type, int cx, int cy)
{
    CCtrlTreeView::OnSize(type, cx, cy);
    // A size message can arrive while the window is being created, before OnInitialUpdate has made
    // the tabs.
    if (m_hWnd == nullptr || m_tree.m_hWnd == nullptr || m_tabs.m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int tabsHeight = UiTextHeightPlus10;
    // The clamps to zero here and below keep a pane smaller than its margins from giving its
    // children negative sizes.
    m_tabs.MoveWindow(kMargin, 0, std::max(0, client.Width() - 2 * kMargin), tabsHeight);
    const int top = tabsHeight + 1;
    const int height = std::max(0, cy - top);
    const int captionWidth = g_nFontSizePercent == 100 ? kCaptionWidth : kLargeCaptionWidth;
    // The caption stands on the side where reading starts. In a client 300 wide at the normal text
    // size, left to right puts the caption at 2 to 41 and the tree at 41 to 298; right to left
    // puts the tree at 2 to 257 and the caption at 259 to 298.
    if (g_bRightToLeft) {
        const int captionLeft = client.Width() - kMargin - captionWidth;
        m_caption.MoveWindow(captionLeft, top, captionWidth, height);
        m_tree.MoveWindow(kMargin, top, std::max(0, captionLeft - kMargin - kMargin), height);
    } else {
        m_caption.MoveWindow(kMargin, top, captionWidth, height);
        const int treeLeft = captionWidth + kMargin;
        m_tree.MoveWindow(treeLeft, top, std::max(0, client.Width() - kMargin - treeLeft), height);
    }
    m_tabs.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CVantorBarMiniProperties::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word of wParam is the command or control id. An id that SelectTab does not claim
    // goes on to the base class.
    if (m_browses.SelectTab(LOWORD(wParam))) {
        // The tabs are not updated, since the pick came from the pane itself; it is recorded in
        // the history, and an open undo step defers the show because force is false.
        ShowProperties(m_browses.GetCurrentSelection(), false, true, false);
        return TRUE;
    }
    return CCtrlTreeView::OnCommand(wParam, lParam);
}

LRESULT CVantorBarMiniProperties::OnTabSelected(WPARAM index, LPARAM)
{
    m_browses.OnTabSelected(static_cast<int>(index));
    ShowProperties(m_browses.GetCurrentSelection(), false, true, false);
    return 0;
}

int CVantorBarMiniProperties::OnMouseActivate(CWnd*, UINT, UINT)
{
    // The click both activates the window and still reaches the control under it; the base class
    // is not asked.
    return static_cast<int>(MA_ACTIVATE);
}

// Does document and window work on the pane's thread for a working thread. The message data and
// all that its slots point to must stay valid until this returns. Answers go through m_result, and
// the message's own result is 0 in every case.
LRESULT CVantorBarMiniProperties::OnThreadCall(WPARAM code, LPARAM lParam)
{
    auto* const data = reinterpret_cast<CUtilWorkingThreadMessageData*>(lParam);
    CVantorDoc* const document = Doc();
    // Without a document even the repaint and check calls are dropped, and m_result keeps what the
    // sender put there.
    if (data == nullptr || document == nullptr)
        return 0;
    switch (static_cast<int>(code)) {
    case kCallCellConflicts:
        // All three slots must be filled; if one is null, the result is not written, so the sender
        // has to give it a starting value.
        if (auto* const result = static_cast<int*>(data->m_result);
            result != nullptr && Slot<CDataObj>(*data, 0) != nullptr && Slot<CSchedFilter>(*data, 1) != nullptr
            && Slot<CDataObj>(*data, 2) != nullptr)
            *result = document->GetConflicts().GetCellConflicts(*Slot<CDataObj>(*data, 0), *Slot<CSchedFilter>(*data, 1),
                                                                *Slot<CDataObj>(*data, 2), nullptr, nullptr);
        break;
    case kCallConflictsWithCells:
        // Only the object and the filter are required here; the cells in slot 2 are passed on
        // unchecked.
        if (auto* const result = static_cast<int*>(data->m_result);
            result != nullptr && Slot<CDataObj>(*data, 0) != nullptr && Slot<CSchedFilter>(*data, 1) != nullptr)
            *result = document->GetConflicts().GetCellConflictsForCells(
                *Slot<CDataObj>(*data, 0), *Slot<CSchedFilter>(*data, 1), Slot<const CSchedCell>(*data, 2), nullptr, false);
        break;
    case kCallRepaintNode:
        // Slot 1 is the node's model and slot 2 the generation of the update that gave the state.
        if (auto* const model = Slot<CDataTree>(*data, 1); model != nullptr && Slot<CDataTreeNode>(*data, 0) != nullptr) {
            const auto generation = static_cast<int>(reinterpret_cast<std::intptr_t>(data->m_slots[2]));
            // Several controls may show one model. Comparing generations drops a repaint that a
            // control has outrun: a state from update 4 does nothing in a control that is already
            // at 5.
            CDataArrMap<CDataTreeControl*>& controls = model->GetControls();
            for (int index = 0; index < controls.GetCount(); ++index)
                if (auto* const control = dynamic_cast<CCtrlTree*>(controls.GetAt(index));
                    control != nullptr && control->GetImageGeneration() == generation)
                    control->InvalidateItem(Slot<CDataTreeNode>(*data, 0));
        }
        break;
    case kCallSetCheck:
        // The tree's window may be gone by the time the call arrives, so its handle is tested as
        // well as the pointer.
        if (auto* const tree = Slot<CCtrlTree>(*data, 0); tree != nullptr && tree->m_hWnd != nullptr) {
            // Slot 2 holds the value itself rather than a pointer, and only its low byte counts:
            // 0x102 gives 2. SetCheck gets both whether it is nonzero and the value.
            const int value = static_cast<int>(reinterpret_cast<std::uintptr_t>(data->m_slots[2]) & 0xFF);
            tree->SetCheck(static_cast<HTREEITEM>(data->m_slots[1]), value != 0, value, true);
        }
        break;
    case kCallLoadDay:
        if (const CDataObj* const day = Slot<CDataObj>(*data, 0)) {
            // Cells are loaded only for a day object that is linked to another; anything else in
            // the slot is passed over.
            if (auto* const object = dynamic_cast<CObjDay*>(day->m_pObj); object != nullptr && object->m_pLinkedRef != nullptr)
                document->LoadCells(*object->m_pLinkedRef);
        }
        break;
    default:
        break;
    }
    return 0;
}

// Prepares the drop-down for the row about to be edited. It is shared between rows, so what the
// last row left in it is cleared before the new choices are built.
void CVantorBarMiniProperties::OnBeginEdit(CCtrlTree* control, CDataTreeNode* item, CCtrlDrop* drop)
{
    // This object also owns the models shown in drop-downs, so edits begun in any tree but the
    // pane's own are turned away here.
    if (control != &m_tree || item == nullptr || drop == nullptr)
        return;
    if (auto* const dropTree = dynamic_cast<CCtrlTreeDrop*>(drop->GetDropTree())) {
        dropTree->SetOwner(m_tree.GetOwner());
        ResetDropTree(*dropTree);
    }
    // The pages of the last opening go; the tree page stays.
    m_choiceCollection = nullptr;
    if (drop->AreTabsVisible() || drop->GetCtrlCount() > 1) {
        drop->RemoveAllCtrls(true);
        drop->SetTabsVisible(false);
    }
    // The institution, vocabulary and property definition tabs have rows of their own kind; every
    // other tab offers a choice list for the row.
    if (IsSchoolTab(m_browses.GetCurrentType()))
        BuildSchoolChoices(item, *drop);
    else
        BuildChoiceList(item, *drop);
}

void CVantorBarMiniProperties::OnEditChange(CCtrlTree*, CDataTreeNode*, CCtrlDrop* drop)
{
    // Once the edit changes, the state updates still running for the drop-down's rows are stopped.
    // A drop-down whose tree is of another type is left alone.
    if (drop != nullptr)
        if (auto* const dropTree = dynamic_cast<CCtrlTreeDrop*>(drop->GetDropTree()))
            dropTree->StopImageUpdates();
}

void CVantorBarMiniProperties::GetEditLimits(CCtrlTree* control, CDataTreeNode* item, int& minimum, int& maximum,
                                             CString& format, int& decimals, bool& zeroIsInfinite,
                                             bool& negativeIsInfinite, bool& zeroIsEmpty)
{
    // A row's item data is its property id. Other trees, and properties without limits here, get
    // the base class's answer.
    if (control == &m_tree && item != nullptr
        && GetPropertyEditLimits(static_cast<int>(m_tree.GetItemData(item)), minimum, maximum, format, decimals,
                                 zeroIsInfinite, negativeIsInfinite, zeroIsEmpty))
        return;
    CDataTreeOwner::GetEditLimits(control, item, minimum, maximum, format, decimals, zeroIsInfinite, negativeIsInfinite,
                                  zeroIsEmpty);
}

// The flags answer GetEditLimits in its own order: flagA is zero as infinite, flagB a negative
// value as infinite, flagC zero as empty. On false the flags are cleared, but the range, unit and
// decimals stay as they were passed.
bool CVantorBarMiniProperties::GetPropertyEditLimits(int propId, int& minimum, int& maximum, CString& unit,
                                                     int& decimals, bool& flagA, bool& flagB, bool& flagC) const
{
    flagA = flagB = flagC = false;
    // Fills in the range and returns true, so that a case can end with it; a flag has to be set
    // before the call.
    const auto answer = [&](int low, int high, int places) {
        minimum = low;
        maximum = high;
        decimals = places;
        unit.Empty();
        return true;
    };
    // These ids have fixed ranges and are decided before the schema is looked at, so they need no
    // document.
    switch (propId) {
    case kPropEquipmentCount:
        return answer(1, 1000, 0);
    case kPropAge:
        return answer(0, 2000, 1);
    case kPropTeacherUnits:
    case kPropUnits:
        flagC = true;
        return answer(0, 100000, 2);
    default:
        break;
    }
    CVantorDoc* const document = Doc();
    CObjs* const objs = document != nullptr && document->GetSchool() != nullptr
        ? document->GetSchool()->GetObjs(m_browses.GetCurrentType())
        : nullptr;
    // The schema row is looked up in the collection of the current tab's kind, so the same id may
    // have other limits on another tab.
    const CObjPropertyInfo* const info = objs != nullptr ? objs->m_infos.Find(propId) : nullptr;
    if (info == nullptr)
        return false;
    // The first flag set decides, even if a later one is set too. Only the negative case lets the
    // minimum go down to -1, and a property with none of the three flags has no limits here.
    if (info->m_bZeroIsInfinite) {
        flagA = true;
        return answer(0, 99999, 0);
    }
    if (info->m_bZeroIsEmpty) {
        flagC = true;
        return answer(0, 99999, 0);
    }
    if (info->m_bNegativeIsInfinite) {
        flagB = true;
        return answer(-1, 99999, 0);
    }
    return false;
}

bool CVantorBarMiniProperties::ApplyPropertyEdit(const CVantorPropertyEditInput& edit, CDataObjs& selection)
{
    return m_edits.ApplyPropertyEdit(edit, selection);
}

void CVantorBarMiniProperties::EndEdit()
{
    // May be called at any time: without a tree window or a row being edited, nothing happens.
    if (m_tree.m_hWnd != nullptr && m_tree.GetEditItem() != nullptr)
        m_tree.EndEdit(true, false, false, false);
}

// Asked of the view each time instead of being kept, so the pane holds no document pointer of its
// own that could go stale; callers test for null.
CVantorDoc* CVantorBarMiniProperties::Doc() const
{
    return m_view.GetDoc();
}

bool CVantorBarMiniProperties::IsEditAllowed() const
{
    CVantorDoc* const document = Doc();
    return document != nullptr && document->IsCommandEnabled(kPropertiesCommand);
}

int CVantorBarMiniProperties::GetScheduleMode()
{
    return m_view.GetScheduleMode();
}

CObj* CVantorBarMiniProperties::CreateNewSet(CObj*)
{
    // The view makes no sets for the pane yet.
    return nullptr;
}

bool CVantorBarMiniProperties::GetProgressWindows(HWND& bar, HWND& text)
{
    CVantorDoc* const document = Doc();
    return document != nullptr && document->GetProgressWindows(bar, text);
}

// The leading colons choose the global function, which this method hides by name. A title "A" with
// the text "B" is passed as "A\rB"; without a title the text goes alone, so that no empty title is
// given.
void CVantorBarMiniProperties::ShowTip(const CString& title, const CString& text, const RECT& anchor, int milliseconds)
{
    // The balloon takes what stands before a carriage return as its title.
    ::ShowTip(title.IsEmpty() ? text : title + L"\r" + text, &anchor, milliseconds, 0, 0, m_hWnd);
}

bool CVantorBarMiniProperties::PointAtRow(int propId, const CString& text, int timeout)
{
    // Searches from the root for a row whose item data is the property id, and answers false when
    // the shown selection has none.
    const HTREEITEM row = m_tree.FindItemByData(static_cast<DWORD>(propId), nullptr, true);
    if (row == nullptr)
        return false;
    // Scrolling comes first, because the balloon is anchored to the row's screen rectangle, which
    // scrolling moves.
    m_tree.EnsureVisible(row, false);
    ShowTip(CString(), text, m_tree.GetItemScreenRect(row, false, 0, false), timeout);
    return true;
}

void CVantorBarMiniProperties::ShowFirstTab()
{
    // Changes only which selection is current; unlike OnTabSelected, it does not ask for the rows
    // to be shown.
    m_browses.OnTabSelected(0);
}

// The caller owns the page, which has no window until its Create is called. The page keeps a
// reference to the view, so the view must outlive it.
std::unique_ptr<CVantorMiniBarPage> MakeVantorBarMiniProperties(CVantorView& view)
{
    return std::make_unique<CVantorBarMiniProperties>(view);
}
