/*
 * Holds a chain of cells that copies of the handle share: they point at one holder of the first
 * cell and one plain int count, and the last handle to let go frees the chain. Cells come in
 * through AddCell as copies, merged or put in order according to the flags, so the caller keeps
 * its own. Cut, RestrictToFilter and RemoveFlagged edit the chain in place through a pointer to
 * the current link, and the other handles on the holder see the result. MarkChanges and
 * MarkChangesAgainst compare the chain with a planned one and leave their findings as marks on its
 * cells.
 */
#include "schedule/SchedCellPtr.h"

#include "foundation/data/ObjKinds.h"
#include "model/ObjActivity.h"
#include "model/SchedTimes.h"

#include <array>

namespace {

// The kinds whose shared objects pair a changed cell with its planned cell as people.
constexpr std::array kPairingPeopleKinds{kKindTeacher, kKindGroup, kKindStudent};

// With kCovering a candidate must also span the whole of the cell's time: for a cell from 540 to
// 600, a candidate from 480 to 660 passes, while one from 570 to 660 shares only 570 to 600 and
// fails.
bool CellMatches(const CSchedCell& candidate, const CSchedCell& cell, int options)
{
    return candidate.IsEqual(cell, options)
        && ((options & CSchedCell::kCovering) == 0 || candidate.m_time.Intersect(cell.m_time) == cell.m_time);
}

// The objects of from that to lacks.
CDataObjs ObjectsMissingFrom(const CDataObjs& from, const CDataObjs& to)
{
    CDataObjs missing;
    for (int i = 0; i < from.GetCount(); ++i) {
        if (to.Find(*from.GetPtrAt(i)) < 0)
            missing.Add(*from.GetPtrAt(i));
    }
    return missing;
}

// The changed cell stands for the planned cell's activity.
bool IsSourceOf(const CSchedCell& changed, const CSchedCell& planned)
{
    const CObjActivity* activity = changed.GetActivity();
    return activity != nullptr && planned.m_activity.IsSet()
        && activity->m_sourceActivity.m_pObj == planned.m_activity.m_pObj;
}

// The texts and values in which the changed cell differs.
void MarkChangedValues(CSchedCell& changed, const CSchedCell& planned)
{
    if (changed.GetText() != planned.GetText())
        changed.SetChangeMark(CSchedCellEx::kChangedNote);
    if (changed.GetType() != planned.GetType())
        changed.SetChangeMark(CSchedCellEx::kChangedType);
    if (changed.GetLink() != planned.GetLink())
        changed.SetChangeMark(CSchedCellEx::kChangedLink);
    if (!changed.HasSameUserProperties(planned))
        changed.SetChangeMark(CSchedCellEx::kChangedUserProperties);
}

// The findings go on the changed cell alone. If the planned cell has teachers A and B and the
// changed one B and C, A is stored as removed and C sets the mark of the kind. Both cells become
// kHandled, which keeps FindPartner from offering the changed one again.
void MarkPair(CSchedCell& changed, CSchedCell& planned)
{
    for (int kind = 0; kind <= kKindLastResource; ++kind) {
        const CDataObjs mine = changed.GetObjects(kind);
        const CDataObjs theirs = planned.GetObjects(kind);
        const CDataObjs lost = ObjectsMissingFrom(theirs, mine);
        if (lost.HasLiveObj())
            changed.SetRemovedObjects(kind, lost);
        if (ObjectsMissingFrom(mine, theirs).HasLiveObj())
            changed.SetChangeMark(kind);
    }
    MarkChangedValues(changed, planned);
    changed.m_flags |= CSchedCell::kHandled;
    planned.m_flags |= CSchedCell::kHandled;
}

// The cell of the changed chain that pairs with the planned cell; null when none.
CSchedCell* FindPartner(CSchedCell* changed, const CSchedCell& planned, int kind)
{
    // Among unhandled cells of exactly the planned time, the choice falls in this order: a cell
    // whose activity comes from the planned one and that shares a subject or a person, the first
    // sharing both, the first sharing a person, the first sharing a subject.
    CSchedCell* byPeople = nullptr;
    CSchedCell* bySubject = nullptr;
    bool byBoth = false;
    for (CSchedCell* cell = changed; cell != nullptr; cell = cell->m_next) {
        if ((cell->m_flags & CSchedCell::kHandled) != 0 || !(cell->m_time == planned.m_time))
            continue;
        const bool subjects = !cell->GetObjects(kKindSubject).Intersect(planned.GetObjects(kKindSubject)).IsEmpty();
        bool people = false;
        for (const int personKind : kPairingPeopleKinds) {
            // Shared objects of the kind asked for do not count as evidence: when kind is
            // kKindTeacher, only a common group or student makes people true.
            if (personKind != kind && !cell->GetObjects(personKind).Intersect(planned.GetObjects(personKind)).IsEmpty())
                people = true;
        }
        if (IsSourceOf(*cell, planned) && (subjects || people))
            return cell;
        // From here on partial matches are ignored, and the walk continues only because a later
        // cell may still be the one made from the planned activity.
        if (subjects && people && !byBoth) {
            byPeople = bySubject = cell;
            byBoth = true;
        } else if (!byBoth) {
            if (people && byPeople == nullptr)
                byPeople = cell;
            if (subjects && bySubject == nullptr)
                bySubject = cell;
        }
    }
    return byPeople != nullptr ? byPeople : bySubject;
}

}  // namespace

CSchedCellPtr::CSchedCellPtr(const CSchedCell* first, bool merge) : m_flags(kSorted | (merge ? kMerging : 0))
{
    AddCells(first);
}

CSchedCellPtr::CSchedCellPtr(const CSchedCell& cell, bool merge) : m_flags(kSorted | (merge ? kMerging : 0))
{
    AddCell(cell);
}

// A handle without a holder has nothing to share, so a copy of it stays separate: cells added
// later to one do not show in the other.
CSchedCellPtr::CSchedCellPtr(const CSchedCellPtr& other) noexcept
    : m_flags(other.m_flags), m_holder(other.m_holder), m_count(other.m_count)
{
    if (m_count != nullptr)
        ++*m_count;
}

CSchedCellPtr& CSchedCellPtr::operator=(const CSchedCellPtr& other) noexcept
{
    if (&other == this)
        return *this;
    if (other.m_count != nullptr)
        ++*other.m_count;  // before the release, in case both share the chain
    Release();
    m_flags = other.m_flags;
    m_holder = other.m_holder;
    m_count = other.m_count;
    return *this;
}

CSchedCellPtr::~CSchedCellPtr()
{
    Release();
}

// The first cell can be null here although a holder exists, since another handle on the same
// holder may have removed the last cell.
void CSchedCellPtr::Release() noexcept
{
    if (m_count == nullptr)
        return;
    if (*m_count == 1) {
        if (CSchedCell* first = *m_holder)
            first->DeleteChain();
        delete m_count;
        delete m_holder;
    } else {
        --*m_count;
    }
    m_holder = nullptr;
    m_count = nullptr;
}

// The holder and its count are made together on first need and dropped together in Release, so
// either both are set or both are null.
CSchedCell*& CSchedCellPtr::Holder()
{
    if (m_holder == nullptr) {
        m_holder = new CSchedCell*(nullptr);
        m_count = new int(1);
    }
    return *m_holder;
}

// Only this handle lets go; others on the same holder keep it with a null first cell, and can
// still fill it.
void CSchedCellPtr::ReleaseIfEmpty()
{
    if (IsEmpty())
        Release();
}

bool CSchedCellPtr::IsSingle() const
{
    const CSchedCell* first = GetFirst();
    return first != nullptr && first->m_next == nullptr;
}

int CSchedCellPtr::GetCount(bool withDisplayCopies) const
{
    int count = 0;
    for (const CSchedCell* cell = GetFirst(); cell != nullptr; cell = cell->m_next) {
        if (withDisplayCopies || !cell->IsDisplayCopy())
            ++count;
    }
    return count;
}

// The old chain goes before the new cells are read, so first must not belong to a chain that this
// handle alone keeps alive.
void CSchedCellPtr::SetCells(const CSchedCell* first)
{
    Release();
    AddCells(first);
}

void CSchedCellPtr::SetCell(const CSchedCell& cell)
{
    Release();
    AddCell(cell);
}

CSchedCell* CSchedCellPtr::CopyCells() const
{
    return CopyChainCells(GetFirst(), CDataObj(), false);
}

// Returns a bare chain in the source's order that belongs to the caller, or null when nothing
// qualifies. It counts on a copied cell starting without a next: nothing here cuts the last copy
// off from the source chain when the cells after it are skipped.
CSchedCell* CSchedCellPtr::CopyChainCells(const CSchedCell* first, const CDataObj& timeObj, bool onlyBlocked)
{
    CSchedCell* copies = nullptr;
    CSchedCell** tail = &copies;
    for (const CSchedCell* cell = first; cell != nullptr; cell = cell->m_next) {
        if (onlyBlocked && !cell->IsBlocked())
            continue;
        *tail = new CSchedCell(*cell);
        if (timeObj.IsSet())
            (*tail)->m_time.m_obj = timeObj;
        tail = &(*tail)->m_next;
    }
    return copies;
}

// On a merging chain the first cell that can absorb the new one takes over its time and no cell is
// added. Otherwise a copy is linked in, on a sorted chain before the first cell that IsBefore does
// not place ahead of it, else at the end.
void CSchedCellPtr::AddCell(const CSchedCell& cell, int options)
{
    CSchedCell*& first = Holder();
    if (IsMerging()) {
        for (CSchedCell* present = first; present != nullptr; present = present->m_next) {
            if (present->CanMerge(cell, options)) {
                present->MergeTime(cell);
                return;
            }
        }
    }
    CSchedCell** link = &first;
    if (IsSorted()) {
        while (*link != nullptr && (*link)->IsBefore(cell))
            link = &(*link)->m_next;
    } else {
        while (*link != nullptr)
            link = &(*link)->m_next;
    }
    CSchedCell* copy = new CSchedCell(cell);
    copy->m_next = *link;
    *link = copy;
}

void CSchedCellPtr::AddCells(const CSchedCell* first, int options)
{
    for (const CSchedCell* cell = first; cell != nullptr; cell = cell->m_next)
        AddCell(*cell, options);
}

// Merges even when the chain itself was not made to merge; the flags matter only for the cells
// that nothing absorbs, which go through AddCell.
void CSchedCellPtr::MergeCells(const CSchedCellPtr& other)
{
    for (const CSchedCell* cell = other.GetFirst(); cell != nullptr; cell = cell->m_next) {
        CSchedCell* absorbing = GetFirst();
        while (absorbing != nullptr && !absorbing->CanMerge(*cell, 0))
            absorbing = absorbing->m_next;
        if (absorbing != nullptr)
            absorbing->MergeTime(*cell);
        else
            AddCell(*cell);
    }
}

CSchedCell* CSchedCellPtr::FindMatch(const CSchedCell& cell, int options) const
{
    for (CSchedCell* candidate = GetFirst(); candidate != nullptr; candidate = candidate->m_next) {
        if (CellMatches(*candidate, cell, options))
            return candidate;
    }
    return nullptr;
}

// Each chain must cover the other, so neither order nor repetition counts: A, A, B equals B, A.
// One cell may answer for several of the other chain.
bool CSchedCellPtr::IsEqual(const CSchedCellPtr& other, int options) const
{
    if (IsEmpty() || other.IsEmpty())
        return IsEmpty() == other.IsEmpty();
    return Covers(other, options) && other.Covers(*this, options);
}

bool CSchedCellPtr::Covers(const CSchedCellPtr& other, int options) const
{
    if (other.IsEmpty())
        return true;
    for (const CSchedCell* cell = other.GetFirst(); cell != nullptr; cell = cell->m_next) {
        if (FindMatch(*cell, options) == nullptr)
            return false;
    }
    return true;
}

bool CSchedCellPtr::HasOverlappingMatch(const CSchedCell& cell, int options) const
{
    for (const CSchedCell* candidate = GetFirst(); candidate != nullptr; candidate = candidate->m_next) {
        if (CellMatches(*candidate, cell, options) && candidate->m_time.Intersect(cell.m_time).IsValid())
            return true;
    }
    return false;
}

// A cell from 480 to 600 cut by 510 to 540 becomes two, 480 to 510 and 540 to 600; cut by 480 to
// 540 it keeps 540 to 600; cut by its whole time it is deleted. The time and the match are read
// again for each cell, so neither may belong to this chain, whose cells change or vanish during
// the walk.
bool CSchedCellPtr::Cut(const CSchedTime& time, const CSchedCell* match, int options)
{
    if (IsEmpty())
        return false;
    bool met = false;
    CSchedCell** link = m_holder;
    while (*link != nullptr) {
        CSchedCell* cell = *link;
        CSchedTime before;
        CSchedTime after;
        if (!cell->m_time.Subtract(time, before, after) || (match != nullptr && !CellMatches(*cell, *match, options))) {
            link = &cell->m_next;
            continue;
        }
        met = true;
        if (before.IsValid() && after.IsValid()) {
            cell->m_time = before;
            auto* rest = new CSchedCell(*cell);
            rest->m_time = after;
            rest->m_next = cell->m_next;
            cell->m_next = rest;
            // The walk resumes behind the new second half, which has already been cut.
            link = &rest->m_next;
        } else if (before.IsValid() || after.IsValid()) {
            cell->m_time = before.IsValid() ? before : after;
            link = &cell->m_next;
        } else {
            *link = cell->m_next;
            cell->m_next = nullptr;
            delete cell;
        }
    }
    ReleaseIfEmpty();
    return met;
}

void CSchedCellPtr::RemoveCell(const CSchedCell& cell, int options)
{
    Cut(cell.m_time, &cell, options);
}

void CSchedCellPtr::RemoveCells(const CSchedCell* first, int options)
{
    for (const CSchedCell* cell = first; cell != nullptr && !IsEmpty(); cell = cell->m_next)
        RemoveCell(*cell, options);
}

bool CSchedCellPtr::RemoveCellTime(const CSchedCell& cell)
{
    return Cut(cell.m_time, &cell, 0);
}

bool CSchedCellPtr::CutTime(const CSchedTime& time)
{
    return Cut(time, nullptr, 0);
}

// A cell whose time comes through as one piece stays and takes that piece. One that is split is
// replaced by a copy per admitted piece, so 480 to 720 with 480 to 540 and 600 to 720 admitted
// gives two cells; with nothing admitted it just goes.
void CSchedCellPtr::RestrictToFilter(const CSchedFilter& filter)
{
    if (IsEmpty())
        return;
    CSchedCell* pieces = nullptr;
    CSchedCell** piecesTail = &pieces;
    CSchedCell** link = m_holder;
    while (*link != nullptr) {
        CSchedCell* cell = *link;
        CSchedTimes admitted;
        if (!cell->m_time.IsValid() || (filter.SplitTime(cell->m_time, admitted) && admitted.GetCount() == 1)) {
            // Empty here means that the cell's own time was invalid and the filter was not asked;
            // such a cell stays as it is.
            if (!admitted.IsEmpty())
                cell->m_time = admitted.GetHead();
            link = &cell->m_next;
            continue;
        }
        for (POSITION pos = admitted.GetHeadPosition(); pos != nullptr;) {
            *piecesTail = new CSchedCell(*cell);
            (*piecesTail)->m_time = admitted.GetNext(pos);
            piecesTail = &(*piecesTail)->m_next;
        }
        *link = cell->m_next;
        cell->m_next = nullptr;
        delete cell;
    }
    // The pieces wait until the walk is over, so that it does not meet them, and then enter
    // through AddCells, which applies the chain's order and merging. The temporary chain is
    // deleted because AddCells copied it.
    if (pieces != nullptr) {
        AddCells(pieces);
        pieces->DeleteChain();
    }
    ReleaseIfEmpty();
}

// One bit in common with the mask is enough for a cell to go.
bool CSchedCellPtr::RemoveFlagged(BYTE mask)
{
    if (IsEmpty())
        return false;
    bool removed = false;
    CSchedCell** link = m_holder;
    while (*link != nullptr) {
        CSchedCell* cell = *link;
        if ((cell->m_flags & mask) == 0) {
            link = &cell->m_next;
            continue;
        }
        *link = cell->m_next;
        cell->m_next = nullptr;
        delete cell;
        removed = true;
    }
    ReleaseIfEmpty();
    return removed;
}

// Being const protects the handle and not its cells: the flags change for all handles that share
// the chain.
void CSchedCellPtr::SetFlags(BYTE mask) const
{
    for (CSchedCell* cell = GetFirst(); cell != nullptr; cell = cell->m_next)
        cell->m_flags |= mask;
}

void CSchedCellPtr::ClearFlags(BYTE mask) const
{
    for (CSchedCell* cell = GetFirst(); cell != nullptr; cell = cell->m_next)
        cell->m_flags &= static_cast<BYTE>(~mask);
}

int CSchedCellPtr::CountFlagged(BYTE mask) const
{
    int count = 0;
    for (const CSchedCell* cell = GetFirst(); cell != nullptr; cell = cell->m_next) {
        if ((cell->m_flags & mask) != 0)
            ++count;
    }
    return count;
}

bool CSchedCellPtr::HasAnyFlag(BYTE mask) const
{
    return CountFlagged(mask) > 0;
}

// A cell counts when it has at least one bit of the mask, not necessarily all of them. An empty
// chain gives false, and display copies are counted on both sides of the comparison.
bool CSchedCellPtr::HasAllFlags(BYTE mask) const
{
    return !IsEmpty() && CountFlagged(mask) == GetCount(true);
}

// kHandled serves as a scratch flag on both chains, the const one included, so no caller can keep
// a meaning in it across this call. Planned cells choose in chain order, and an earlier one may
// take a partner that a later one would also match.
void CSchedCellPtr::MarkChanges(int kind, const CSchedCellPtr& other, bool addUnmatched)
{
    ClearFlags(CSchedCell::kHandled);
    other.ClearFlags(CSchedCell::kHandled);
    for (CSchedCell* planned = other.GetFirst(); planned != nullptr; planned = planned->m_next) {
        if (CSchedCell* changed = FindPartner(GetFirst(), *planned, kind))
            MarkPair(*changed, *planned);
    }
    // The flags must still stand here, as they tell which planned cells found no partner; those
    // are copied into this chain.
    if (addUnmatched) {
        for (const CSchedCell* planned = other.GetFirst(); planned != nullptr; planned = planned->m_next) {
            if ((planned->m_flags & CSchedCell::kHandled) == 0)
                AddCell(*planned);
        }
    }
    ClearFlags(CSchedCell::kHandled);
    other.ClearFlags(CSchedCell::kHandled);
}

void CSchedCellPtr::MarkChangesAgainst(const CSchedCellPtr& other)
{
    // Texts are left out of the match so that a cell with another note can still find its planned
    // cell and get just the note's mark, instead of counting as wholly new.
    constexpr int kAgainstPlanned = CSchedCell::kByObjects | CSchedCell::kByContainedObjects | CSchedCell::kCovering
        | CSchedCell::kIgnoreFixated | CSchedCell::kIgnoreTexts | CSchedCell::kIgnoreOnline;
    for (CSchedCell* cell = GetFirst(); cell != nullptr; cell = cell->m_next) {
        if (cell->m_activity.IsNull() || cell->IsDisplayCopy() || cell->HasRemovedObjects() || cell->GetChangeMarks() != 0)
            continue;
        const CSchedCell* planned = other.FindMatch(*cell, kAgainstPlanned);
        // Without a planned cell every kind is marked, and the loop further down adds the marks
        // for note, type, link and user properties.
        for (int kind = 0; kind <= kKindLastResource; ++kind) {
            if (planned == nullptr || !cell->GetObjects(kind).HasSameElements(planned->GetObjects(kind)))
                cell->SetChangeMark(kind);
        }
        if (planned != nullptr) {
            MarkChangedValues(*cell, *planned);
            continue;
        }
        for (const int mark : {CSchedCellEx::kChangedNote, CSchedCellEx::kChangedType, CSchedCellEx::kChangedLink,
                               CSchedCellEx::kChangedUserProperties})
            cell->SetChangeMark(mark);
    }
}
