#include "views/database/VantorDbActivitiesList.h"

#include "controls/ControlMessages.h"
#include "controls/TipBalloons.h"
#include "controls/tree/CtrlTreeDrop.h"
#include "controls/tree/CtrlTreeNotify.h"
#include "controls/views/CtrlSplit.h"
#include "document/SchedUndo.h"
#include "foundation/data/CtrlTreeChoices.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "grid/list/ListCtrlTree.h"
#include "model/ObjActivity.h"
#include "model/ObjProperty.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjSet.h"
#include "model/Objs.h"
#include "model/collections/ObjsActivities.h"
#include "model/institution/ObjSchool.h"
#include "model/seams/ObjUndoJournal.h"
#include "platform/grid/controls/GridControl.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/SendMessage.h"
#include "views/database/VantorDbDlg.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <map>

namespace {

constexpr UINT kSelectionPhrase = 5907;
constexpr int kSelectionTipTime = 4000;
constexpr UINT kOutsideDepartmentPhrase = 6552;
constexpr int kDepartmentTipTime = 9000;
constexpr int kSetTypeImageSize = 2;
constexpr UINT kPastePhrase = 3360;
constexpr UINT kPasteOneByOnePhrase = 5516;
constexpr UINT kPasteInAdditionPhrase = 5560;
constexpr UINT kPasteWithCellsPhrase = 6050;
constexpr DWORD kPasteMask = 0x70FABFFF;
constexpr DWORD kSpecialPasteMask = 0x00FABFFF;
// The timetable view's commands that keys held with Ctrl or Shift send; in the database dialog the
// page answers those it has.
struct CommandKey {
    WPARAM key;
    bool control;
    bool shift;
    UINT command;
};
constexpr CommandKey kCommandKeys[] = {
    {VK_UP, true, false, CVantorDbActivitiesList::kViewMoveUpCommand},
    {VK_DOWN, true, false, CVantorDbActivitiesList::kViewMoveDownCommand},
    {VK_INSERT, false, true, 3877},  // Set
    {VK_INSERT, true, false, 3877},
    {VK_DELETE, false, true, CVantorDbActivitiesList::kViewRemoveCommand},
    {VK_DELETE, true, false, 5589},  // Delete Cells
    {'M', true, false, 6230},        // Move Cells
    {VK_RETURN, true, false, 5339},  // Schedule By Pattern
    {'E', true, false, 5316},        // Editing Mode
};

// Never pasted onto a row's object in the row mode: its identity and place.
bool IsKeptOnPaste(int propId)
{
    return propId == kPropId || propId == kPropDeleted || propId == kPropParents;
}

bool IsKeyHeld(int key)
{
    return GetKeyState(key) < 0;
}

}  // namespace

CGXRangeList CVantorDbActivitiesList::SelectedRanges() const
{
    CGXRangeList ranges;
    for (const CGXRange& range : GetSelection()) {
        if (!range.IsWellFormed())
            continue;
        CGXRange cells = range;
        if (!range.IsCells()) {
            // Whole rows or the whole table: the data columns of their rows.
            cells = CGXRange(range.IsRows() ? range.m_nTop : 1, GetFirstSelectableCol(),
                             range.IsRows() ? range.m_nBottom : GetRowCount(), GetLastSelectableCol());
        }
        ranges.Add(cells);
    }
    int row = 0;
    int col = 0;
    if (ranges.IsEmpty() && GetCurrentCell(row, col) && row > 0)
        ranges.Add(CGXRange(row, col));
    return ranges;
}

void CVantorDbActivitiesList::OnCopy()
{
    CopyCells(m_clipboard);
}

void CVantorDbActivitiesList::OnCut()
{
    CopyCells(m_clipboard);
    OnDeleteKey();
}

void CVantorDbActivitiesList::OnPaste()
{
    PasteAsStep(m_clipboard, kPastePhrase, kPasteMask, false, false);
}

void CVantorDbActivitiesList::OnPasteOneByOne()
{
    CObjSavedProperties expanded;
    expanded.ExpandFrom(m_clipboard);
    PasteAsStep(expanded, kPasteOneByOnePhrase, kSpecialPasteMask, false, false);
}

void CVantorDbActivitiesList::OnPasteInAddition()
{
    CObjSavedProperties merged;
    merged.CollapseFrom(m_clipboard);
    PasteAsStep(merged, kPasteInAdditionPhrase, kSpecialPasteMask, true, false);
}

void CVantorDbActivitiesList::OnPasteWithCells()
{
    PasteAsStep(m_clipboard, kPasteWithCellsPhrase, kSpecialPasteMask, false, true);
}

void CVantorDbActivitiesList::CopyCells(CObjSavedProperties& clipboard)
{
    clipboard.Clear();
    const CGXRangeList ranges = SelectedRanges();
    if (ranges.IsEmpty()) {
        ShowTipAtWindow(GetPhrase(kSelectionPhrase), m_hWnd, kSelectionTipTime, 0, 0);
        return;
    }
    int columns = 0;
    for (const CGXRange& range : ranges)
        columns = std::max(columns, range.m_nRight + 1);
    int count = 0;
    clipboard.SetSize(0, columns);
    for (const CGXRange& range : ranges) {
        int last = range.m_nBottom;
        for (int row = range.m_nTop; row <= last; ++row) {
            if (GetCells().IsRowHidden(row))
                continue;
            // A head row at the range's end brings its set's members.
            SetBlock block;
            if (row == range.m_nBottom && IsSetHeadRow(row) && GetSetBlock(row, block))
                last = block.last;
            CObj* const object = GetRowObject(row);
            if (object == nullptr)
                continue;
            clipboard.SaveObject(count, *object);
            for (int col = range.m_nLeft; col <= range.m_nRight; ++col)
                clipboard.SetCell(count, col, GetColumnProperty(col, false));
            clipboard.SetSize(++count, columns);
        }
    }
}

void CVantorDbActivitiesList::PasteAsStep(const CObjSavedProperties& clipboard, UINT titlePhrase, DWORD updateMask,
                                          bool inAddition, bool withCells)
{
    TransferCurrentCell(true);
    CRect cell;
    int row = 0;
    int col = 0;
    if (GetCurrentCell(row, col)) {
        cell = CalcRectFromRowCol(row, col);
        ClientToScreen(&cell);
    }
    // In the database dialog the working copy's edits reach the document in the dialog's own step.
    if (auto* const dialog = dynamic_cast<CVantorDbDlg*>(GetDatabaseDialog())) {
        if (!dialog->RefusesEdits(cell))
            PasteCells(clipboard, inAddition, withCells);
        return;
    }
    auto* const journal = dynamic_cast<CSchedUndo*>(GetCurrentUndo());
    if (journal == nullptr || !journal->BeginStep(nullptr, GetPhrase(titlePhrase), updateMask, cell))
        return;
    PasteCells(clipboard, inAddition, withCells);
    journal->EndStep();
}

void CVantorDbActivitiesList::PasteCells(const CObjSavedProperties& clipboard, bool inAddition, bool)
{
    const CGXRangeList ranges = SelectedRanges();
    const int count = clipboard.GetRowCount();
    if (ranges.IsEmpty() || count == 0)
        return;
    // New rows after the lowest selected row; they join its block only when every copied object is
    // an activity of one set, or every one is without a set.
    int after = 0;
    for (const CGXRange& range : ranges)
        after = std::max(after, range.m_nBottom);
    bool inside = false;
    bool sameSet = false;
    SetBlock block;
    if (GetSetBlock(after, block)) {
        sameSet = clipboard.AllActivitiesInOneSet();
        inside = sameSet || clipboard.AllActivitiesWithoutSet();
        if (!inside)
            after = block.last;
    }
    AddPastedRows(clipboard.CountNonSetRows(), after, inside, sameSet);
    std::vector<int> targets;
    for (int row = after + 1; row <= std::min(after + count, GetRowCount()); ++row)
        targets.push_back(row);

    // The copied sets and the sets made for them, so that their copied members join the new ones.
    std::map<const CObj*, CObjSet*> madeSets;
    auto* const activities = dynamic_cast<CObjsActivities*>(Activities());
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const int row = targets[i];
        CObj* target = GetRowObject(row);
        const int source = CountShownRows(targets.front(), row) % count;
        CObj* const copied = clipboard.GetRowObject(source);
        if (target == nullptr || target->IsOutsideDepartment(CString()))
            continue;
        auto* const copiedSet = dynamic_cast<CObjSet*>(copied);
        if (copiedSet != nullptr && activities != nullptr && dynamic_cast<CObjActivity*>(target) != nullptr) {
            // A copied set gets a new set, whose head row takes the target's place.
            auto* const set = new CObjSet();
            set->m_strId = GetSchool().NewObjectId(CString());
            set->m_color = copiedSet->m_color;
            activities->m_sets.Add(set, true, nullptr, true);
            int head = row;
            int inserted = 0;
            InsertSetRow(head, inserted, *set);
            // The target moves down under the head row and stays the next copied row's.
            for (std::size_t later = targets.size() - 1; later > i; --later)
                targets[later] = targets[later - 1] + 1;
            madeSets[copiedSet] = set;
            target = set;
        }
        if (!PasteRow(clipboard, source, *target, inAddition))
            continue;
        auto* const activity = dynamic_cast<CObjActivity*>(target);
        const CObj* const copiedParent = copied != nullptr ? copied->GetParent().m_pObj : nullptr;
        const auto made = madeSets.find(copiedParent);
        if (activity != nullptr && made != madeSets.end() && activity->GetParent().m_pObj != made->second) {
            activity->SetPropertyValue(CObjProperty(kPropActivitySet, CObjPropertyValue(CDataObjs(made->second->m_selfRef))));
        }
    }
    for (const int row : targets) {
        if (auto* activity = GetRowActivity(row))
            FillActivityRow(row, *activity, 0, false);
    }
    for (const auto& [copiedSet, set] : madeSets) {
        if (const int head = GetObjectRow(*set))
            FillSetRow(head, *set, false);
    }
    RecountTotals();
    StyleRows(1, 0, true);
    Invalidate();
    if (!targets.empty()) {
        CGXRange pasted(targets.front(), GetFirstSelectableCol(), targets.back(), GetLastSelectableCol());
        if (CWnd* owner = GetOwner())
            owner->SendMessage(WM_APP_LIST_CELL_MODIFIED, reinterpret_cast<WPARAM>(m_hWnd), reinterpret_cast<LPARAM>(&pasted));
    }
}

bool CVantorDbActivitiesList::PasteRow(const CObjSavedProperties& clipboard, int source, CObj& target, bool inAddition)
{
    const CObj* const copied = clipboard.GetRowObject(source);
    if (copied != nullptr && copied->m_kind != target.m_kind)
        return false;
    const CObjs* const collection = target.GetObjs(-1);
    if (collection == nullptr)
        return false;
    for (int i = 0; i < collection->m_infos.GetCount(); ++i) {
        const CObjPropertyInfo* const info = collection->m_infos.GetAt(i);
        const int propId = info->GetPropertyId();
        if (!info->m_bEnabled || info->m_deleted || IsKeptOnPaste(propId))
            continue;
        if (const CObjProperty* value = clipboard.GetValue(source, propId))
            SetObjectProperty(target, *value, inAddition);
    }
    return true;
}

void CVantorDbActivitiesList::SetObjectProperty(CObj& object, const CObjProperty& value, bool)
{
    CObjProperty copy = value;
    object.SetPropertyValue(copy);
}

void CVantorDbActivitiesList::AddPastedRows(int count, int after, bool insideBlock, bool)
{
    SetBlock block;
    CObjSet* const set = insideBlock && GetSetBlock(after, block) ? block.set : nullptr;
    InsertNewActivities(after, count, set);
}

CDataObjs CVantorDbActivitiesList::InsertNewActivities(int after, int count, CObjSet* set)
{
    CDataObjs made;
    CObjs* const activities = Activities();
    if (activities == nullptr || count <= 0)
        return made;
    InsertRows(after + 1, count, kGridNoRedraw);
    for (int i = 0; i < count; ++i) {
        auto* const activity = new CObjActivity(set != nullptr ? set->m_selfRef : CDataObj());
        activity->m_strId = GetSchool().NewObjectId(CString());
        activities->Add(activity, true, nullptr, true);
        FillActivityRow(after + 1 + i, *activity, 0, true);
        made.Add(activity->m_selfRef);
    }
    if (set != nullptr) {
        if (const int head = GetObjectRow(*set))
            FillSetRow(head, *set, true);
    }
    return made;
}

BOOL CVantorDbActivitiesList::OnStartEditing(int row, int col)
{
    CObjActivity* const activity = GetRowActivity(row);
    if (activity != nullptr && activity->IsOutsideDepartment(CString())) {
        CRect cell = CalcRectFromRowCol(row, col);
        ClientToScreen(&cell);
        ShowTipEx(GetPhrase(kOutsideDepartmentPhrase), &cell, kDepartmentTipTime, 0, 0, m_hWnd, 0, {}, 0, {}, 0);
        return FALSE;
    }
    if (auto* const set = dynamic_cast<CObjSet*>(GetRowObject(row)); set != nullptr && IsSetTypeCell(row, col))
        ShowSetTypeChoices(row, col, *set);
    else if (CCtrlTreeDrop* const tree = activity != nullptr && m_fillChoices ? GetCellDropTree(row, col) : nullptr)
        m_fillChoices(*tree, GetColumnProperty(col, false), *activity);
    return CListBase::OnStartEditing(row, col);
}

bool CVantorDbActivitiesList::IsSetTypeCell(int row, int col) const
{
    const SetRowLayout layout = GetSetRowLayout();
    return IsSetHeadRow(row) && layout.type.first != 0 && IsBetween(col, layout.type.first, layout.type.last);
}

void CVantorDbActivitiesList::OnCellDropTreeChanged(NMHDR* notification, LRESULT* result)
{
    *result = 0;
    // What the drop-down chose is stored at once, and the owner hears of it as of a typed value.
    int row = 0;
    int col = 0;
    if (!GetCurrentCell(row, col) || !GetControl(row, col).IsActive())
        return;
    // A set has one type: the entry checked last is the only one.
    const auto& record = *reinterpret_cast<const CCtrlTreeNotify*>(notification);
    CCtrlTreeDrop* const tree = GetCellDropTree(row, col);
    if (IsSetTypeCell(row, col) && tree != nullptr && record.item != nullptr && record.value != 0) {
        CCtrlTreeChoices only;
        only.Add(CCtrlTreeChoice(CCtrlTree::GetNode(record.item), 1));
        tree->SetChoices(only, false);
    }
    GetControl(row, col).Store(row, col);
    OnEndEditing(row, col);
}

CCtrlTreeDrop* CVantorDbActivitiesList::GetCellDropTree(int row, int col) const
{
    auto* const cell = dynamic_cast<CListCtrlTree*>(&GetControl(row, col));
    return cell != nullptr ? dynamic_cast<CCtrlTreeDrop*>(cell->GetPage()) : nullptr;
}

void CVantorDbActivitiesList::ShowSetTypeChoices(int row, int col, const CObjSet& set)
{
    auto* const activities = dynamic_cast<CObjsActivities*>(Activities());
    const CObjPropertyInfo* const info = activities != nullptr ? activities->m_sets.m_infos.Find(kPropSetType) : nullptr;
    CCtrlTreeDrop* const tree = GetCellDropTree(row, col);
    if (info == nullptr || info->m_pChoices == nullptr || tree == nullptr)
        return;
    tree->SetDataTree(info->m_pChoices, true, false, true);
    tree->m_bCheckListMode = true;
    tree->SetImageSize(kSetTypeImageSize);
    if (const HTREEITEM current = tree->FindItemByData(static_cast<DWORD>(set.m_setType), TVI_ROOT, true)) {
        CCtrlTreeChoices chosen;
        chosen.Add(CCtrlTreeChoice(CCtrlTree::GetNode(current), 1));
        tree->SetChoices(chosen, false);
    }
}

void CVantorDbActivitiesList::OnKeyDown(UINT key, UINT repeats, UINT flags)
{
    if (key != VK_TAB) {
        CListBase::OnKeyDown(key, repeats, flags);
        return;
    }
    TransferCurrentCell(true);
    auto* const split = dynamic_cast<CCtrlSplit*>(GetParent());
    if (GetDatabaseDialog() != nullptr && split != nullptr) {
        split->SetPaneSize(1, 0);
        split->RecalcPaneSizes();
    }
}

void CVantorDbActivitiesList::OnInsertKey()
{
    if (CWnd* owner = GetOwner())
        owner->SendMessage(WM_COMMAND, kListCommandInsert, 0);
}

void CVantorDbActivitiesList::SendViewCommand(UINT command)
{
    if (CWnd* owner = GetOwner())
        owner->SendMessage(WM_COMMAND, command, 0);
}

bool CVantorDbActivitiesList::IsEditingCell() const
{
    int row = 0;
    int col = 0;
    return GetCurrentCell(row, col) && GetControl(row, col).IsActive();
}

bool CVantorDbActivitiesList::OnGridKey(WPARAM key)
{
    const bool control = IsKeyHeld(VK_CONTROL);
    const bool shift = IsKeyHeld(VK_SHIFT);
    for (const CommandKey& entry : kCommandKeys) {
        if (entry.key == key && entry.control == control && entry.shift == shift) {
            SendViewCommand(entry.command);
            return true;
        }
    }
    if (!control && !shift) {
        switch (key) {
        case VK_INSERT:
            OnInsertKey();
            return true;
        // In a cell's editor they edit its text.
        case VK_DELETE:
        case VK_BACK:
            if (IsEditingCell())
                return false;
            OnDeleteKey();
            return true;
        default:
            return false;
        }
    }
    if (!control || shift)
        return false;
    switch (key) {
    case 'C':
        TransferCurrentCell(true);
        OnCopy();
        return true;
    case 'X':
        TransferCurrentCell(true);
        OnCut();
        return true;
    case 'V':
        OnPaste();
        return true;
    case '1':
        OnPasteOneByOne();
        return true;
    case '2':
        OnPasteInAddition();
        return true;
    case '3':
        OnPasteWithCells();
        return true;
    default:
        return false;
    }
}

BOOL CVantorDbActivitiesList::PreTranslateMessage(MSG* message)
{
    // The keys of the grid and of a cell's editor. Outside the database dialog the timetable view's
    // own keys keep them.
    const bool ours = message->hwnd == m_hWnd || ::IsChild(m_hWnd, message->hwnd);
    if (message->message == WM_KEYDOWN && ours && GetDatabaseDialog() != nullptr && OnGridKey(message->wParam))
        return TRUE;
    return CListBase::PreTranslateMessage(message);
}
