/*
 * Runs the activities page: a grid of activities and sets, a strip of filter tabs above it, a
 * totals text and the properties tree. Notices from the grid arrive through the message map, and
 * edits in a cell or in the properties tree are written to the model and then shown in the
 * affected rows. The grid keeps the running totals, so an edit that changes a count is bracketed
 * by SubtractFromTotals before it and AddToTotals after it, followed by ShowTotals. The current
 * cell decides which resources the tabs offer, and the chosen tabs decide which rows are shown.
 */
#include "views/database/VantorDbActivitiesView.h"

#include "app/VantorTutorialCheckPoint.h"
#include "controls/ControlMessages.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "controls/message/IntelliHelpView.h"
#include "controls/tree/CtrlTree.h"
#include "controls/tree/CtrlTreeDrop.h"
#include "controls/tree/CtrlTreeNotify.h"
#include "foundation/data/CtrlTreeChoices.h"
#include "foundation/data/ObjTextFormat.h"
#include "graphics/GrfxSetRedraw.h"
#include "grid/list/ListBase.h"
#include "model/ObjActivity.h"
#include "model/ObjProperty.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjSet.h"
#include "model/Objs.h"
#include "model/collections/ObjsActivities.h"
#include "model/dates/TimeOfDayText.h"
#include "model/institution/ObjSchool.h"
#include "platform/grid/controls/GridControl.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "views/database/VantorDbActivitiesList.h"
#include "views/database/VantorDbValueTypes.h"
#include "vocabulary/PhraseLookup.h"

#include <utility>
#include <vector>

BEGIN_MESSAGE_MAP(CVantorDbActivitiesView, CVantorDbKindView)
    ON_MESSAGE(WM_APP_LIST_SELECTION_CHANGED, &CVantorDbActivitiesView::OnGridSelection)
    ON_MESSAGE(WM_APP_LIST_CURRENT_CELL_MOVED, &CVantorDbActivitiesView::OnGridCurrentCell)
    ON_MESSAGE(WM_APP_TAB_SELECTED, &CVantorDbActivitiesView::OnFilterTabSelected)
    ON_MESSAGE(WM_APP_LIST_EDIT_ENDED, &CVantorDbActivitiesView::OnGridEditEnded)
    ON_MESSAGE(WM_APP_LIST_CELL_MODIFIED, &CVantorDbActivitiesView::OnGridCellsModified)
END_MESSAGE_MAP()

namespace {

constexpr int kActivitiesAtOnce = 5;
constexpr int kActivitiesOfNewSet = 3;
constexpr COLORREF kNewSetColor = RGB(54, 117, 194);
constexpr UINT kTotalPhrase = 3514;
constexpr UINT kPeriodsPhrase = 2503;
constexpr UINT kTimePhrase = 5244;
constexpr UINT kCellsPhrase = 5294;
constexpr UINT kAllPhrase = 5221;
constexpr int kAllTab = 0;
constexpr UINT kCopyButtonPhrase = 3717;
// The tutorials' check points of the page: at a header cell of the grid, at the grid, or at a
// caption button that this page does not have (no target).
struct PageCheckPoint {
    UINT command;
    UINT toStep;
    enum class At { kNothing, kGrid, kCell } at;
    int col;
};
// A command can have several entries, told apart by toStep; ReportCheckPoints goes through them in
// this order. For kCell, col is a column in header row 0.
constexpr PageCheckPoint kPageCheckPoints[] = {
    {60099, 60103, PageCheckPoint::At::kNothing, 0}, {60144, 60145, PageCheckPoint::At::kCell, 1},
    {60146, 60147, PageCheckPoint::At::kCell, 0},    {60149, 60150, PageCheckPoint::At::kNothing, 0},
    {60154, 60155, PageCheckPoint::At::kGrid, 0},    {60154, 60156, PageCheckPoint::At::kNothing, 0},
    {60157, 60158, PageCheckPoint::At::kCell, 0},    {60157, 60159, PageCheckPoint::At::kNothing, 0},
};
constexpr UINT kPasteButtonPhrase = 3360;

}  // namespace

// Menu() runs before the base class is constructed, so it must not use any state of the view.
CVantorDbActivitiesView::CVantorDbActivitiesView() : CVantorDbKindView({kKindActivity, false, Menu(), -1}) {}

// AddObjects reads the second entry of this menu as the one that adds kActivitiesAtOnce
// activities. The entries from KindMenu must therefore stay in front, and the separator and the
// set entry after them.
std::vector<CVantorDbKindView::AddItem> CVantorDbActivitiesView::Menu()
{
    std::vector<AddItem> menu = KindMenu(kKindActivity, kActivitiesAtOnce);
    menu.push_back({0, 0});
    menu.push_back({kCommandSet, kActivitiesOfNewSet});
    return menu;
}

void CVantorDbActivitiesView::OnInitialUpdate()
{
    CVantorDbKindView::OnInitialUpdate();
    // The base call has to come first, since m_pGrid is set in AttachObjectsPane. The list is
    // filled before the totals are shown, because they describe the shown rows.
    m_pGrid->FillList();
    ShowTotals();
    if (m_filter.GetSafeHwnd() != nullptr)
        m_resize.AddWindow(&m_filter, 0, 0, 100, 0);
}

void CVantorDbActivitiesView::CreatePanes()
{
    CVantorDbKindView::CreatePanes();
    // Without the strip the page still works: OnInitialUpdate and RefreshFilterTabs test its
    // window before they use it.
    if (!m_filter.CreateBelow(*this, m_caption, m_split, kFilterStripId))
        return;
    m_filter.ModifyTabStyle(CCtrlTabs::kScrollLeft | CCtrlTabs::kScrollRight, true);
    m_filter.InsertTab(kAllTab, GetPhrase(kAllPhrase), -1, nullptr, nullptr, nullptr);
    // The first tab stands for no filter and stays for good. Resource tabs follow from index 1 and
    // carry their object as tab data.
    m_filter.SetActiveTab(kAllTab);
    m_filter.RecalcLayout();
}

void CVantorDbActivitiesView::ShowTotals()
{
    if (m_pGrid == nullptr || m_pHelpView == nullptr)
        return;
    const CActivityTotals& totals = m_pGrid->GetShownTotals();
    const CActivityTotals& load = m_pGrid->GetShownLoad();
    const CString total = GetPhrase(kTotalPhrase);
    const CString periods = GetPhrase(kPeriodsPhrase);
    const CString time = GetPhrase(kTimePhrase);
    const CString cells = GetPhrase(kCellsPhrase);
    CString text;
    // The load is written out only where it differs from the totals. With 20 periods in both, one
    // pair of lines appears; with 20 and 24, a second pair marked with the cells phrase shows the
    // 24.
    if (totals == load)
        text.Format(L"|{}+{%s}+{%s: %d\n%s: %s}", static_cast<const wchar_t*>(total), static_cast<const wchar_t*>(periods),
                    totals.periods, static_cast<const wchar_t*>(time),
                    static_cast<const wchar_t*>(FormatDuration(totals.minutes, false)));
    else
        text.Format(L"|{}+{%s}+{%s: %d\n%s: %s\n%s (%s): %d\n%s (%s): %s}", static_cast<const wchar_t*>(total),
                    static_cast<const wchar_t*>(periods), totals.periods, static_cast<const wchar_t*>(time),
                    static_cast<const wchar_t*>(FormatDuration(totals.minutes, false)),
                    static_cast<const wchar_t*>(periods), static_cast<const wchar_t*>(cells), load.periods,
                    static_cast<const wchar_t*>(time), static_cast<const wchar_t*>(cells),
                    static_cast<const wchar_t*>(FormatDuration(load.minutes, false)));
    m_pHelpView->SetText(text, 0, &m_totalsText);
}

void CVantorDbActivitiesView::OnKillActive()
{
    if (m_pGrid != nullptr && m_pGrid->GetSafeHwnd() != nullptr) {
        // An edit still open is stored first; once the current cell is reset, there is no cell
        // left to store it from.
        m_pGrid->TransferCurrentCell(true);
        m_pGrid->ResetCurrentCell();
    }
    CVantorDbKindView::OnKillActive();
}

void CVantorDbActivitiesView::Refresh()
{
    CVantorDbKindView::Refresh();
    if (m_pGrid != nullptr && m_pGrid->IsInitialized())
        m_pGrid->RefreshAllRows();
}

std::vector<CVantorDbView::CaptionButton> CVantorDbActivitiesView::GetCaptionButtons() const
{
    std::vector<CaptionButton> buttons = CVantorDbKindView::GetCaptionButtons();
    std::erase_if(buttons, [](const CaptionButton& button) { return button.id == ID_DB_COLORS; });
    buttons.insert(buttons.end(), {{0, 0}, {kCommandCopy, kCopyButtonPhrase}, {kCommandPaste, kPasteButtonPhrase}});
    return buttons;
}

const CRuntimeClass* CVantorDbActivitiesView::GetObjectsPaneClass() const
{
    return RUNTIME_CLASS(CVantorDbActivitiesList);
}

void CVantorDbActivitiesView::AttachObjectsPane(CWnd& pane)
{
    // The cast relies on GetObjectsPaneClass, which names this class for the pane. The choices
    // filler and the owner are set before the grid's OnInitialUpdate, so that they are in place
    // when it starts work.
    m_pGrid = static_cast<CVantorDbActivitiesList*>(&pane);
    if (CObjs* const activities = GetSchool().GetObjs(kKindActivity))
        ShownTree(*activities);
    m_pGrid->SetDlgCtrlID(IDC_DB_OBJECTS_TREE);
    m_pGrid->SetOwner(this);
    // A reference cell's drop-down offers what the properties tree's editor offers.
    m_pGrid->SetCellChoicesFiller([this](CCtrlTree& choices, int propId, CObj& object) {
        if (const CObjPropertyInfo* info = object.m_pObjs != nullptr ? object.m_pObjs->m_infos.Find(propId) : nullptr)
            FillChoices(choices, *info, CDataObjs(object.m_selfRef));
    });
    m_pGrid->OnInitialUpdate();
}

// Returns true for a command in the table even if none of its points could be reported, so
// OnCommand treats it as handled. Command 60154, for example, gives two reports: one with the grid
// as target and one without a target.
bool CVantorDbActivitiesView::ReportCheckPoints(UINT command)
{
    bool known = false;
    for (const PageCheckPoint& point : kPageCheckPoints) {
        if (point.command != command)
            continue;
        known = true;
        CTutorialCheckPoint report{command, point.toStep, this, RECT{}, nullptr};
        const bool gridShown = m_pGrid != nullptr && m_pGrid->GetSafeHwnd() != nullptr;
        if (point.at == PageCheckPoint::At::kCell) {
            // Only a cell that the grid has.
            if (!gridShown || m_pGrid->GetColCount() < point.col)
                continue;
            report.target = m_pGrid->m_hWnd;
            report.offsets = m_pGrid->CalcRectFromRowCol(0, point.col);
        } else if (point.at == PageCheckPoint::At::kGrid && gridShown) {
            // Unlike a cell's point, a grid's point is reported even when there is no grid window,
            // just without a target.
            report.target = m_pGrid->m_hWnd;
        }
        NotifyTutorialCheckPoint(report);
    }
    return known;
}

BOOL CVantorDbActivitiesView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (ReportCheckPoints(LOWORD(wParam)))
        return TRUE;
    // Copy and Paste go to the grid, which takes the focus for them.
    if ((LOWORD(wParam) == kCommandCopy || LOWORD(wParam) == kCommandPaste) && m_pGrid != nullptr) {
        // Without a focus window in this thread nothing is sent, yet the command still counts as
        // handled and does not reach the base class.
        if (::GetFocus() != nullptr) {
            m_pGrid->SetFocus();
            m_pGrid->SendMessage(WM_COMMAND, LOWORD(wParam), 0);
        }
        return TRUE;
    }
    switch (LOWORD(wParam)) {
    // The Insert key of the grid adds one activity.
    case kListCommandInsert:
        AddObjects(KindMenu(kKindActivity, 1).front().command);
        return TRUE;
    // The grid's keys for the view's Remove and moves.
    case CVantorDbActivitiesList::kViewRemoveCommand:
        OnRemove();
        return TRUE;
    case CVantorDbActivitiesList::kViewMoveUpCommand:
        OnMoveUp();
        return TRUE;
    case CVantorDbActivitiesList::kViewMoveDownCommand:
        OnMoveDown();
        return TRUE;
    default:
        break;
    }
    return CVantorDbKindView::OnCommand(wParam, lParam);
}

LRESULT CVantorDbActivitiesView::OnGridSelection(WPARAM, LPARAM)
{
    UpdateProperties();
    return 0;
}

LRESULT CVantorDbActivitiesView::OnGridCurrentCell(WPARAM, LPARAM)
{
    RefreshFilterTabs();
    UpdateProperties();
    return 0;
}

void CVantorDbActivitiesView::RefreshFilterTabs()
{
    if (m_pGrid == nullptr || m_filter.GetSafeHwnd() == nullptr)
        return;
    const CGrfxSetRedraw redraw(m_filter.GetSafeHwnd());
    // Tabs the user has chosen stay, so that moving to another cell does not drop the active
    // filter. The loop runs backwards because a deletion shifts the later indexes. With tabs All,
    // A (chosen) and B, and a cell that refers to A and C, B goes, A is found by its data and not
    // added twice, and C is appended.
    for (int tab = m_filter.GetTabCount() - 1; tab > kAllTab; --tab) {
        if (!m_filter.IsTabShown(tab))
            m_filter.DeleteTab(tab);
    }
    int row = 0;
    int col = 0;
    // On a set's row there is no activity, so the unchosen tabs go and no new ones come.
    CObjActivity* const activity = m_pGrid->GetCurrentCell(row, col) ? m_pGrid->GetRowActivity(row) : nullptr;
    const int propId = activity != nullptr ? m_pGrid->GetColumnProperty(col, false) : 0;
    const int type = propId != 0 ? GetPropertyValueType(propId) : 0;
    if (type == kTypeReference || type == kTypeReferences) {
        CObjProperty value;
        const CDataObjs resources = activity->GetPropertyValue(value, propId).GetRefs();
        for (int i = 0; i < resources.GetCount(); ++i) {
            const CDataObj& resource = resources.GetAt(i);
            if (resource.m_pObj != nullptr && m_filter.FindTabByData(resource.m_pObj) < 0)
                m_filter.InsertTab(m_filter.GetTabCount(), resource.Format(CObjTextFormat()), -1, nullptr, nullptr,
                                   resource.m_pObj);
        }
    }
    m_filter.RecalcLayout();
}

LRESULT CVantorDbActivitiesView::OnFilterTabSelected(WPARAM, LPARAM)
{
    if (m_pGrid == nullptr)
        return 1;
    // A resource's tab shows the rows of the resource and of every object below it.
    CDataObjs filter;
    // Several resource tabs can be chosen together, and their objects are joined in one filter.
    // With the first tab chosen, the filter is left empty.
    if (!m_filter.IsTabShown(kAllTab)) {
        for (int tab = kAllTab + 1; tab < m_filter.GetTabCount(); ++tab) {
            auto* const resource = static_cast<CObj*>(m_filter.GetTabData(tab));
            if (resource == nullptr || !m_filter.IsTabShown(tab))
                continue;
            filter.Add(resource->m_selfRef);
            if (const CDataObjs* below = resource->GetCachedDescendants(false))
                filter.AddArray(*below);
        }
    }
    m_pGrid->FilterByResources(filter);
    // The totals cover the shown rows, so they change with the filter.
    ShowTotals();
    return 1;
}

LRESULT CVantorDbActivitiesView::OnGridEditEnded(WPARAM, LPARAM lParam)
{
    const auto* const cell = reinterpret_cast<const CGXRange*>(lParam);
    if (m_pGrid == nullptr || cell == nullptr)
        return 0;
    const int row = cell->m_nTop;
    const int col = cell->m_nLeft;
    // The notice comes as editing ends, before the cell's control stores its text.
    const CString text = m_pGrid->GetControl(row, col).GetCurrentText(row, col);
    if (CObjActivity* const activity = m_pGrid->GetRowActivity(row)) {
        const int propId = m_pGrid->GetColumnProperty(col, false);
        const bool counted = propId == kPropLengthText || propId == kPropQuantityText;
        const int type = propId != 0 ? GetPropertyValueType(propId) : 0;
        const CObjPropertyInfo* const info = activity->m_pObjs != nullptr ? activity->m_pObjs->m_infos.Find(propId) : nullptr;
        // A reference cell gives what its drop-down checked.
        CObjPropertyValue value(text);
        // The text of a reference cell is not enough to know the objects, so EditedValue gets the
        // cell's drop-down tree too. If it gives no value, the activity stays as it was.
        if ((type == kTypeReference || type == kTypeReferences) && info != nullptr) {
            if (!EditedValue(*info, text, m_pGrid->GetCellDropTree(row, col), value))
                return 0;
        } else if (propId == 0 || (!counted && type != kTypeText)) {
            return 0;
        }
        CDataObjs objects(activity->m_selfRef);
        CDataObjs sets;
        // The old count must be taken off while the activity still has it. Going from 2 periods to
        // 5 with a total of 20 gives 18 here and 23 after AddToTotals. Subtracting after the
        // change would take off 5 and leave the total at 20.
        if (counted)
            m_pGrid->SubtractFromTotals(objects, sets);
        activity->SetPropertyValue(CObjProperty(propId, value));
        if (counted) {
            m_pGrid->AddToTotals(objects, sets);
            ShowTotals();
        }
        m_pGrid->FillActivityRow(row, *activity, propId, false);
    } else if (auto* const set = dynamic_cast<CObjSet*>(m_pGrid->GetRowObject(row))) {
        const CVantorDbActivitiesList::SetRowLayout layout = m_pGrid->GetSetRowLayout();
        // A set's name and type can each span several merged columns, so the column is tested
        // against the whole range. A range starting at 0 is a part the layout lacks.
        if (layout.name.first != 0 && IsBetween(col, layout.name.first, layout.name.last))
            set->SetPropertyValue(CObjProperty(kPropName, CObjPropertyValue(text)));
        else if (layout.type.first != 0 && IsBetween(col, layout.type.first, layout.type.last))
            ApplySetType(*set, row, col);
    }
    RefreshFilterTabs();
    UpdateProperties();
    return 0;
}

void CVantorDbActivitiesView::ApplySetType(CObjSet& set, int row, int col)
{
    const CCtrlTree* const choices = m_pGrid->GetCellDropTree(row, col);
    // Without a checked entry the set keeps its type, and neither totals nor row are touched.
    if (choices == nullptr || choices->GetChoices().GetCount() == 0 || choices->GetChoices().GetPtrAt(0)->item == nullptr)
        return;
    const int type = static_cast<int>(choices->GetChoices().GetPtrAt(0)->item->GetItem().GetData());
    CDataObjs sets(set.m_selfRef);
    // The set's type affects how it is counted, so the set is taken out under its old type and put
    // back under the new one.
    m_pGrid->SubtractFromTotals(CDataObjs(), sets);
    set.SetPropertyValue(CObjProperty(kPropSetType, CObjPropertyValue(type)));
    m_pGrid->AddToTotals(CDataObjs(), sets);
    m_pGrid->FillSetRow(row, set, false);
    ShowTotals();
}

LRESULT CVantorDbActivitiesView::OnGridCellsModified(WPARAM, LPARAM)
{
    ShowTotals();
    return 0;
}

void CVantorDbActivitiesView::OnPropertyEdited(NMHDR* notification, LRESULT* result)
{
    const auto& record = *reinterpret_cast<CCtrlTreeNotify*>(notification);
    const int propId = record.item != nullptr ? static_cast<int>(m_pPropertiesTree->GetItemData(record.item)) : 0;
    const bool counted =
        propId == kPropQuantityText || propId == kPropLengthText || propId == kPropParents || propId == kPropSetType;
    if (m_pGrid == nullptr || !counted) {
        CVantorDbKindView::OnPropertyEdited(notification, result);
        RefreshSelectedRows();
        return;
    }
    const CGrfxSetRedraw redraw(m_pGrid->GetSafeHwnd());
    // The sets the activities join are counted again with their new members, as the ones they leave.
    CDataObjs sets;
    // The drop-down's choices are read before the base class applies the edit, so that
    // SubtractFromTotals below sees these sets without their new members. A set chosen twice is
    // taken once, or it would be counted twice.
    if (propId == kPropParents && record.control != nullptr && record.control != m_pPropertiesTree) {
        const CCtrlTreeChoices& chosen = record.control->GetChoices();
        for (int i = 0; i < chosen.GetCount(); ++i) {
            if (auto* set = dynamic_cast<CObjSet*>(chosen.GetPtrAt(i)->object); set != nullptr && sets.Find(set->m_selfRef) < 0)
                sets.Add(set->m_selfRef);
        }
    }
    // The parents are noted before the edit, since afterwards the activity knows only its new one.
    std::vector<std::pair<CObjActivity*, CObj*>> oldSets;
    for (int i = 0; i < m_selection.GetCount(); ++i) {
        if (auto* activity = dynamic_cast<CObjActivity*>(m_selection.GetAt(i).m_pObj))
            oldSets.emplace_back(activity, activity->GetParent().m_pObj);
    }
    // The base call may collect the selection anew. The copy makes sure that exactly the objects
    // subtracted before the edit are added after it.
    const CDataObjs selection = m_selection;
    m_pGrid->SubtractFromTotals(selection, sets);
    CVantorDbKindView::OnPropertyEdited(notification, result);
    m_pGrid->AddToTotals(selection, sets);
    // Rows move only now, because MoveActivityRow expects the model to hold the new parent. A
    // parent that is not a set becomes null in the cast, which means a stand-alone row: from set
    // to no set, the activity lands right behind its old block.
    for (const auto& [activity, oldSet] : oldSets) {
        CObj* const newSet = activity->GetParent().m_pObj;
        if (newSet != oldSet)
            m_pGrid->MoveActivityRow(*activity, dynamic_cast<CObjSet*>(oldSet), dynamic_cast<CObjSet*>(newSet));
    }
    // Quantity and length are two faces of one count.
    if (propId == kPropQuantityText || propId == kPropLengthText)
        ShowPropertyRow(propId == kPropQuantityText ? kPropLengthText : kPropQuantityText);
    RefreshSelectedRows();
    ShowTotals();
}

void CVantorDbActivitiesView::OnPropertiesUpdated(NMHDR* notification, LRESULT* result)
{
    CVantorDbKindView::OnPropertiesUpdated(notification, result);
    RefreshSelectedRows();
}

void CVantorDbActivitiesView::RefreshSelectedRows()
{
    if (m_pGrid == nullptr)
        return;
    for (int i = 0; i < m_selection.GetCount(); ++i) {
        CObj* const object = m_selection.GetAt(i).m_pObj;
        // An object without a row in the grid gives 0 and is passed over.
        const int row = object != nullptr ? m_pGrid->GetObjectRow(*object) : 0;
        if (row == 0)
            continue;
        if (auto* activity = dynamic_cast<CObjActivity*>(object))
            m_pGrid->FillActivityRow(row, *activity, 0, false);
        else if (auto* set = dynamic_cast<CObjSet*>(object))
            m_pGrid->FillSetRow(row, *set, false);
        m_pGrid->RefreshObjectRows(*object);
    }
    m_pGrid->Invalidate();
}

void CVantorDbActivitiesView::CollectSelection()
{
    // The old selection goes even when there is no grid, so no objects from an earlier selection
    // remain in it.
    m_selection.RemoveAll(false);
    if (m_pGrid == nullptr)
        return;
    m_pGrid->CollectSelection(true);
    m_selection = m_pGrid->GetSelectedObjects();
}

CObj* CVantorDbActivitiesView::AddObjects(UINT command)
{
    auto* const activities = dynamic_cast<CObjsActivities*>(GetSchool().GetObjs(kKindActivity));
    if (m_pGrid == nullptr || activities == nullptr)
        return nullptr;
    const std::vector<AddItem> menu = Menu();
    const bool newSet = command == kCommandSet;
    const int count = command == menu[1].command ? kActivitiesAtOnce : newSet ? kActivitiesOfNewSet : 1;
    int current = 0;
    int col = 0;
    // With no current cell the insertion point is 0, right below the header, so the new rows come
    // at the top of the list.
    if (!m_pGrid->GetCurrentCell(current, col))
        current = 0;
    // After the current row, or after the whole block it belongs to, whose set the new ones join.
    CVantorDbActivitiesList::SetBlock block;
    CObjSet* set = nullptr;
    int after = current;
    // Inserting behind the block's last row keeps the block in one piece. With the current row 5
    // in a block 4 to 7, after is 7 and five new activities take rows 8 to 12.
    if (m_pGrid->GetSetBlock(current, block)) {
        after = block.last;
        set = block.set;
    }
    // The set is counted again with its new members.
    CDataObjs sets;
    if (set != nullptr) {
        sets.Add(set->m_selfRef);
        m_pGrid->SubtractFromTotals(CDataObjs(), sets);
    }
    if (newSet) {
        set = new CObjSet();
        set->m_strId = GetSchool().NewObjectId(CString());
        set->m_color = kNewSetColor;
        // The new set joins the collection with its id and colour already set. It enters sets only
        // after the subtraction above, since it has not been counted yet. If the current row lies
        // in another set, that one stays in sets and gets its count back unchanged.
        activities->m_sets.Add(set, true, nullptr, true);
        sets.Add(set->m_selfRef);
        // The set's own row takes the next place and its activities follow: with after at 7, the
        // head is row 8 and the three activities are rows 9 to 11.
        int head = ++after;
        int inserted = 0;
        m_pGrid->InsertSetRow(head, inserted, *set);
    }
    const CDataObjs made = m_pGrid->InsertNewActivities(after, count, set);
    // Activities in a set are counted through the set; passing them on their own as well would
    // count them twice. Stand-alone ones have no set in the list and are passed directly.
    m_pGrid->AddToTotals(set != nullptr ? CDataObjs() : made, sets);
    // The first new activity becomes the current cell, not the head of a new set, and the last one
    // is scrolled into view.
    m_pGrid->SetCurrentCell(after + 1, CVantorDbActivitiesList::kFirstDataColumn);
    m_pGrid->ScrollCellIntoView(after + count, CVantorDbActivitiesList::kFirstDataColumn);
    m_pGrid->Invalidate();
    ShowTotals();
    return made.IsEmpty() ? nullptr : made.GetPtrAt(0)->m_pObj;
}
