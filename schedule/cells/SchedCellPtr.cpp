/*
 * Keeps a chain of schedule cells behind a shared, counted holder and offers merging, cutting,
 * filtering, comparing and change marking on it. Copying an object shares the chain instead of
 * duplicating it, so an edit through one object shows in all that share it; the selecting and
 * clipping methods build new chains from copied cells. Added cells pass through AddCell, which
 * lets a present cell absorb the new one when merging is on and otherwise links a copy in, at its
 * sorted place if the chain is sorted. Removal goes through Cut, RemoveWhere or RestrictToFilter,
 * which walk the links and drop the holder once no cell is left. Change marking pairs the cells of
 * two chains and writes the differences onto the cells of the first, using a temporary flag on
 * both.
 */
#include "schedule/cells/SchedCellPtr.h"

#include "foundation/data/DataObjStrs.h"
#include "foundation/data/ObjTextFormat.h"
#include "model/ObjActivity.h"
#include "model/ObjSet.h"
#include "model/SchedTimes.h"

#include <array>
#include <utility>

namespace {

// The kinds whose shared objects pair a changed cell with its planned cell as people.
constexpr std::array kPairingPeopleKinds{kKindTeacher, kKindGroup, kKindStudent};

// The objects of from that to lacks.
CDataObjs ObjectsMissingFrom(const CDataObjs& from, const CDataObjs& to)
{
    // The result keeps the order of from. With from {A, B} and to {B, C} it holds A alone;
    // swapping the arguments gives C, so the order of the arguments decides between lost and added
    // objects.
    CDataObjs missing;
    for (int i = 0; i < from.GetCount(); ++i) {
        if (to.Find(*from.GetPtrAt(i)) < 0)
            missing.Add(*from.GetPtrAt(i));
    }
    return missing;
}

// Whether the cell passes a reference of GetStart and GetEnd.
bool PassesTimeFilter(const CSchedCell& cell, const CDataObj& filter)
{
    // A day is compared with the time object of the cell and an activity with its activity. A
    // filter of another kind lets each cell pass, which is how Compare gets the range of the whole
    // chain.
    switch (filter.GetKind()) {
    case kKindDay:
        return cell.m_time.m_obj.IsSame(filter);
    case kKindActivity:
        return cell.m_activity.IsSame(filter);
    default:
        return true;
    }
}

// The changed cell stands for the planned cell's activity.
bool IsSourceOf(const CSchedCell& changed, const CSchedCell& planned)
{
    const CObjActivity* activity = changed.GetActivity();
    // The objects are compared by address. The IsSet test comes first so that a planned cell
    // without an activity can't match an activity that has no source.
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

// Compares the objects in both directions for each kind. With planned {A, B} and changed {B, C}, A
// is stored as removed and the kind is marked because of C; with planned {A} and changed empty, A
// is stored as removed but the kind gets no mark from this loop. A difference made up only of
// objects that are not live leaves no trace.
void MarkPair(CSchedCell& changed, CSchedCell& planned)
{
    for (int kind = 0; kind <= kKindLastResource; ++kind) {
        const CDataObjs mine = changed.GetObjects(kind);
        const CDataObjs theirs = planned.GetObjects(kind);
        const CDataObjs lost = ObjectsMissingFrom(theirs, mine);
        // One live object is enough to store the whole list, including those in it that are not
        // live.
        if (lost.HasLiveObj())
            changed.SetRemovedObjects(kind, lost);
        if (ObjectsMissingFrom(mine, theirs).HasLiveObj())
            changed.SetChangeMark(kind);
    }
    MarkChangedValues(changed, planned);
    // Both sides are flagged: FindPartner then passes over the changed cell for later planned
    // cells, and MarkChanges does not add the planned cell as unmatched.
    changed.m_flags |= CSchedCell::kHandled;
    planned.m_flags |= CSchedCell::kHandled;
}

// The cell of the changed chain that pairs with the planned cell; null when none.
CSchedCell* FindPartner(CSchedCell* changed, const CSchedCell& planned, int kind)
{
    // The planned cell stays the same during the search, so its object lists are fetched once,
    // before the loop over the changed chain.
    const CDataObjs plannedSubjects = planned.GetObjects(kKindSubject);
    std::array<CDataObjs, kPairingPeopleKinds.size()> plannedPeople;
    for (std::size_t i = 0; i < kPairingPeopleKinds.size(); ++i)
        plannedPeople[i] = planned.GetObjects(kPairingPeopleKinds[i]);
    CSchedCell* byPeople = nullptr;
    CSchedCell* bySubject = nullptr;
    bool byBoth = false;
    for (CSchedCell* cell = changed; cell != nullptr; cell = cell->m_next) {
        // A cell that already has a partner is out, and the times must be equal; overlapping is
        // not enough.
        if ((cell->m_flags & CSchedCell::kHandled) != 0 || !(cell->m_time == planned.m_time))
            continue;
        const bool subjects = cell->GetObjects(kKindSubject).Intersects(plannedSubjects);
        bool people = false;
        for (std::size_t i = 0; i < kPairingPeopleKinds.size() && !people; ++i) {
            const int personKind = kPairingPeopleKinds[i];
            // The kind given by the caller doesn't count as people. If it is kKindTeacher, only a
            // common group or student can make this true.
            people = personKind != kind && cell->GetObjects(personKind).Intersects(plannedPeople[i]);
        }
        // A cell whose activity names the planned one as its source wins at once, but only if it
        // also shares a subject or a person. A source match alone is treated like any other cell.
        if (IsSourceOf(*cell, planned) && (subjects || people))
            return cell;
        // The first cell sharing both subject and people replaces weaker finds and blocks later
        // ones. The loop still runs on, because a source match further down the chain takes
        // precedence over it.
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
    // With no source match, the order is both, then people, then subject. If the chain holds X
    // with only the subject in common and Y with only people, Y is returned even when X comes
    // first.
    return byPeople != nullptr ? byPeople : bySubject;
}

// Of ContainsSimilar: the time objects are one, or with kSimilarUnderOneParent have one parent, and
// unless kSimilarAnyRanges is given the ranges touch or overlap.
bool AreSimilarTimes(const CSchedTime& a, const CSchedTime& b, int options)
{
    // The parent stays unset without the option, and an unset parent fails the next test. Two
    // different time objects that both lack a parent are therefore not taken as siblings.
    const CDataObj parent = (options & CSchedCellPtr::kSimilarUnderOneParent) != 0 ? a.m_obj.GetParent() : CDataObj();
    if (!a.m_obj.IsSame(b.m_obj) && !(parent.IsSet() && parent.IsSame(b.m_obj.GetParent())))
        return false;
    return (options & CSchedCellPtr::kSimilarAnyRanges) != 0 || a.OverlapsOrTouches(b);
}

// The activity stands for another one (an activity of the daily changes).
bool StandsForAnother(const CSchedCell& cell)
{
    const CObjActivity* activity = cell.GetActivity();
    return activity != nullptr && activity->m_isChange;
}

// The times must be similar in any case; after that one successful comparison is enough. IsEqual
// is tried first, and each looser comparison takes part only if its option is set. Change marks
// are passed to all of them, removed objects only on request.
bool AreSimilarCells(const CSchedCell& a, const CSchedCell& b, int options)
{
    if (!AreSimilarTimes(a.m_time, b.m_time, options))
        return false;
    const int marks = (options & CSchedCellPtr::kSimilarRemovedObjects) != 0
        ? CSchedCell::kWithChangeMarks | CSchedCell::kWithRemovedObjects
        : CSchedCell::kWithChangeMarks;
    int equality = CSchedCell::kIgnoreBlockedFor | marks;
    if ((options & CSchedCellPtr::kSimilarStandInsByObjects) != 0 && (StandsForAnother(a) || StandsForAnother(b)))
        equality |= CSchedCell::kByObjects;
    return a.IsEqual(b, equality) || ((options & CSchedCellPtr::kSimilarSetLike) != 0 && a.IsSetLike(b, marks))
        || ((options & CSchedCellPtr::kSimilarSubjectLike) != 0 && a.IsSubjectLike(b, marks))
        || ((options & CSchedCellPtr::kSimilarDatedLike) != 0 && a.IsDatedLike(b, marks));
}

}  // namespace

// Chains built by this constructor and the next are sorted, with merging as the caller chooses.
// The flags must be set before the cells are added, since they decide how each cell goes in.
CSchedCellPtr::CSchedCellPtr(const CSchedCell* first, bool merge) : m_flags(kSorted | (merge ? kMerging : 0))
{
    AddCells(first);
}

CSchedCellPtr::CSchedCellPtr(const CSchedCell& cell, bool merge) : m_flags(kSorted | (merge ? kMerging : 0))
{
    AddCell(cell);
}

// No cell is copied: both objects hold the same chain afterwards, and a change to a cell through
// one is seen through the other. Use CopyCells for cells of one's own.
CSchedCellPtr::CSchedCellPtr(const CSchedCellPtr& other) noexcept
    : m_flags(other.m_flags), m_shared(other.m_shared)
{
    if (m_shared != nullptr)
        ++m_shared->count;
}

CSchedCellPtr& CSchedCellPtr::operator=(const CSchedCellPtr& other) noexcept
{
    if (&other == this)
        return *this;
    if (other.m_shared != nullptr)
        ++other.m_shared->count;  // before the release, in case both share the chain
    Release();
    m_flags = other.m_flags;
    m_shared = other.m_shared;
    return *this;
}

CSchedCellPtr::~CSchedCellPtr()
{
    Release();
}

// The last holder deletes the cells and then the Shared block; an earlier one only lowers the
// count. m_shared is null afterwards in both cases, so a second call does nothing.
void CSchedCellPtr::Release() noexcept
{
    if (m_shared == nullptr)
        return;
    if (m_shared->count == 1) {
        if (CSchedCell* first = m_shared->first)
            first->DeleteChain();
        delete m_shared;
    } else {
        --m_shared->count;
    }
    m_shared = nullptr;
}

// Creates the Shared block on first use. The result is a reference to the head pointer itself, so
// callers can insert or unlink the first cell just like a later one.
CSchedCell*& CSchedCellPtr::Holder()
{
    if (m_shared == nullptr)
        m_shared = new Shared;
    return m_shared->first;
}

// Drops the block that is left when the last cell has been taken out. Other objects sharing it
// keep the block, now with no cells.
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

// The old chain is released before the new cells are read. first must therefore not lead into a
// chain that this object is the last to hold; the same goes for the argument of SetCell.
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

// Gives the caller a chain to own. A sole holder hands over its own cells and is empty afterwards;
// if the chain is shared, the caller gets copies and this object keeps its cells. Without a chain
// the result is null.
CSchedCell* CSchedCellPtr::DetachCells()
{
    if (GetShareCount() != 1)
        return CopyCells();
    // The head is cleared first so that Release deletes only the block and not the cells being
    // returned.
    CSchedCell* first = std::exchange(m_shared->first, nullptr);
    Release();
    return first;
}

// Appends through a pointer to the last link, which keeps the order of the source and needs no
// special case for the first copy. A set timeObj replaces the time object in each copy, while the
// ranges stay as they are. Nothing writes the final link, so a copied cell has to start with a
// null m_next.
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

void CSchedCellPtr::AddCell(const CSchedCell& cell, int options)
{
    if (!IsMerging() || !Absorb(cell, options))
        Insert(cell);
}

// Extends the first present cell that can merge with the new one and reports whether there was
// one. The search ends there: the extended cell is not tried against the remaining cells, even if
// it now reaches them.
bool CSchedCellPtr::Absorb(const CSchedCell& cell, int options)
{
    if (IsEmpty())
        return false;
    for (CSchedCell** link = &Holder(); *link != nullptr; link = &(*link)->m_next) {
        CSchedCell* present = *link;
        if (!present->CanMerge(cell, options))
            continue;
        const int start = present->m_time.m_start;
        present->MergeTime(cell);
        // Merging can move the start forward, for example from 5 to 2, and the cell may then
        // belong before its predecessors. It is unlinked first and linked again from the head; a
        // later end alone leaves it in place.
        if (IsSorted() && present->m_time.m_start < start) {
            *link = present->m_next;
            Link(present);
        }
        return true;
    }
    return false;
}

void CSchedCellPtr::Insert(const CSchedCell& cell)
{
    Link(new CSchedCell(cell));
}

// Takes over the cell without copying it. In a sorted chain it goes in front of the first cell
// that is not before it, so among equals the newest comes first; in an unsorted chain it goes to
// the end.
void CSchedCellPtr::Link(CSchedCell* cell)
{
    CSchedCell** link = &Holder();
    if (IsSorted()) {
        while (*link != nullptr && (*link)->IsBefore(*cell))
            link = &(*link)->m_next;
    } else {
        while (*link != nullptr)
            link = &(*link)->m_next;
    }
    cell->m_next = *link;
    *link = cell;
}

void CSchedCellPtr::AddCells(const CSchedCell* first, int options)
{
    // The quick path is only for an empty, sorted chain without merging. options can be ignored
    // there because AddCell uses them for absorbing alone.
    if (IsEmpty() && IsSorted() && !IsMerging()) {
        CopyInOrder(first);
        return;
    }
    for (const CSchedCell* cell = first; cell != nullptr; cell = cell->m_next)
        AddCell(*cell, options);
}

void CSchedCellPtr::CopyInOrder(const CSchedCell* first)
{
    // Most chains copied are in order already: a chain built by insertion ends with its greatest cell,
    // so a copy that comes after the last one goes at the end without comparing it with the rest.
    CSchedCell* last = nullptr;
    for (const CSchedCell* cell = first; cell != nullptr; cell = cell->m_next) {
        auto* copy = new CSchedCell(*cell);
        // The comparison is strict, so a copy equal to the last cell goes through Link and lands
        // ahead of it, exactly as with single insertion.
        if (last != nullptr && last->IsBefore(*copy)) {
            copy->m_next = nullptr;
            last->m_next = copy;
            last = copy;
            continue;
        }
        Link(copy);
        // Link may have put the copy in the middle. Only a copy without a successor is the new
        // end, and last must always point to the end for the quick append to work.
        if (copy->m_next == nullptr)
            last = copy;
    }
}

// Takes over the other object's block if this one has none, does not merge, and the other is its
// only holder with cells in a fitting order. Otherwise the cells are copied in one by one. Either
// way other has no chain afterwards, while this object keeps its own flags.
void CSchedCellPtr::TakeCells(CSchedCellPtr&& other)
{
    const auto inOrder = [this](const CSchedCell* first) {
        // An unsorted target accepts any order, so the loop ends at once. For a sorted one each
        // cell must be strictly before the next; two equal neighbours already lead to copying.
        for (const CSchedCell* cell = first; IsSorted() && cell != nullptr && cell->m_next != nullptr; cell = cell->m_next) {
            if (!cell->IsBefore(*cell->m_next))
                return false;
        }
        return true;
    };
    if (m_shared == nullptr && !IsMerging() && other.GetShareCount() == 1 && inOrder(other.GetFirst())) {
        m_shared = std::exchange(other.m_shared, nullptr);
        return;
    }
    AddCells(other.GetFirst());
    other.Release();
}

// Calls Absorb directly and so merges even if this object was not set up for merging, which
// AddCell would not do.
void CSchedCellPtr::MergeCells(const CSchedCellPtr& other)
{
    for (const CSchedCell* cell = other.GetFirst(); cell != nullptr; cell = cell->m_next) {
        if (!Absorb(*cell, 0))
            Insert(*cell);
    }
}

CSchedCell* CSchedCellPtr::FindMatch(const CSchedCell& cell, int options) const
{
    return IsEmpty() ? nullptr : GetFirst()->FindEqual(cell, options);
}

// Two empty chains are equal, and an empty one never equals a filled one. Otherwise coverage is
// tested both ways, so an extra cell on either side is noticed.
bool CSchedCellPtr::IsEqual(const CSchedCellPtr& other, int options) const
{
    if (IsEmpty() || other.IsEmpty())
        return IsEmpty() == other.IsEmpty();
    return Covers(other, options) && other.Covers(*this, options);
}

// An empty other is always covered. It has to be sorted out first because the comparison is called
// on its first cell.
bool CSchedCellPtr::Covers(const CSchedCellPtr& other, int options) const
{
    return other.IsEmpty() || other.GetFirst()->ChainIsIn(GetFirst(), options);
}

bool CSchedCellPtr::HasOverlappingMatch(const CSchedCell& cell, int options) const
{
    for (const CSchedCell* candidate = GetFirst(); candidate != nullptr; candidate = candidate->m_next) {
        if (candidate->Matches(cell, options) && candidate->m_time.Intersect(cell.m_time).IsValid())
            return true;
    }
    return false;
}

// Looks for each cell of this chain in other, not the reverse, so an empty chain gives true.
// Several cells may find the same counterpart: two alike cells here are satisfied by one there.
// IsSimilar adds the opposite direction.
bool CSchedCellPtr::ContainsSimilar(const CSchedCellPtr& other, int options) const
{
    for (const CSchedCell* cell = GetFirst(); cell != nullptr; cell = cell->m_next) {
        const CSchedCell* similar = other.GetFirst();
        while (similar != nullptr && !AreSimilarCells(*cell, *similar, options))
            similar = similar->m_next;
        if (similar == nullptr)
            return false;
    }
    return true;
}

bool CSchedCellPtr::IsSimilar(const CSchedCellPtr& other, int options) const
{
    return ContainsSimilar(other, options) && other.ContainsSimilar(*this, options);
}

// Negative means this chain comes first. The criteria apply in turn: start, end, chains with
// changes before those without, undated before dated, and last the smallest activity order.
int CSchedCellPtr::Compare(const CSchedCellPtr& other) const
{
    if (IsEmpty() || other.IsEmpty())
        return static_cast<int>(other.IsEmpty()) - static_cast<int>(IsEmpty());
    const CSchedTime mine = GetTimeRange(CDataObj());
    const CSchedTime theirs = other.GetTimeRange(CDataObj());
    if (mine.m_start != theirs.m_start)
        return mine.m_start - theirs.m_start;
    if (mine.m_end != theirs.m_end)
        return mine.m_end - theirs.m_end;
    if (const bool changes = HasChanges(); changes != other.HasChanges())
        return changes ? -1 : 1;
    if (const bool dated = HasDatedActivity(); dated != other.HasDatedActivity())
        return dated ? 1 : -1;
    const int order = GetMinActivityOrder();
    const int otherOrder = other.GetMinActivityOrder();
    // An order of -1 means that no cell has an activity. Such a chain goes last, whereas plain
    // subtraction would put it before order 0.
    if ((order == -1) != (otherOrder == -1))
        return order == -1 ? 1 : -1;
    return order - otherOrder;
}

// The selection consists of copies, so changing it later does not touch this chain.
template <class Predicate>
CSchedCellPtr CSchedCellPtr::Select(Predicate passes) const
{
    CSchedCellPtr selected;
    for (const CSchedCell* cell = GetFirst(); cell != nullptr; cell = cell->m_next) {
        if (passes(*cell))
            selected.AddCell(*cell);
    }
    return selected;
}

// A clip has the content of the given cell, not of the candidate; the candidate supplies only the
// overlap. For a cell 2 to 5 and matching candidates 1 to 4 and 3 to 6, the clips are 2 to 4 and 3
// to 5, which a merging result may join.
void CSchedCellPtr::AddClipsOf(const CSchedCell& cell, CSchedCellPtr& clips) const
{
    for (const CSchedCell* candidate = GetFirst(); candidate != nullptr; candidate = candidate->m_next) {
        const CSchedTime overlap = candidate->m_time.Intersect(cell.m_time);
        if (!overlap.IsValid() || !candidate->Matches(cell, 0))
            continue;
        CSchedCell clip(cell);
        clip.m_time = overlap;
        clips.AddCell(clip);
    }
}

CSchedCellPtr CSchedCellPtr::ClipToCell(const CSchedCell& cell) const
{
    CSchedCellPtr clips(nullptr, IsMerging());
    AddClipsOf(cell, clips);
    return clips;
}

CSchedCellPtr CSchedCellPtr::ClipToCells(const CSchedCell* first) const
{
    CSchedCellPtr clips(nullptr, IsMerging());
    for (const CSchedCell* cell = first; cell != nullptr && !IsEmpty(); cell = cell->m_next)
        AddClipsOf(*cell, clips);
    return clips;
}

CSchedCellPtr CSchedCellPtr::SelectInRange(const CSchedTime& time) const
{
    return Select([&time](const CSchedCell& cell) { return cell.m_time.Intersect(time).IsValid(); });
}

// SelectInRange copies the cells that meet the range at full length, and the filter then trims
// those copies. This chain stays as it was.
CSchedCellPtr CSchedCellPtr::ClipToTime(const CSchedTime& time) const
{
    CSchedCellPtr clipped = SelectInRange(time);
    clipped.RestrictToFilter(CSchedFilter(time));
    return clipped;
}

CSchedCellPtr CSchedCellPtr::SelectByObject(const CDataObj& ref) const
{
    if (ref.GetKind() == kKindActivity)
        return Select([&ref](const CSchedCell& cell) { return cell.m_activity.IsSame(ref); });
    return Select([&ref](const CSchedCell& cell) { return cell.Involves(ref); });
}

CSchedCellPtr CSchedCellPtr::SelectFlagged(BYTE mask) const
{
    return Select([mask](const CSchedCell& cell) { return (cell.m_flags & mask) != 0; });
}

CSchedCellPtr CSchedCellPtr::SelectUnflagged(BYTE mask) const
{
    return Select([mask](const CSchedCell& cell) { return (cell.m_flags & mask) == 0; });
}

CSchedCellPtr CSchedCellPtr::SelectWithoutObjects(int kind) const
{
    return Select([kind](const CSchedCell& cell) { return cell.GetObjects(kind).IsEmpty(); });
}

// Takes the time out of each overlapping cell that matches, or of each overlapping cell if match
// is null, and returns whether one was met. Both time and match are read again in each round, so
// they must not belong to a cell of this chain, which may be shortened or deleted on the way.
bool CSchedCellPtr::Cut(const CSchedTime& time, const CSchedCell* match, int options)
{
    if (IsEmpty())
        return false;
    bool met = false;
    CSchedCell** link = FirstLink();
    while (*link != nullptr) {
        CSchedCell* cell = *link;
        CSchedTime before;
        CSchedTime after;
        if (!cell->m_time.Subtract(time, before, after) || (match != nullptr && !cell->Matches(*match, options))) {
            link = &cell->m_next;
            continue;
        }
        met = true;
        // The cut lies inside the cell. If 3 to 5 is taken out of 1 to 8 and leaves 1 to 3 and 5
        // to 8, the cell keeps the first part and a copy gets the second. The walk goes on behind
        // the copy, which has already been cut.
        if (before.IsValid() && after.IsValid()) {
            cell->m_time = before;
            auto* rest = new CSchedCell(*cell);
            rest->m_time = after;
            rest->m_next = cell->m_next;
            cell->m_next = rest;
            link = &rest->m_next;
        } else if (before.IsValid() || after.IsValid()) {
            // One end is left over, so the cell is shortened in place and no copy is needed. With
            // neither part valid, the cell is covered entirely and is deleted.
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

// Removes the time of the cell rather than whole cells: a longer matching cell keeps what lies
// outside. RemoveCellTime does the same with no options and reports whether a cell was met.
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

// Reduces each cell to the times the filter admits. One admitted range narrows the cell in place,
// several replace it by one copy per range, and none removes it.
void CSchedCellPtr::RestrictToFilter(const CSchedFilter& filter)
{
    if (IsEmpty())
        return;
    CSchedCell* pieces = nullptr;
    CSchedCell** piecesTail = &pieces;
    CSchedCell** link = FirstLink();
    while (*link != nullptr) {
        CSchedCell* cell = *link;
        CSchedTimes admitted;
        // A cell without a valid time is never split. SplitTime isn't called for it, admitted
        // stays empty, and the cell remains unchanged.
        if (!cell->m_time.IsValid() || (filter.SplitTime(cell->m_time, admitted) && admitted.GetCount() == 1)) {
            if (!admitted.IsEmpty())
                cell->m_time = admitted.GetHead();
            link = &cell->m_next;
            continue;
        }
        // The copies are gathered in a chain of their own, so the loop does not come across them
        // and filter them again.
        for (POSITION pos = admitted.GetHeadPosition(); pos != nullptr;) {
            *piecesTail = new CSchedCell(*cell);
            (*piecesTail)->m_time = admitted.GetNext(pos);
            piecesTail = &(*piecesTail)->m_next;
        }
        *link = cell->m_next;
        cell->m_next = nullptr;
        delete cell;
    }
    if (pieces != nullptr) {
        // AddCells puts in copies of the pieces, sorted and merged as the flags demand, which is
        // why the pieces themselves are deleted afterwards.
        AddCells(pieces);
        pieces->DeleteChain();
    }
    ReleaseIfEmpty();
}

// Sets or clears kFixated only on the part of a matching cell that lies in the range, splitting
// off what is outside. For a cell 1 to 8 and the range 3 to 5 the chain then holds 1 to 3, 3 to 5
// and 5 to 8, and only the middle one gets the new state. Cells without an activity are passed
// over. The result tells that a cell was met, even if it already had that state.
bool CSchedCellPtr::SetFixatedInRange(const CSchedCell& cell, bool fixate)
{
    bool touched = false;
    CSchedCell** link = FirstLink();
    while (link != nullptr && *link != nullptr) {
        CSchedCell* present = *link;
        CSchedTime before;
        CSchedTime after;
        if (present->m_activity.IsNull() || !present->m_time.Intersect(cell.m_time).IsValid()
            || !present->Matches(cell, 0) || !present->m_time.Subtract(cell.m_time, before, after)) {
            link = &present->m_next;
            continue;
        }
        touched = true;
        // The parts outside are copies made before the flag changes.
        if (before.IsValid()) {
            auto* head = new CSchedCell(*present);
            head->m_time = before;
            // The part before goes in ahead of the present cell, so the link that led to the
            // present cell must now lead to the new one.
            head->m_next = present;
            *link = head;
            present->m_time.m_start = before.m_end;
        }
        if (after.IsValid()) {
            auto* tail = new CSchedCell(*present);
            tail->m_time = after;
            tail->m_next = present->m_next;
            present->m_next = tail;
            present->m_time.m_end = after.m_start;
        }
        if (fixate)
            present->m_flags |= CSchedCell::kFixated;
        else
            present->m_flags &= static_cast<BYTE>(~CSchedCell::kFixated);
        // Continues behind the last part. The piece split off at the end lies outside the range
        // and needs no second look.
        link = after.IsValid() ? &present->m_next->m_next : &present->m_next;
    }
    return touched;
}

// Deletes the cells for which the predicate holds. Each is unlinked and its m_next cleared before
// the delete, so it no longer refers to cells that stay.
template <class Predicate>
bool CSchedCellPtr::RemoveWhere(Predicate remove)
{
    if (IsEmpty())
        return false;
    bool removed = false;
    CSchedCell** link = FirstLink();
    while (*link != nullptr) {
        CSchedCell* cell = *link;
        if (!remove(*cell)) {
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

bool CSchedCellPtr::RemoveFlagged(BYTE mask)
{
    return RemoveWhere([mask](const CSchedCell& cell) { return (cell.m_flags & mask) != 0; });
}

// The criteria are alternatives: a cell goes as soon as one applies. Those on activities concern
// only cells that have one, and with undatedActivity and datedActivity both set each such cell
// goes. A given department works the other way round and removes the cells that do not have it.
bool CSchedCellPtr::RemoveCellsWhere(const RemovalCriteria& criteria)
{
    return RemoveWhere([&criteria](const CSchedCell& cell) {
        if (cell.m_activity.IsSet()) {
            // The date is looked up only if one of the two criteria needs it. If neither is set,
            // dated is false and is not used.
            const bool dated = (criteria.undatedActivity || criteria.datedActivity) && cell.HasDatedActivity();
            if ((criteria.deletedActivity && cell.m_activity.IsDeleted()) || (criteria.undatedActivity && !dated)
                || (criteria.datedActivity && dated))
                return true;
        }
        return (criteria.inCurrentDepartment && cell.IsInDepartment(CString()))
            || (!criteria.department.IsEmpty() && !cell.HasDepartment(criteria.department));
    });
}

bool CSchedCellPtr::RemoveDeletedActivityCells()
{
    RemovalCriteria criteria;
    criteria.deletedActivity = true;
    return RemoveCellsWhere(criteria);
}

bool CSchedCellPtr::RemoveDepartmentCells()
{
    RemovalCriteria criteria;
    criteria.inCurrentDepartment = true;
    return RemoveCellsWhere(criteria);
}

// An empty chain gives false here, unlike AllTimesValid and AllSameTime, which are true without
// cells.
bool CSchedCellPtr::AllInDepartment() const
{
    for (const CSchedCell* cell = GetFirst(); cell != nullptr; cell = cell->m_next) {
        if (!cell->IsInDepartment(CString()))
            return false;
    }
    return !IsEmpty();
}

bool CSchedCellPtr::AnyInDepartment() const
{
    for (const CSchedCell* cell = GetFirst(); cell != nullptr; cell = cell->m_next) {
        if (cell->IsInDepartment(CString()))
            return true;
    }
    return false;
}

// The method is const because the pointer stays the same, but the cells do change, and for each
// object sharing the chain. This applies to the other const setters as well.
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

// One common bit is enough: with mask 3, a cell whose flags are 1 counts. HasAnyFlag and
// HasAllFlags build on this count.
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

bool CSchedCellPtr::HasAllFlags(BYTE mask) const
{
    // Display copies are included in the total because CountFlagged counts them too; otherwise the
    // two numbers could not be compared.
    return !IsEmpty() && CountFlagged(mask) == GetCount(true);
}

// Time object and start are chosen separately and may come from different cells. If the passing
// cells start at 5 and 2, the start is 2, whichever object is chosen. When no cell passes, the
// result is a default time.
CSchedTime CSchedCellPtr::GetStart(const CDataObj& filter) const
{
    CSchedTime start;
    bool found = false;
    for (const CSchedCell* cell = GetFirst(); cell != nullptr; cell = cell->m_next) {
        if (!PassesTimeFilter(*cell, filter))
            continue;
        if (!found || cell->m_time.m_obj.Compare(start.m_obj))
            start.m_obj = cell->m_time.m_obj;
        if (!found || cell->m_time.m_start < start.m_start)
            start.m_start = cell->m_time.m_start;
        found = true;
    }
    return start;
}

CSchedTime CSchedCellPtr::GetEnd(const CDataObj& filter) const
{
    CSchedTime end;
    bool found = false;
    for (const CSchedCell* cell = GetFirst(); cell != nullptr; cell = cell->m_next) {
        if (!PassesTimeFilter(*cell, filter))
            continue;
        if (!found || end.m_obj.Compare(cell->m_time.m_obj))
            end.m_obj = cell->m_time.m_obj;
        if (!found || cell->m_time.m_end > end.m_end)
            end.m_end = cell->m_time.m_end;
        found = true;
    }
    return end;
}

// Object and start come from GetStart and only the end from GetEnd, so the range can span gaps
// between the cells.
CSchedTime CSchedCellPtr::GetTimeRange(const CDataObj& filter) const
{
    CSchedTime range = GetStart(filter);
    range.m_end = GetEnd(filter).m_end;
    return range;
}

// Only the starts are compared, not the time objects. On a tie the cell nearer the head wins, and
// an empty chain gives null; GetLatestEndCell follows the same rules for the ends.
CSchedCell* CSchedCellPtr::GetEarliestStartCell() const
{
    CSchedCell* earliest = GetFirst();
    for (CSchedCell* cell = earliest; cell != nullptr; cell = cell->m_next) {
        if (cell->m_time.m_start < earliest->m_time.m_start)
            earliest = cell;
    }
    return earliest;
}

CSchedCell* CSchedCellPtr::GetLatestEndCell() const
{
    CSchedCell* latest = GetFirst();
    for (CSchedCell* cell = latest; cell != nullptr; cell = cell->m_next) {
        if (cell->m_time.m_end > latest->m_time.m_end)
            latest = cell;
    }
    return latest;
}

CSchedTimes CSchedCellPtr::GetTimes() const
{
    CSchedTimes times;
    for (const CSchedCell* cell = GetFirst(); cell != nullptr; cell = cell->m_next)
        times.AddUnique(cell->m_time);
    return times;
}

bool CSchedCellPtr::AllTimesValid() const
{
    for (const CSchedCell* cell = GetFirst(); cell != nullptr; cell = cell->m_next) {
        if (!cell->m_time.IsValid())
            return false;
    }
    return true;
}

bool CSchedCellPtr::AllSameTime() const
{
    for (const CSchedCell* cell = GetFirst(); cell != nullptr; cell = cell->m_next) {
        if (!(cell->m_time == GetFirst()->m_time))
            return false;
    }
    return true;
}

CSchedFilter CSchedCellPtr::GetFilter() const
{
    CSchedFilter filter;
    for (const CSchedCell* cell = GetFirst(); cell != nullptr; cell = cell->m_next) {
        filter.AddTime(cell->m_time);
        filter.m_times.AddUnique(cell->m_time);
    }
    return filter;
}

// Unites the objects of the cells without duplicates, in the order in which they are first met.
CDataObjs CSchedCellPtr::GetObjects(int kind) const
{
    CDataObjs objects;
    for (const CSchedCell* cell = GetFirst(); cell != nullptr; cell = cell->m_next) {
        const CDataObjs own = cell->GetObjects(kind);
        for (int i = 0; i < own.GetCount(); ++i) {
            if (objects.Find(*own.GetPtrAt(i)) < 0)
                objects.Add(*own.GetPtrAt(i));
        }
    }
    return objects;
}

bool CSchedCellPtr::ContainsActivity(const CDataObj& activity) const
{
    for (const CSchedCell* cell = GetFirst(); cell != nullptr; cell = cell->m_next) {
        if (cell->m_activity.IsSame(activity))
            return true;
    }
    return false;
}

bool CSchedCellPtr::ContainsActivityParent(const CDataObj& parent) const
{
    for (const CSchedCell* cell = GetFirst(); cell != nullptr; cell = cell->m_next) {
        if (cell->m_activity.IsSet() && cell->m_activity.GetParent().IsSame(parent))
            return true;
    }
    return false;
}

// The kind decides where to look: an activity is compared with the cells' activities, a set with
// the parents of those activities. For other kinds an ancestor counts too, so asking for a parent
// object finds a cell that holds only its child.
bool CSchedCellPtr::ContainsObject(const CDataObj& ref) const
{
    const int kind = ref.GetKind();
    if (kind == -1)
        return false;
    if (kind == kKindActivity)
        return ContainsActivity(ref);
    if (kind == kKindSet)
        return ContainsActivityParent(ref);
    for (const CSchedCell* cell = GetFirst(); cell != nullptr; cell = cell->m_next) {
        const CDataObjs objects = cell->GetObjects(kind);
        if (objects.Find(ref) >= 0 || objects.CollectAncestors().Find(ref) >= 0)
            return true;
    }
    return false;
}

bool CSchedCellPtr::HasCellWithoutObjects(int kind) const
{
    for (const CSchedCell* cell = GetFirst(); cell != nullptr; cell = cell->m_next) {
        if (cell->HasNoObjects(kind))
            return true;
    }
    return false;
}

bool CSchedCellPtr::HasMissingChoice(int kind) const
{
    for (const CSchedCell* cell = GetFirst(); cell != nullptr; cell = cell->m_next) {
        if (cell->IsChoiceMissing(kind))
            return true;
    }
    return false;
}

// -1 stands for no activity in the chain and at the same time tells the loop that nothing has been
// found yet.
int CSchedCellPtr::GetMinActivityOrder() const
{
    int order = -1;
    for (const CSchedCell* cell = GetFirst(); cell != nullptr; cell = cell->m_next) {
        if (const CObjActivity* activity = cell->GetActivity()) {
            if (order == -1 || activity->m_order < order)
                order = activity->m_order;
        }
    }
    return order;
}

bool CSchedCellPtr::HasDatedActivity() const
{
    for (const CSchedCell* cell = GetFirst(); cell != nullptr; cell = cell->m_next) {
        if (cell->HasDatedActivity())
            return true;
    }
    return false;
}

// The first state other than 0 in chain order is returned, so later cells are not asked. Cells
// without an activity count as 0.
int CSchedCellPtr::GetObjectRefState(const CDataObj& ref) const
{
    for (const CSchedCell* cell = GetFirst(); cell != nullptr; cell = cell->m_next) {
        const CObjActivity* activity = cell->GetActivity();
        if (const int state = activity != nullptr ? activity->CanUse(ref) : 0; state != 0)
            return state;
    }
    return 0;
}

bool CSchedCellPtr::HasChanges() const
{
    for (const CSchedCell* cell = GetFirst(); cell != nullptr; cell = cell->m_next) {
        if (cell->GetChangeMarks() != 0)
            return true;
    }
    return false;
}

bool CSchedCellPtr::HasText() const
{
    for (const CSchedCell* cell = GetFirst(); cell != nullptr; cell = cell->m_next) {
        if (!cell->GetText().IsEmpty())
            return true;
    }
    return false;
}

CString CSchedCellPtr::GetTexts() const
{
    CDataObjStrs notes;
    for (const CSchedCell* cell = GetFirst(); cell != nullptr; cell = cell->m_next) {
        if (!cell->GetText().IsEmpty())
            notes.Add(cell->GetText());
    }
    return notes.Format(g_DefaultTextFormat);
}

// A property that several cells have appears once: the first cell sets it and later ones are
// united into that entry. Cells without an extension contribute nothing.
CObjProperties CSchedCellPtr::GetProperties() const
{
    CObjProperties united;
    for (const CSchedCell* cell = GetFirst(); cell != nullptr; cell = cell->m_next) {
        const CSchedCellEx* ex = cell->GetExtension();
        for (int i = 0; ex != nullptr && i < ex->m_userProperties.GetCount(); ++i) {
            const CObjProperty& value = *ex->m_userProperties.GetPtrAt(i);
            if (CObjProperty* entry = united.Lookup(value))
                entry->Unite(value);
            else
                united.Set(value);
        }
    }
    return united;
}

bool CSchedCellPtr::HasParentSetType(int setType) const
{
    for (const CSchedCell* cell = GetFirst(); cell != nullptr; cell = cell->m_next) {
        const auto* set = dynamic_cast<const CObjSet*>(cell->GetActivitySet());
        // The cast gives null both for a cell without a set and for an object of another type, so
        // this one test covers both.
        if (set != nullptr && set->m_setType == setType)
            return true;
    }
    return false;
}

// Each part is applied on its own, and an unset part leaves that of the cell alone. A time with
// only m_start set to 4 turns 2 to 6 into 4 to 6.
void CSchedCellPtr::SetTime(const CSchedTime& time) const
{
    for (CSchedCell* cell = GetFirst(); cell != nullptr; cell = cell->m_next) {
        if (time.m_obj.IsSet())
            cell->m_time.m_obj = time.m_obj;
        if (time.m_start != CSchedTime::kUnset)
            cell->m_time.m_start = time.m_start;
        if (time.m_end != CSchedTime::kUnset)
            cell->m_time.m_end = time.m_end;
    }
}

void CSchedCellPtr::SetActivity(const CDataObj& activity) const
{
    for (CSchedCell* cell = GetFirst(); cell != nullptr; cell = cell->m_next)
        cell->m_activity = activity;
}

void CSchedCellPtr::SetBlockedFor(const CDataObj& ref) const
{
    // One call on the first cell is enough, as it works on the chain; the test is for the empty
    // chain.
    if (CSchedCell* first = GetFirst())
        first->SetChainBlockedFor(ref);
}

void CSchedCellPtr::SetSource(const CDataObj& source) const
{
    for (CSchedCell* cell = GetFirst(); cell != nullptr; cell = cell->m_next)
        cell->SetSource(source);
}

void CSchedCellPtr::AppendText(const CString& text) const
{
    for (CSchedCell* cell = GetFirst(); cell != nullptr; cell = cell->m_next)
        cell->SetText(cell->GetText() + text);
}

void CSchedCellPtr::SetChoices(int kind, const CDataObjs& list) const
{
    for (CSchedCell* cell = GetFirst(); cell != nullptr; cell = cell->m_next)
        cell->SetChoices(kind, list);
}

void CSchedCellPtr::ReplaceChoices(int kind, const CDataObjs& oldList, const CDataObjs& newList) const
{
    for (CSchedCell* cell = GetFirst(); cell != nullptr; cell = cell->m_next)
        cell->ReplaceChoices(kind, oldList, newList);
}

void CSchedCellPtr::DropChoices(int kind, bool keep, const CDataObjs* except) const
{
    for (CSchedCell* cell = GetFirst(); cell != nullptr; cell = cell->m_next)
        cell->DropChoices(kind, keep, except);
}

void CSchedCellPtr::IntersectChoices(int kind, const CDataObjs& list) const
{
    for (CSchedCell* cell = GetFirst(); cell != nullptr; cell = cell->m_next)
        cell->IntersectChoices(kind, list);
}

void CSchedCellPtr::ClearRemovedObjects() const
{
    for (CSchedCell* cell = GetFirst(); cell != nullptr; cell = cell->m_next)
        cell->ClearRemovedObjects();
}

void CSchedCellPtr::ResetJoinedCounters() const
{
    for (CSchedCell* cell = GetFirst(); cell != nullptr; cell = cell->m_next) {
        cell->SetJoinedDays(0);
        cell->SetJoinedPeriods(0);
    }
}

// Pairs each planned cell of other with at most one cell of this chain and marks the differences
// on the latter. Pairing follows the order of other, so an earlier planned cell can take a partner
// that a later one would also fit. With addUnmatched, planned cells left without a partner are
// added here as copies.
void CSchedCellPtr::MarkChanges(int kind, const CSchedCellPtr& other, bool addUnmatched)
{
    // FindPartner skips flagged cells, so flags left from earlier work would hide possible
    // partners. They are cleared again at the end, also on the cells just added.
    ClearFlags(CSchedCell::kHandled);
    other.ClearFlags(CSchedCell::kHandled);
    for (CSchedCell* planned = other.GetFirst(); planned != nullptr; planned = planned->m_next) {
        if (CSchedCell* changed = FindPartner(GetFirst(), *planned, kind))
            MarkPair(*changed, *planned);
    }
    if (addUnmatched) {
        for (const CSchedCell* planned = other.GetFirst(); planned != nullptr; planned = planned->m_next) {
            if ((planned->m_flags & CSchedCell::kHandled) == 0)
                AddCell(*planned);
        }
    }
    ClearFlags(CSchedCell::kHandled);
    other.ClearFlags(CSchedCell::kHandled);
}

// Looks up a planned counterpart for each cell and marks what differs, without flagging pairs:
// several cells may find the same planned cell. Unlike MarkChanges it records no removed objects
// and adds no cells.
void CSchedCellPtr::MarkChangesAgainst(const CSchedCellPtr& other)
{
    // The lookup is deliberately loose about texts and similar details. A cell that differs only
    // in its note still finds its counterpart, and MarkChangedValues then marks just the note.
    constexpr int kAgainstPlanned = CSchedCell::kByObjects | CSchedCell::kByContainedObjects | CSchedCell::kCovering
        | CSchedCell::kIgnoreFixated | CSchedCell::kIgnoreTexts | CSchedCell::kIgnoreOnline;
    for (CSchedCell* cell = GetFirst(); cell != nullptr; cell = cell->m_next) {
        // Cells that already carry marks or removed objects keep them as they are, so marks set by
        // MarkChanges are not added to here.
        if (cell->m_activity.IsNull() || cell->IsDisplayCopy() || cell->HasRemovedObjects() || cell->GetChangeMarks() != 0)
            continue;
        const CSchedCell* planned = other.FindMatch(*cell, kAgainstPlanned);
        for (int kind = 0; kind <= kKindLastResource; ++kind) {
            // Without a counterpart each kind is marked, even one for which the cell has no
            // objects. With one, a missing object and an additional object both lead to the mark.
            if (planned == nullptr || !cell->GetObjects(kind).HasSameElements(planned->GetObjects(kind)))
                cell->SetChangeMark(kind);
        }
        if (planned != nullptr) {
            MarkChangedValues(*cell, *planned);
            continue;
        }
        // No planned cell was found, so there are no values to compare and the cell counts as
        // changed in all four.
        for (const int mark : {CSchedCellEx::kChangedNote, CSchedCellEx::kChangedType, CSchedCellEx::kChangedLink,
                               CSchedCellEx::kChangedUserProperties})
            cell->SetChangeMark(mark);
    }
}
