/*
 * Shows the new conflicts in a message window and removes the cells the user has checked there.
 * ShowNewConflicts sorts the records, gives each one the message accepts a section, and files its
 * data in m_listData under the section's number. FillConflictListData sets the colours and marks
 * of that data, and the window's callback writes the user's check marks back into it. Once the
 * window has closed, the same entries decide which cells leave the schedules. The map therefore
 * has to be filled before the window opens and is emptied only after the removals.
 */
#include "schedule/conflicts/SchedConflicts.h"

#include "model/Obj.h"
#include "model/seams/ObjUndoJournal.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "schedule/SchedSchedules.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/conflicts/SchedConflictMessage.h"
#include "schedule/conflicts/SchedConflictTexts.h"
#include "schedule/conflicts/SchedConflictsOrder.h"
#include "schedule/seams/SchedCellColorView.h"
#include "schedule/seams/SchedMessageWindow.h"

#include <memory>
#include <optional>
#include <vector>

namespace {

std::optional<CDataColor> ConflictCellColor(const CSchedCell& cell)
{
    CSchedCellColorView* view = GetCellColorView();
    return view != nullptr ? std::optional(view->GetCellColor(cell)) : std::nullopt;
}

std::optional<CDataColor> ConflictObjectColor(const CObj* obj)
{
    return obj != nullptr ? std::optional(CDataColor(static_cast<COLORREF>(obj->m_color))) : std::nullopt;
}

// Both 0 and kNoColor stand for no colour, so an object set to black, which is 0 as a COLORREF,
// counts as having none.
bool HasOwnConflictColor(const CObj& obj)
{
    return obj.m_color != 0 && obj.m_color != CObj::kNoColor;
}

// The message window's callback: the check marks of a section, its first elements, reach the marks of
// the section's cells. The section's number field is the base plus the counter that keys the map.
void DrawConflictItemMarks(HDC /*dc*/, const RECT& /*rect*/, int item, const std::vector<CSchedMessageElement>& elements,
                           void* data)
{
    const auto& map = *static_cast<const CListConflictsDataMap*>(data);
    CListConflictsData* marks = map.Find(static_cast<UINT>(item - CSchedConflictMessage::kSectionNumberBase));
    if (marks == nullptr)
        return;
    // A section may have more elements than marks or the reverse, so the loop stops at the shorter
    // of the two.
    for (int i = 0; i < static_cast<int>(elements.size()) && i < marks->GetColorCount(); ++i) {
        if (elements[static_cast<std::size_t>(i)].m_isCheckMark)
            marks->GetMark(i).m_checked = elements[static_cast<std::size_t>(i)].m_checked;
    }
}

}  // namespace

// Takes the first that applies: the record's cells, a pair of objects that may not overlap, or the
// record's object alone. With cells, the marks stand in the order GetCells gives them.
// ShowNewConflicts relies on this when it matches mark i to cell i.
void CSchedConflicts::FillConflictListData(const CSchedConflict& record, CListConflictsData& data) const
{
    const CSchedCell* first = nullptr;
    const CSchedCell* second = nullptr;
    CSchedConflictMessage::GetCells(record, first, second);
    if (first != nullptr) {
        data.SetColorCount(second != nullptr ? 2 : 1);
        int index = 0;
        for (const CSchedCell* cell : {first, second}) {
            if (cell == nullptr)
                break;
            CListConflictsData::CMark& mark = data.GetMark(index++);
            mark.m_color = ConflictCellColor(*cell);
            mark.m_blocked = second != nullptr && cell->IsBlocked();
            mark.m_fixated = cell->IsFixated();
        }
        return;
    }
    if (GetConflictKindBits(record.GetKind()) == CONFLICT_MAY_NOT_OVERLAP && record.m_objOther.IsSet()) {
        data.SetColorCount(2);
        data.GetMark(0).m_color = ConflictObjectColor(record.m_objOther.m_pObj);
        data.GetMark(1).m_color = ConflictObjectColor(GetConflictValueObject(record));
        return;
    }
    data.SetColorCount(1);
    CListConflictsData::CMark& mark = data.GetMark(0);
    if (record.m_obj.GetKind() == kKindActivity) {
        mark.m_color = ConflictCellColor(CSchedCell(record.m_obj));
    } else if (record.m_obj.IsSet()) {
        const CObj& obj = *record.m_obj.m_pObj;
        // An object without a colour of its own borrows that of the other object, but only in a
        // conflict of not being enrolled.
        const bool byOther = GetConflictKindBits(record.GetKind()) == CONFLICT_NOT_ENROLLED && !HasOwnConflictColor(obj);
        mark.m_color = ConflictObjectColor(byOther ? record.m_objOther.m_pObj : &obj);
    }
}

// Returns 0 when the user does not continue, 1 when there is nothing to show or the user
// continues, and 2 when cells were removed as well.
int CSchedConflicts::ShowNewConflicts(const RECT& anchor, int kinds, CSchedObjectListConflicts* further)
{
    CUtilThreadSafeLock lock(*this);
    std::vector<CSchedConflict*> items;
    if (m_current != nullptr) {
        const CSchedConflictMarks& found = m_current->m_newConflicts;
        for (POSITION pos = found.GetStartPosition(); pos != nullptr;) {
            CSchedConflict* record = nullptr;
            int whollyNew = 0;
            found.GetNextAssoc(pos, record, whollyNew);
            if (whollyNew != 0)
                items.push_back(record);
        }
    }
    if (further != nullptr) {
        for (POSITION pos = further->GetHeadPosition(); pos != nullptr;)
            items.push_back(further->GetNext(pos));
    }
    if (items.empty())
        return 1;
    // The message can fill up and later records are then left out, so the order decides which
    // conflicts are shown.
    SortConflicts(items);

    CSchedConflictMessage message(m_document, kinds);
    for (CSchedConflict* record : items) {
        if (message.IsFull())
            break;
        // Section 0 means the message did not take the record, so no data is filed for it.
        if (const int section = message.Add(*record); section != 0) {
            auto data = std::make_unique<CListConflictsData>(*record);
            FillConflictListData(*record, *data);
            m_listData.SetAt(static_cast<UINT>(section), data.release());
        }
    }
    if (message.GetSectionCount() == 0)
        return 1;

    CSchedMessageParams params;
    params.m_text = message.GetText();
    params.m_caption = message.GetCaption();
    params.m_anchor = anchor;
    params.m_drawItem = &DrawConflictItemMarks;
    params.m_drawData = &m_listData;
    params.m_focusAfter = GetFocus();
    // Enter takes the first answer offered: going on where the user may, else Cancel.
    params.m_enterAnswer =
        message.MayContinue() ? CSchedConflictMessage::kContinueAnswer : CSchedConflictMessage::kCancelAnswer;
    int result = ShowSchedMessage(params) == CSchedConflictMessage::kContinueAnswer ? 1 : 0;

    CObjUndoJournal* journal = GetCurrentUndo();
    // A suspended journal is resumed so that the removals are recorded, and suspended again
    // afterwards only if it was so before. A return added in between would leave it recording.
    const bool resumed = journal != nullptr && journal->IsRecordingSuspended();
    if (resumed)
        journal->ResumeRecording();
    for (POSITION pos = m_listData.GetStartPosition(); pos != nullptr && result != 0;) {
        UINT section = 0;
        CListConflictsData* data = nullptr;
        m_listData.GetNextAssoc(pos, section, data);
        const CSchedConflict& record = data->GetRecord();
        const CSchedCell* cells[2] = {};
        CSchedConflictMessage::GetCells(record, cells[0], cells[1]);
        for (int i = 0; i < 2; ++i) {
            // The test for a cell comes first because data with a single mark has none at index 1.
            if (cells[i] == nullptr || !data->GetMark(i).m_checked)
                continue;
            // Only the part of the cell that conflicts goes, and only where the schedules still hold it.
            const CSchedCellPtr part(*cells[i], false);
            part.SetTime(record.m_time);
            // A blocked cell is looked up under the object it is blocked for, any other under its
            // activity.
            const CDataObj owner = cells[i]->IsBlocked() ? cells[i]->m_blockedFor : cells[i]->m_activity;
            CSchedCellQuery query;
            query.withBlocked = true;
            const CSchedCellPtr stored = m_schedules.GetCells(owner, record.m_time, query).ClipToCells(part.GetFirst());
            // Two records may name the same cell. Once the first has removed it, the second finds
            // nothing here and is passed over.
            if (!stored.IsEmpty()) {
                m_schedules.RemoveCells(stored.GetFirst(), CString());
                result = 2;
            }
        }
    }
    m_listData.RemoveAll();
    if (resumed)
        journal->SuspendRecording();
    return result;
}
