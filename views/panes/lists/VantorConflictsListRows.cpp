/*
 * Turns stored conflicts into numbered rows for the sink and keeps count of the rows of each kind.
 * Every adder ends in AddPartnerRows, which passes each conflict of one key to SetConflictRow;
 * that refuses it when one of its kinds is full. The counts outlive a call, so whoever removes or
 * clears rows must lower them through CountKindRows or ClearKindRows, or later conflicts are
 * refused too early. Row data holds a counted reference, which keeps its conflict alive while the
 * row is copied about.
 */
#include "views/panes/lists/VantorConflictsListRows.h"

#include "model/Obj.h"
#include "schedule/conflicts/SchedConflict.h"
#include "schedule/conflicts/SchedConflictKinds.h"
#include "schedule/conflicts/SchedConflicts.h"
#include "schedule/conflicts/SchedObjectConflicts.h"
#include "views/panes/lists/PaneRowRules.h"

#include <bit>

namespace {

int KindBitsOf(const CSchedConflict& conflict)
{
    return GetConflictKindBits(conflict.GetKind());
}

// Each counted kind of the bits, by its index.
template <class Visit>
void ForEachKind(int kindBits, Visit visit)
{
    // The mask keeps the index below 24, the size of m_kindRows. Each step clears the lowest set
    // bit: 0b1010 visits 1, then 3. Bits of zero visit nothing.
    for (auto bits = static_cast<unsigned>(kindBits) & 0xFFFFFFu; bits != 0; bits &= bits - 1)
        visit(std::countr_zero(bits));
}

}  // namespace

CVantorConflictsListRows::CConflictData::CConflictData(CSchedConflict& conflict)
    : object(conflict.m_obj)
    , range(conflict.m_time)
    , partner(conflict.m_objOther)
    , kindWord(KindBitsOf(conflict) << 8 | (conflict.m_nCode & 0x7F))
    , m_conflict(&conflict)
{
    // This reference is matched by the Release in the destructor or in an assignment.
    conflict.AddRef();
}

CVantorConflictsListRows::CConflictData::CConflictData(const CConflictData& other)
    : object(other.object)
    , range(other.range)
    , partner(other.partner)
    , kindWord(other.kindWord)
    , m_conflict(other.m_conflict)
{
    if (m_conflict != nullptr)
        m_conflict->AddRef();
}

CVantorConflictsListRows::CConflictData& CVantorConflictsListRows::CConflictData::operator=(const CConflictData& other)
{
    // The new reference is taken before the old one is released. When both sides hold the same
    // conflict, as in a self-assignment, releasing first could drop its last reference.
    if (other.m_conflict != nullptr)
        other.m_conflict->AddRef();
    if (m_conflict != nullptr)
        m_conflict->Release();
    object = other.object;
    range = other.range;
    partner = other.partner;
    kindWord = other.kindWord;
    m_conflict = other.m_conflict;
    return *this;
}

CVantorConflictsListRows::CConflictData::~CConflictData()
{
    if (m_conflict != nullptr)
        m_conflict->Release();
}

CVantorConflictsListRows::CVantorConflictsListRows(CSchedConflicts& conflicts, CSink& sink)
    : m_conflicts(conflicts)
    , m_sink(sink)
{
}

int CVantorConflictsListRows::AddObjectRows(int row, const CDataObj& object)
{
    const CSchedConflicts::CObjectConflictsHandle entry = m_conflicts.GetObjectConflicts(object, false);
    if (!entry || entry->m_obj.IsDeleted())
        return row;
    const auto& lists = entry->GetLists();
    // GetNextAssoc moves the position on as it reads, so the loop's head has no step.
    for (POSITION position = lists.GetStartPosition(); position != nullptr;) {
        CObj* key = nullptr;
        CSchedObjectListConflicts* list = nullptr;
        lists.GetNextAssoc(position, key, list);
        // A null key becomes an empty reference, under which the conflicts without a time are
        // kept. AddPartnerRows fetches the entry again by the object.
        row = AddPartnerRows(row, object, key != nullptr ? key->m_selfRef : CDataObj());
    }
    return row;
}

int CVantorConflictsListRows::AddPartnerRows(int row, const CDataObj& object, const CDataObj& key)
{
    if (object.IsDeleted())
        return row;
    const CSchedConflicts::CObjectConflictsHandle entry = m_conflicts.GetObjectConflicts(object, false);
    CSchedObjectListConflicts* list = entry ? entry->GetList(key, false) : nullptr;
    if (list == nullptr)
        return row;
    for (POSITION position = list->GetHeadPosition(); position != nullptr;) {
        // The row advances only when one was written, so refused conflicts leave no gap. The loop
        // goes on after a refusal, since a later conflict may be of a kind with room left.
        if (SetConflictRow(row, *list->GetNext(position)))
            ++row;
    }
    return row;
}

int CVantorConflictsListRows::AddPartnerListRows(int row, const CDataObj& object, const CDataObjs& keys)
{
    for (int i = 0; i < keys.GetCount(); ++i)
        row = AddPartnerRows(row, object, *keys.GetPtrAt(i));
    return row;
}

bool CVantorConflictsListRows::SetConflictRow(int row, CSchedConflict& conflict)
{
    const int kindBits = KindBitsOf(conflict);
    // Tested before the write, so a refused conflict touches neither the grid nor the counts; only
    // the truncation mark remains.
    if (IsKindFull(kindBits)) {
        m_truncated = true;
        return false;
    }
    m_sink.SetConflictRow(row, CConflictData(conflict));
    // A conflict with several kind bits takes one row but counts once under each of them, and its
    // removal has to lower the same ones.
    CountKindRows(kindBits, 1);
    return true;
}

bool CVantorConflictsListRows::IsKindFull(int kindBits) const
{
    bool full = false;
    // One full kind is enough. With kind 0 at 1000 and kind 3 at 12, a conflict of bits 0b1001 is
    // refused, while one of 0b1000 still gets in. At 999 a last row is accepted.
    ForEachKind(kindBits, [&](int kind) { full = full || m_kindRows[static_cast<std::size_t>(kind)] >= kKindRowLimit; });
    return full;
}

void CVantorConflictsListRows::CountKindRows(int kindBits, int delta)
{
    ForEachKind(kindBits, [&](int kind) { m_kindRows[static_cast<std::size_t>(kind)] += delta; });
}

// The partner comes before the start, so an object's conflicts with one partner on a day stand
// together, in order of time.
int CVantorConflictsListRows::CompareRows(const CConflictData& first, const CConflictData& second)
{
    if (const int objects = ComparePaneRefs(first.object, second.object); objects != 0)
        return objects;
    if (const int days = ComparePaneRefs(first.range.m_obj, second.range.m_obj); days != 0)
        return days;
    if (const int partners = ComparePaneRefs(first.partner, second.partner); partners != 0)
        return partners;
    return ComparePaneStarts(first.range, second.range);
}

// Kind bits compare as plain numbers: 2 comes before 4, and 5, a conflict of two kinds, after
// both. The partner is not compared, so conflicts that differ only in it tie.
int CVantorConflictsListRows::CompareConflicts(const CSchedConflict& first, const CSchedConflict& second)
{
    const int firstKinds = KindBitsOf(first);
    const int secondKinds = KindBitsOf(second);
    if (firstKinds != secondKinds)
        return firstKinds < secondKinds ? -1 : 1;
    if (const int objects = ComparePaneRefs(first.m_obj, second.m_obj); objects != 0)
        return objects;
    if (const int days = ComparePaneRefs(first.m_time.m_obj, second.m_time.m_obj); days != 0)
        return days;
    return ComparePaneStarts(first.m_time, second.m_time);
}
