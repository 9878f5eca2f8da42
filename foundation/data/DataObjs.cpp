/*
 * Holds references to objects, each with a quantity and flag bits, and merges, filters, compares,
 * parses and prints such lists. Adding through Add, AddArray or AddMax folds a repeated object
 * into its element, while AddUnchecked skips that search and is used where the object is known to
 * be new or where repeats are wanted. Filters pass a predicate to RemoveWhere, SelectWhere or
 * CountWhere at the end, and the Collect methods gather related objects from the model into a new
 * list. The list's own tag records how its elements were separated, which also serves as its match
 * rule (any, only, all); Parse sets it, Format turns it back into separators and markers, and
 * several selections reset it.
 */
#include "foundation/data/DataObjs.h"

#include "foundation/data/CtrlTreeChoices.h"
#include "foundation/data/DataObjModel.h"
#include "foundation/data/DataObjServices.h"
#include "foundation/data/DataObjStrs.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "foundation/text/DataPhraseServices.h"
#include "foundation/text/UtilString.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

// CountPhysical leaves out rooms whose location type has this value.
constexpr int kLocationVirtual = 1;
constexpr int kValueTypeReference = 29;
// Format pools the lists of all elements under a property of this type and prints the pooled list
// once, after its loop.
constexpr int kValueTypeList = 39;
// Format adds up properties of this type over the elements and prints the sum alone, not a value
// per element.
constexpr int kValueTypeInt = 117;
constexpr int kFirstTextProperty = 230;
constexpr int kLastTextProperty = 64000;

constexpr UINT kPhraseAll = 5221;
constexpr UINT kPhraseAny = 5356;
constexpr UINT kPhraseOnly = 5565;
// The text of this phrase carries the digit 5 where Format puts the number of elements left out.
constexpr UINT kPhraseAndMore = 6504;

// Quantities are stored as short, so a sum beyond its range stops at the limit instead of wrapping
// to a negative: 40000 becomes 32767.
short ClampQuantity(int qty)
{
    return static_cast<short>(std::clamp(qty, SHRT_MIN, SHRT_MAX));
}

// With bits of 0 this holds for any flags, so a caller that wants "no flags" from 0 must test for
// that itself, as SelectFlags does.
bool HasAllBits(short flags, short bits)
{
    return (flags & bits) == bits;
}

bool IsTextProperty(int propId)
{
    return propId >= kFirstTextProperty && propId <= kLastTextProperty;
}

// The separator that joins the elements of the stored form (and that marks a one-element list). A tag
// without a separator of its own joins with ",", so that its elements never run together.
const wchar_t* CompactSeparator(WORD tag)
{
    switch (tag & ~CDataObjs::kTagCut) {
    case CDataObjs::kTagAny:
        return L";";
    case CDataObjs::kTagOnly:
        return L"*";
    case CDataObjs::kTagAll:
        return L"@";
    case 0x0100:
        return L")";
    case 0x0200:
        return L"]";
    case 0x0400:
        return L"}";
    case 0x0800:
        return L"(";
    case 0x1000:
        return L"[";
    case 0x2000:
        return L"{";
    default:
        return L",";
    }
}

// For reading, only the "any" rule shows a semicolon; the tags for "only", "all" and the brackets
// look like a plain comma list, so this form can't be parsed back to the same tag.
const wchar_t* DisplaySeparator(WORD tag)
{
    return (tag & ~CDataObjs::kTagCut) == CDataObjs::kTagAny ? L"; " : L", ";
}

}  // namespace

// A null reference gives an empty list, because Add ignores it.
CDataObjs::CDataObjs(const CDataObj& ref)
{
    Reserve(1);
    Add(ref);
}

CDataObjs& CDataObjs::operator=(const CDataArrMap<CDataObj>& other)
{
    Copy(other);
    return *this;
}

// Identity is the object pointer alone. Quantity and flags don't take part, so a reference with
// another quantity still finds its element.
bool CDataObjs::IsSameElement(const CDataObj& element, const CDataObj& value) const
{
    return element.m_pObj == value.m_pObj;
}

void CDataObjs::Add(const CDataObj& ref)
{
    if (ref.IsNull())
        return;
    CDataObj* element = FindObj(ref.m_pObj);
    if (element == nullptr)
        AddUnchecked(ref);
    else
        Merge(*element, ref);
}

// Adding a list to itself changes nothing. The early return also keeps the range from viewing the
// storage that this list is about to grow.
void CDataObjs::AddArray(const CDataArrMap<CDataObj>& other)
{
    if (&other == this)
        return;
    const std::span<const CDataObj> ranges[] = {other.GetElements()};
    AddRanges(ranges);
}

void CDataObjs::AddRanges(std::span<const std::span<const CDataObj>> ranges)
{
    // Scanning costs a comparison per element for each object added, the index a few dozen
    // instructions per element once: it pays only when both the list and what it gains are long.
    constexpr int kIndexedAdded = 16;
    constexpr int kIndexedTotal = 48;
    int added = 0;
    for (const std::span<const CDataObj> range : ranges)
        added += static_cast<int>(range.size());
    Reserve(added);
    // Both limits must be reached for the index: a list of 40 gaining 10 is scanned, as 10 is
    // below 16, while a list of 40 gaining 20 is indexed, as 20 and 60 reach both.
    if (added < kIndexedAdded || GetCount() + added < kIndexedTotal) {
        for (const std::span<const CDataObj> range : ranges) {
            for (const CDataObj& ref : range)
                Add(ref);
        }
        return;
    }
    // The position of each object's first element, as Lookup finds it, in a flat open-addressed table
    // at most half full: one block of memory however many objects come.
    struct Slot {
        const CObj* obj = nullptr;
        int position = -1;
    };
    // The size stays a power of two so that size - 1 works as a mask. For 60 elements in all, 128
    // covers the 120 needed; for 100 it doubles to 256. Since free slots remain, every probe below
    // ends.
    std::size_t size = 128;
    while (size < 2 * static_cast<std::size_t>(GetCount() + added))
        size *= 2;
    std::vector<Slot> table(size);
    const auto slotOf = [&table, mask = size - 1](const CObj* obj) -> Slot& {
        // The low pointer bits vary little between aligned objects, so they are shifted out before
        // multiplying, and the index comes from higher bits of the product. A slot taken by
        // another object sends the probe to the next one, wrapping at the end.
        std::size_t at = (reinterpret_cast<std::uintptr_t>(obj) >> 4) * 0x9E3779B97F4A7C15ULL >> 20 & mask;
        while (table[at].position >= 0 && table[at].obj != obj)
            at = (at + 1) & mask;
        return table[at];
    };
    // The list may already hold an object twice through AddUnchecked. Only the first position is
    // recorded, so later merges go to the same element that Add would pick.
    for (int i = 0; i < GetCount(); ++i) {
        Slot& slot = slotOf(GetPtrAt(i)->m_pObj);
        if (slot.position < 0)
            slot = {GetPtrAt(i)->m_pObj, i};
    }
    for (const std::span<const CDataObj> range : ranges) {
        for (const CDataObj& ref : range) {
            if (ref.IsNull())
                continue;
            Slot& slot = slotOf(ref.m_pObj);
            if (slot.position < 0) {
                // The position is taken before the append, when the count equals the index the new
                // element will get. Positions are stored rather than pointers, and they stay valid
                // because nothing is removed or reordered in this loop.
                slot = {ref.m_pObj, GetCount()};
                AddUnchecked(ref);
            } else {
                Merge(*GetPtrAt(slot.position), ref);
            }
        }
    }
}

CDataObj* CDataObjs::FindObj(const CObj* obj)
{
    CDataObj* const first = GetPtrAt(0);
    CDataObj* const last = first + GetCount();
    CDataObj* const found = std::find_if(first, last, [obj](const CDataObj& element) { return element.m_pObj == obj; });
    return found != last ? found : nullptr;
}

// A quantity of 0 means "one, not stated". Two unstated references stay at 0, so adding an object
// again doesn't count it up; once either side has a positive quantity they add, so 0 merged with 3
// gives 1 + 3 = 4. Flags are united in both cases.
void CDataObjs::Merge(CDataObj& element, const CDataObj& ref)
{
    if (element.m_qty > 0 || ref.m_qty > 0) {
        const int present = element.m_qty == 0 ? 1 : element.m_qty;
        element.m_qty = ClampQuantity(present + ref.GetQuantityOrOne());
    }
    element.m_flags |= ref.m_flags;
}

void CDataObjs::RemoveArray(const CDataArrMap<CDataObj>& other)
{
    if (&other == this)
        return;
    // With several elements to remove, they are only marked and the list is closed up once at the
    // end, instead of shifting the tail for each removal.
    const bool mark = other.GetCount() > 1;
    bool marked = false;
    for (int i = 0; i < other.GetCount(); ++i)
        marked = RemoveCounted(*other.GetPtrAt(i), mark) || marked;
    if (mark && marked)
        Compact();
}

void CDataObjs::Remove(const CDataObj& ref)
{
    RemoveCounted(ref, false);
}

// Takes the quantity of ref off its element and removes the element when nothing is left: 5 less 2
// stays as 3, 3 less 3 goes. Returns true only when the element was removed or marked, which tells
// RemoveArray that Compact is due; a mere reduction returns false.
bool CDataObjs::RemoveCounted(const CDataObj& ref, bool mark)
{
    const int index = Find(ref);
    if (ref.IsNull() || index < 0)
        return false;
    CDataObj& element = *GetPtrAt(index);
    // When neither side states a quantity, the element goes at once. Otherwise an unstated one
    // counts as 1, so 0 less a stated 1 also leaves nothing.
    if (element.m_qty != 0 || ref.m_qty != 0) {
        const int left = (element.m_qty == 0 ? 1 : element.m_qty) - ref.GetQuantityOrOne();
        if (left > 0) {
            element.m_qty = static_cast<short>(left);
            return false;
        }
    }
    RemoveAt(index, mark);
    return true;
}

void CDataObjs::AddArrayMax(const CDataObjs& other)
{
    Reserve(other.GetCount());
    for (int i = 0; i < other.GetCount(); ++i)
        AddMax(*other.GetPtrAt(i));
}

// Unlike Add, a repeated object keeps the larger of the two quantities and not their sum: 2 and 5
// give 5. The flags are still united.
void CDataObjs::AddMax(const CDataObj& ref)
{
    if (ref.IsNull())
        return;
    CDataObj* element = Lookup(ref);
    if (element == nullptr) {
        AddUnchecked(ref);
        return;
    }
    element->m_qty = std::max(element->m_qty, ref.m_qty);
    element->m_flags |= ref.m_flags;
}

// Gives the stored quantity, so 0 means either that the object is absent or that its quantity
// isn't stated; use Lookup or Find to tell the two apart.
int CDataObjs::GetQuantityOf(const CDataObj& ref) const
{
    const CDataObj* element = Lookup(ref);
    return element != nullptr ? element->m_qty : 0;
}

void CDataObjs::SetQuantityOf(const CDataObj& ref, bool removeWhenZero)
{
    if (ref.m_qty == 0 && removeWhenZero) {
        RemoveAt(Find(ref), false);
        return;
    }
    // A present element has its quantity overwritten, not added to, and keeps its own flags. A
    // missing one is added with all that ref carries.
    CDataObj* element = Lookup(ref);
    if (element != nullptr)
        element->m_qty = ref.m_qty;
    else
        Add(ref);
}

// Elements with no stated quantity count as one each, so a list of plain references totals its
// number of elements.
int CDataObjs::TotalQuantity() const
{
    int total = 0;
    for (int i = 0; i < GetCount(); ++i)
        total += GetPtrAt(i)->GetQuantityOrOne();
    return total;
}

void CDataObjs::SetAllQuantities(short qty)
{
    for (int i = 0; i < GetCount(); ++i)
        GetPtrAt(i)->m_qty = qty;
}

// For a present object the flags are added to those it has and its quantity stays. For a new one
// they replace the flags that ref came with, while its quantity is kept.
void CDataObjs::AddWithFlags(const CDataObj& ref, short flags)
{
    CDataObj* element = Lookup(ref);
    if (element != nullptr) {
        element->m_flags |= flags;
        return;
    }
    CDataObj added = ref;
    added.m_flags = flags;
    Add(added);
}

void CDataObjs::AddArrayWithFlags(const CDataObjs& other, short flags)
{
    for (int i = 0; i < other.GetCount(); ++i)
        AddWithFlags(*other.GetPtrAt(i), flags);
}

// Clears the bits in each element, and with drop removes those that lost their last flag by it.
// Clearing 0x1 turns 0x3 into 0x2, which stays, and 0x1 into 0, which goes; an element that had
// none of the bits stays even with flags of 0. The predicate changes the element, so it relies on
// RemoveWhere calling it once for each.
void CDataObjs::ClearFlag(short bits, bool drop)
{
    RemoveWhere([bits, drop](CDataObj& element) {
        const bool had = (element.m_flags & bits) != 0;
        element.m_flags &= ~bits;
        return drop && had && element.m_flags == 0;
    });
}

// One of the bits is enough to stay, whereas SelectFlags asks for all of them. Bits of 0 empty the
// list.
void CDataObjs::KeepFlags(short bits)
{
    RemoveWhere([bits](const CDataObj& element) { return (element.m_flags & bits) == 0; });
}

bool CDataObjs::HasAnyFlags() const
{
    return CountWhere([](const CDataObj& element) { return element.m_flags != 0; }) > 0;
}

// An element must carry all the bits. Bits of 0 select the elements without flags, not everything.
CDataObjs CDataObjs::SelectFlags(short bits) const
{
    return SelectWhere([bits](const CDataObj& element) {
        return bits == 0 ? element.m_flags == 0 : HasAllBits(element.m_flags, bits);
    });
}

CDataObjs CDataObjs::SelectWithoutFlags(short bits) const
{
    return SelectWhere([bits](const CDataObj& element) { return (element.m_flags & bits) == 0; });
}

int CDataObjs::CountFlags(short bits) const
{
    return SelectFlags(bits).GetCount();
}

int CDataObjs::CountWithoutFlags(short bits) const
{
    return CountWhere([bits](const CDataObj& element) { return (element.m_flags & bits) == 0; });
}

const CDataObj* CDataObjs::FindFlagsPtr(short bits) const
{
    return GetPtrAt(FindFlags(bits));
}

// Bits of 0 match the first element here, whatever its flags, unlike in SelectFlags.
int CDataObjs::FindFlags(short bits) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (HasAllBits(GetPtrAt(i)->m_flags, bits))
            return i;
    }
    return -1;
}

CDataObjs CDataObjs::SelectKind(int kind, bool withDeleted) const
{
    return SelectWhere([kind, withDeleted](const CDataObj& element) {
        return element.GetKind() == kind && (withDeleted || !element.IsDeleted());
    });
}

// The result is a copy, so changing its quantity or flags leaves the list alone; it is a
// default-constructed reference when nothing fits.
CDataObj CDataObjs::FirstOfKind(int kind, bool withDeleted) const
{
    for (int i = 0; i < GetCount(); ++i) {
        const CDataObj& element = *GetPtrAt(i);
        if (element.GetKind() == kind && (withDeleted || !element.IsDeleted()))
            return element;
    }
    return CDataObj();
}

int CDataObjs::CountKind(int kind) const
{
    return CountWhere([kind](const CDataObj& element) { return element.GetKind() == kind && !element.IsDeleted(); });
}

// Deleted objects of the kind stay, as SelectKind is asked for live ones only. Each selected
// element carries its own full quantity, so the subtraction in RemoveArray leaves zero and removes
// it whole. The elements of the new list are not checked for their kind.
void CDataObjs::ReplaceKind(int kind, const CDataObjs& list)
{
    RemoveArray(SelectKind(kind, false));
    AddArray(list);
}

void CDataObjs::RemoveKind(int kind)
{
    ReplaceKind(kind, CDataObjs());
}

void CDataObjs::CollectKinds(CDataArrMap<int>& kinds) const
{
    for (int i = 0; i < GetCount(); ++i)
        kinds.Add(GetPtrAt(i)->GetKind());
}

// Narrows this list in place, where SelectKind returns a new one. An empty set of kinds removes
// everything.
void CDataObjs::SelectKinds(const CDataArrMap<int>& kinds)
{
    RemoveWhere([&kinds](const CDataObj& element) { return kinds.Find(element.GetKind()) < 0; });
}

bool CDataObjs::HasDeleted() const
{
    return CountWhere([](const CDataObj& element) { return element.IsDeleted(); }) > 0;
}

bool CDataObjs::HasLiveObj() const
{
    return CountLive() > 0;
}

int CDataObjs::CountLive() const
{
    return CountWhere([](const CDataObj& element) { return !element.IsDeleted(); });
}

bool CDataObjs::RemoveDeleted()
{
    return RemoveWhere([](const CDataObj& element) { return element.IsDeleted(); });
}

CDataObj CDataObjs::FirstLive() const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (!GetPtrAt(i)->IsDeleted())
            return *GetPtrAt(i);
    }
    return CDataObj();
}

CDataObjs CDataObjs::SelectLive() const
{
    CDataObjs live = SelectWhere([](const CDataObj& element) { return !element.IsDeleted(); });
    // SelectWhere copied the tag of this list; setting it anew drops the match rule and the cut
    // mark from the result.
    live.SetFlags(kTagComma);
    return live;
}

// Leaves out students who are online and rooms that are virtual; objects of other kinds count
// unconditionally. Deleted objects are not filtered here.
int CDataObjs::CountPhysical() const
{
    const CDataObjServices& services = GetDataObjServices();
    return CountWhere([&services](const CDataObj& element) {
        const int kind = element.GetKind();
        if (kind == kKindStudent)
            return services.GetIntValue(*element.m_pObj, kPropStudentOnline) == 0;
        if (kind == kKindRoom)
            return services.GetIntValue(*element.m_pObj, kPropLocationType) != kLocationVirtual;
        return true;
    });
}

// An empty list answers false, as do AllOutsideDepartment and AllCheckOutsideDepartment, though a
// bare comparison of counts would make it true.
bool CDataObjs::AllLarge() const
{
    const CDataObjModel& model = GetDataObjModel();
    return !IsEmpty() && CountWhere([&model](const CDataObj& element) { return model.IsLarge(*element.m_pObj); }) == GetCount();
}

CDataObjs CDataObjs::SelectInDepartment(const CString& department) const
{
    const CDataObjModel& model = GetDataObjModel();
    CDataObjs selected = SelectWhere([&model, &department](const CDataObj& element) {
        return model.GetDepartments(*element.m_pObj).Find(CDataObjStr(department)) >= 0;
    });
    selected.SetFlags(kTagComma);
    return selected;
}

bool CDataObjs::AnyOutsideDepartment(const CString& department) const
{
    return CountWhere([&department](const CDataObj& element) { return element.IsOutsideDepartment(department); }) > 0;
}

bool CDataObjs::AllOutsideDepartment(const CString& department) const
{
    return !IsEmpty()
        && CountWhere([&department](const CDataObj& element) { return element.IsOutsideDepartment(department); }) == GetCount();
}

bool CDataObjs::AllCheckOutsideDepartment(const CString& department) const
{
    return !IsEmpty()
        && CountWhere([&department](const CDataObj& element) { return element.CheckOutsideDepartment(department); }) == GetCount();
}

bool CDataObjs::RemoveOutsideDepartment(const CString& department)
{
    return RemoveWhere([&department](const CDataObj& element) { return element.IsOutsideDepartment(department); });
}

CDataObjStrs CDataObjs::CollectDepartments() const
{
    const CDataObjModel& model = GetDataObjModel();
    CDataObjStrs departments;
    for (int i = 0; i < GetCount(); ++i)
        departments.AddArray(model.GetDepartments(*GetPtrAt(i)->m_pObj));
    return departments;
}

// With countShared the quantity of each parent becomes the number of elements that have it: every
// parent enters with 1 and Merge adds them up, so a parent of three elements ends with 3. The
// level is a copy because the list behind GetParents must not be changed.
CDataObjs CDataObjs::CollectParents(bool countShared) const
{
    CDataObjs parents;
    parents.SetFlags(GetFlags());
    for (int i = 0; i < GetCount(); ++i) {
        CDataObjs level = *GetPtrAt(i)->GetParents();
        if (countShared)
            level.SetAllQuantities(1);
        parents.AddArray(level);
    }
    return parents;
}

// Lists of none or one count as having the same parents. The first element is compared with itself
// too, so full agreement equals the whole count.
bool CDataObjs::AllSameParents() const
{
    if (GetCount() < 2)
        return true;
    const CDataObjs& first = *GetPtrAt(0)->GetParents();
    return CountWhere([&first](const CDataObj& element) { return *element.GetParents() == first; }) == GetCount();
}

CDataObjs CDataObjs::CollectChildren() const
{
    CDataObjs children;
    children.SetFlags(GetFlags());
    for (int i = 0; i < GetCount(); ++i)
        children.AddArray(*GetPtrAt(i)->GetChildren());
    return children;
}

// Climbs one level of parents at a time until a level is empty. If A and B are each other's
// parent, starting from A gathers B, then A, then B again without growth; at depth 3 the two
// ancestors found no longer reach the depth and the loop ends.
CDataObjs CDataObjs::CollectAncestors() const
{
    CDataObjs ancestors;
    ancestors.SetFlags(GetFlags());
    CDataObjs level = CollectParents(false);
    // Without a cycle every level lies deeper than the one before, so there are never more levels than
    // distinct ancestors; damaged data with a cycle stops there.
    for (int depth = 0; !level.IsEmpty() && depth <= ancestors.GetCount(); ++depth) {
        ancestors.AddArray(level);
        level = level.CollectParents(false);
    }
    return ancestors;
}

CDataObjs CDataObjs::CollectRoots() const
{
    CDataObjs roots;
    roots.SetFlags(GetFlags());
    for (int i = 0; i < GetCount(); ++i)
        roots.AddArray(GetPtrAt(i)->GetRoots());
    return roots;
}

CDataObjs CDataObjs::CollectDescendants() const
{
    const CDataObjModel& model = GetDataObjModel();
    CDataObjs descendants;
    descendants.SetFlags(GetFlags());
    for (int i = 0; i < GetCount(); ++i)
        descendants.AddArray(*model.GetCachedDescendants(*GetPtrAt(i)->m_pObj));
    return descendants;
}

CDataObjs CDataObjs::CollectMembers(int kind) const
{
    CDataObjs members;
    for (int i = 0; i < GetCount(); ++i)
        members.AddArray(GetPtrAt(i)->GetMembers(kind));
    return members;
}

// An element matches when the other list holds it or has it among the members of its elements. For
// an empty list the answer is false with any and true without it, as zero matches then equal zero
// elements.
bool CDataObjs::MatchObjects(const CDataObjs& other, bool any) const
{
    CDataObjs matching(other);
    matching.AddArray(other.CollectMembers(-1));
    int matched = 0;
    for (int i = 0; i < GetCount(); ++i) {
        if (matching.Find(*GetPtrAt(i)) >= 0)
            ++matched;
    }
    return any ? matched > 0 : matched == GetCount();
}

CDataObjs CDataObjs::CollectMemberGroups() const
{
    CDataObjs groups;
    for (int i = 0; i < GetCount(); ++i)
        groups.AddArray(GetPtrAt(i)->GetMemberGroups());
    return groups;
}

CDataObjs CDataObjs::CollectActivities() const
{
    const CDataObjModel& model = GetDataObjModel();
    CDataObjs activities;
    for (int i = 0; i < GetCount(); ++i)
        activities.AddArray(model.GetActivities(*GetPtrAt(i)->m_pObj));
    return activities;
}

// An object of the other list meets this list by being in it or through its links to elements of
// it. For a list of A and B against X and B, with X linked to A, met becomes A and B, and 2 of 2
// gives true. Without partial, a live object that meets nothing ends the test with false.
bool CDataObjs::CoversObjs(const CDataObjs& other, bool any, bool partial) const
{
    const CDataObjModel& model = GetDataObjModel();
    // Built with the merging adders, so an element met by several objects counts once in the final
    // comparison.
    CDataObjs met;
    for (int i = 0; i < other.GetCount(); ++i) {
        const CDataObj& ref = *other.GetPtrAt(i);
        if (ref.IsDeleted())
            continue;
        if (Find(ref) >= 0) {
            met.Add(ref);
            continue;
        }
        const CDataObjs common = model.GetCachedLinks(*ref.m_pObj)->Intersect(*this);
        if (!common.IsEmpty())
            met.AddArray(common);
        else if (!partial)
            return false;
    }
    return any ? met.HasLiveObj() : CountLive() == met.GetCount();
}

// The method is const because it writes to the objects referred to, not to the list.
void CDataObjs::SetPropertyAll(const CObjProperty& value) const
{
    const CDataObjModel& objects = GetDataObjModel();
    for (int i = 0; i < GetCount(); ++i)
        objects.SetPropertyValue(*GetPtrAt(i)->m_pObj, value);
}

// Empty lists sort after all others. Otherwise the first pair that differs decides, and when one
// list begins with the whole of the other the shorter comes first: A against A, B gives 1 - 2 =
// -1.
int CDataObjs::CompareLists(const CDataObjs& other) const
{
    if (IsEmpty() != other.IsEmpty())
        return IsEmpty() ? 1 : -1;
    const int common = std::min(GetCount(), other.GetCount());
    for (int i = 0; i < common; ++i) {
        const int order = GetPtrAt(i)->ThreeWayCompare(*other.GetPtrAt(i));
        if (order != 0)
            return order;
    }
    return GetCount() - other.GetCount();
}

void CDataObjs::ToPtrList(CList<CObj*, CObj*>& out, bool clear) const
{
    if (clear)
        out.RemoveAll();
    for (int i = 0; i < GetCount(); ++i)
        out.AddTail(GetPtrAt(i)->m_pObj);
}

void CDataObjs::ToList(CList<CDataObj>& out, bool clear) const
{
    if (clear)
        out.RemoveAll();
    for (int i = 0; i < GetCount(); ++i)
        out.AddTail(*GetPtrAt(i));
}

// The choice value is the quantity with an unstated one written as 1; SetFromCountedList turns 1
// back into 0.
void CDataObjs::FillTreeChoices(CCtrlTreeChoices& out, bool clear) const
{
    if (clear)
        out.RemoveAll(true);
    out.SetFlags(GetFlags());
    out.Reserve(GetCount());
    for (int i = 0; i < GetCount(); ++i)
        out.Add(CCtrlTreeChoice(GetPtrAt(i)->m_pObj, GetPtrAt(i)->GetQuantityOrOne()));
}

void CDataObjs::SetFromCountedList(const CCtrlTreeChoices& choices, int kind)
{
    RemoveAll(true);
    SetFlags(choices.GetFlags());
    Reserve(choices.GetCount());
    for (int i = 0; i < choices.GetCount(); ++i) {
        const CCtrlTreeChoice& choice = *choices.GetPtrAt(i);
        // A value of 1 is stored as 0, the unstated quantity, so that ordinary choices merge and
        // print as plain references. Larger values are cut to what a short holds.
        const CDataObj ref(choice.object, ClampQuantity(choice.value == 1 ? 0 : choice.value));
        if (kind == -1 || ref.GetKind() == kind)
            Add(ref);
    }
    Sort(true);
}

// Appends to what the output already holds. With unique a repeated text is added once; without it,
// each element that has a text gives one entry, so the output may hold repeats.
void CDataObjs::FormatEach(CDataObjStrs& out, int propId, bool unique) const
{
    for (int i = 0; i < GetCount(); ++i) {
        const CString text = GetPtrAt(i)->GetTextFor(propId);
        if (text.IsEmpty())
            continue;
        if (unique)
            out.Add(text);
        else
            out.AddUnchecked(text);
    }
}

// Reads the stored form in steps: take off a final "...", split the rest, turn each part into a
// reference, and set the tag last. For "12;15..." the parts are 12 and 15, and the tag is that of
// ";" with the cut mark. References of another kind than asked for are dropped, unless kind is -1.
void CDataObjs::Parse(const wchar_t* text, int length, int kind, int options, const CDataObjReading& reading)
{
    RemoveAll(true);
    SetFlags(0);
    WORD cut = 0;
    // The dots must go before splitting, or they would become part of the last reference. A text
    // of just "..." leaves length 0 and gives an empty list with the cut mark.
    if (length > 2 && std::wstring_view(text + length - 3, 3) == L"...") {
        cut = kTagCut;
        length -= 3;
    }
    const auto addRead = [&](std::wstring_view part) {
        CDataObj ref;
        ref.FromText(part, kind, reading);
        if (kind == -1 || ref.GetKind() == kind)
            Add(ref);
    };
    // A lone "_" is how an empty list keeps its match rule.
    const auto isEmptyRule = [](std::wstring_view part) { return part == L"_"; };
    // The one reference that most stored lists are is read as it stands, not split nor copied.
    if (CDataObjStrs::IsSingleElement(text, length, options)) {
        const std::wstring_view part(text, static_cast<std::size_t>(length));
        if (!isEmptyRule(part)) {
            Reserve(1);
            addRead(part);
        }
        SetFlags(cut | kTagComma);
        return;
    }
    CDataObjStrs parts;
    parts.FromText(text, length, options, 0, false, false);
    // "_*" splits into the single part "_" with the tag of "*", so the list stays empty but gets
    // its rule back below. Beside other parts, "_" is read like any reference.
    if (parts.GetCount() != 1 || !isEmptyRule(ViewOf(parts.GetPtrAt(0)->m_strText))) {
        Reserve(parts.GetCount());
        for (int i = 0; i < parts.GetCount(); ++i)
            addRead(ViewOf(parts.GetPtrAt(i)->m_strText));
    }
    SetFlags(cut | parts.GetFlags());
}

void CDataObjs::FromText(const CString& text, int kind, int options, const CDataObjReading& reading)
{
    Parse(text, text.GetLength(), kind, options, reading);
}

// Uses the stored form, with compact separators and markers, which Parse can split again.
CString CDataObjs::GetText() const
{
    return GetTextFor(kPropId);
}

CString CDataObjs::GetTextFor(int propId) const
{
    return Format(CObjTextFormat().SetPropIds(propId, kPropName));
}

CString CDataObjs::FormatWith(int propId, int maxCount, const wchar_t* separator, int nestedPropId, bool showQuantities,
                              int numberOption) const
{
    return Format(CObjTextFormat()
                      .SetFlags(showQuantities ? CObjTextFormat::kShowQuantities : 0)
                      .SetPropIds(propId, nestedPropId)
                      .SetSeparator(separator)
                      .SetMaxCount(maxCount)
                      .SetNumberOption(numberOption));
}

// Count and student totals are answered first, as single numbers. Other properties take one of
// three ways through the loop: list values are pooled, integers are summed, and the rest are
// printed element by element with separators. What was pooled or summed is appended after the
// loop.
CString CDataObjs::Format(const CObjTextFormat& format) const
{
    const CDataObjServices& services = GetDataObjServices();
    const int propId = format.m_propId;
    CString text;
    if (propId == kPropCount) {
        text.Format(L"%d", GetCount());
        return text;
    }
    if (propId == kPropGroupStudentsTotal) {
        CDataObjs students;
        int manual = 0;
        for (int i = 0; i < GetCount(); ++i) {
            CObj* obj = GetPtrAt(i)->m_pObj;
            if (GetPtrAt(i)->GetKind() != kKindGroup)
                continue;
            // Students are merged across groups, so one in two groups counts once, while the
            // manual numbers are simply added: groups of 20 and 15 sharing 5, with 2 manual, give
            // 30 + 2 = 32.
            students.AddArray(services.GetListValue(*obj, kPropGroupStudents));
            manual += services.GetIntValue(*obj, kPropGroupManualStudents);
        }
        text.Format(L"%d", students.GetCount() + manual);
        return text;
    }

    const int valueType = services.GetPropertyValueType(propId);
    const WORD tag = GetFlags();
    // Only ids printed without a caller's separator get the markers that carry the tag. The
    // compact separators are also used whenever a prefix is set, whatever the property.
    const bool stored = propId == kPropId && format.m_pszSeparator == nullptr;
    const bool compact = propId == kPropId || format.m_pszPrefix != nullptr;
    // Name-like texts are shown once, and only they count towards the most texts shown.
    const bool nameLike = IsTextProperty(propId)
        || ((valueType == kValueTypeReference || valueType == kValueTypeList) && IsTextProperty(format.m_nestedPropId));
    CDataObjs values;
    int sum = 0;
    // With no elements to carry a separator, the rule is written after a "_", or as a phrase for
    // properties other than the id. If several rule bits are set, "only" wins over "any", and
    // "any" over "all".
    if (IsEmpty()) {
        const bool only = (tag & kTagOnly) != 0;
        const bool anyOf = (tag & kTagAny) != 0;
        if (only || anyOf || (tag & kTagAll) != 0) {
            if (propId == kPropId)
                text = only ? L"_*" : anyOf ? L"_;" : L"_@";
            else
                text = GetDataPhrase(only ? kPhraseOnly : anyOf ? kPhraseAny : kPhraseAll);
        }
    }
    // Hashed: a long list would otherwise search every text shown before it.
    std::unordered_set<std::wstring> shown;
    for (int i = 0; i < GetCount(); ++i) {
        const CDataObj& element = *GetPtrAt(i);
        if (format.m_kindFilter != -1 && element.GetKind() != format.m_kindFilter)
            continue;
        const int remaining = GetCount() - i;
        // The last element is printed even at the limit, since a note about one more would save
        // nothing. With ten distinct names and a limit of 3, the loop stops at the fourth and
        // reports 7; with four names all are shown. A limit of -1 means none.
        if (format.m_maxCount != -1 && static_cast<int>(shown.size()) >= format.m_maxCount && remaining > 1) {
            CString more = GetDataPhrase(kPhraseAndMore);
            CString number;
            number.Format(L"%d", remaining);
            more.Replace(L"5", number);
            text += L" " + more;
            break;
        }
        if (valueType == kValueTypeList) {
            const CDataObjs value = services.GetListValue(*element.m_pObj, propId);
            values.AddArray(value);
            // The tag of a single element's list is kept, so its match rule still shows. Lists
            // pooled from several elements may have different tags, so none is taken over.
            if (GetCount() == 1)
                values.SetFlags(value.GetFlags());
            continue;
        }
        if (valueType == kValueTypeInt) {
            sum += services.GetIntValue(*element.m_pObj, propId);
            continue;
        }
        CString elementText = element.Format(format);
        // The last text is only looked for among those before it, so a single one needs no set.
        const bool last = i + 1 == GetCount();
        if (nameLike && !elementText.IsEmpty() && (!last || !shown.empty())) {
            std::wstring key(static_cast<const wchar_t*>(elementText), elementText.GetLength());
            // A repeated text is emptied, so the check below skips it before a separator is
            // written. For the last element a lookup is enough, as nothing after it will ask for
            // its text.
            if (last ? shown.contains(key) : !shown.insert(std::move(key)).second)
                elementText.Empty();
        }
        if (elementText.IsEmpty())
            continue;
        if (!text.IsEmpty())
            text += format.m_pszSeparator != nullptr ? format.m_pszSeparator : compact ? CompactSeparator(tag) : DisplaySeparator(tag);
        if (format.m_pszPrefix != nullptr)
            text += format.m_pszPrefix;
        text += elementText;
        if (format.m_pszSuffix != nullptr)
            text += format.m_pszSuffix;
        // The marker keeps the tag of a single element, and with the cut mark it follows every element.
        if (stored && ((GetCount() == 1 && (tag & ~kTagCut) != kTagComma) || (tag & kTagCut) != 0))
            text += CompactSeparator(tag);
    }
    // For 12 and 15 with the "any" rule and the cut mark, the stored text is "12;;15;...". Parse
    // takes off the dots, and the splitter drops the empty parts that the doubled and final
    // separators make.
    if (propId == kPropId && (tag & kTagCut) != 0)
        text += L"...";
    // The pooled objects are printed by their nested property, with kPropName in turn for lists
    // nested in that. The rest of the caller's format, such as separator, limit and kind filter,
    // applies to the pooled list as well.
    if (valueType == kValueTypeList)
        text += values.Format(CObjTextFormat(format).SetPropIds(format.m_nestedPropId, kPropName));
    if (valueType == kValueTypeInt) {
        CString number;
        number.Format(L"%d", sum);
        text += number;
    }
    return text;
}

// Elements are only marked during the pass, so the indexes hold still and the predicate sees each
// element once, in order; Compact then closes the gaps in one go. The result tells whether
// anything was removed.
template <class Predicate>
bool CDataObjs::RemoveWhere(Predicate remove)
{
    bool removed = false;
    for (int i = 0; i < GetCount(); ++i) {
        if (remove(*GetPtrAt(i))) {
            RemoveAt(i, true);
            removed = true;
        }
    }
    if (removed)
        Compact();
    return removed;
}

// Keeps order, tag, quantities and flags. Nothing is merged, so the result is as free of repeats
// as this list is.
template <class Predicate>
CDataObjs CDataObjs::SelectWhere(Predicate select) const
{
    CDataObjs selected;
    selected.SetFlags(GetFlags());
    // Room for all at once: grown by the default step, a long list would be copied again and again.
    selected.Reserve(GetCount());
    for (int i = 0; i < GetCount(); ++i) {
        if (select(*GetPtrAt(i)))
            selected.AddUnchecked(*GetPtrAt(i));
    }
    return selected;
}

template <class Predicate>
int CDataObjs::CountWhere(Predicate count) const
{
    int n = 0;
    for (int i = 0; i < GetCount(); ++i)
        n += count(*GetPtrAt(i)) ? 1 : 0;
    return n;
}
