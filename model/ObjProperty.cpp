/*
 * Holds one property value of a type known only at run time, either borrowed through a pointer to
 * someone's field or owned in a CObjPropertyValue store. The type selects the store member through
 * VisitMember, which is how an untyped pointer comes to be read as the right class. GetValuePtr
 * prefers the borrowed pointer, so a method that puts a value in the store also drops that
 * pointer. Combine, Subtract, SetRefs and FromTreeChoices work on an owned copy and leave the
 * lender's field as it was, while SortValues works in place.
 */
#include "model/ObjProperty.h"

#include "foundation/color/ColorText.h"
#include "foundation/data/CtrlTreeChoices.h"
#include "foundation/data/DataObjStrs.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "foundation/text/DataPhraseServices.h"
#include "foundation/text/LeadingNumber.h"
#include "foundation/text/UtilString.h"
#include "model/ObjPropertyInfo.h"
#include "model/Objs.h"
#include "model/dates/DateTexts.h"
#include "model/dates/TimeOfDayText.h"
#include "model/seams/ObjInstitution.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace {

constexpr int kPhraseYes = 2616;
constexpr int kPhraseNo = 2617;

struct ValueRange {
    int first;
    int last;
};

// The first id of a range is also the type of all its ids: 30 lies in 29 to 38, so its type is 29.
// The PROP_TYPE constants must match these first ids, and the open-ended range must stay last, as
// GetPropertyValueType treats it apart.
constexpr std::array<ValueRange, 13> kValueRanges = {{
    {1, 24}, {25, 28}, {29, 38}, {39, 112}, {113, 116}, {117, 147}, {148, 152},
    {153, 183}, {184, 190}, {191, 208}, {209, 218}, {219, 229}, {230, 64000},
}};

// Calls visit with the store member that holds values of the type; false for a type that has none.
template <class Visit>
bool VisitMember(int type, Visit&& visit)
{
    // IsHeld, SetValue, CopyValueTo, MoveValueTo and GetValuePtr all rest on this switch, so a
    // type without a case here cannot hold a value. Int, enum, time and duration share m_int; only
    // the type tells them apart.
    switch (type) {
    case PROP_TYPE_BOOL:
        visit(&CObjPropertyValue::m_bool);
        return true;
    case PROP_TYPE_COLOR:
        visit(&CObjPropertyValue::m_color);
        return true;
    case PROP_TYPE_OBJ:
        visit(&CObjPropertyValue::m_ref);
        return true;
    case PROP_TYPE_OBJS:
        visit(&CObjPropertyValue::m_refs);
        return true;
    case PROP_TYPE_OBJS_MAP:
        visit(&CObjPropertyValue::m_refsMap);
        return true;
    case PROP_TYPE_INT:
    case PROP_TYPE_ENUM:
    case PROP_TYPE_TIME:
    case PROP_TYPE_DURATION:
        visit(&CObjPropertyValue::m_int);
        return true;
    case PROP_TYPE_DECIMAL:
        visit(&CObjPropertyValue::m_decimal);
        return true;
    case PROP_TYPE_DATE:
        visit(&CObjPropertyValue::m_date);
        return true;
    case PROP_TYPE_TEXT:
        visit(&CObjPropertyValue::m_text);
        return true;
    case PROP_TYPE_ENUMS:
        visit(&CObjPropertyValue::m_enums);
        return true;
    default:
        return false;
    }
}

// The plain class behind a member pointer, needed to cast a void pointer: for
// &CObjPropertyValue::m_int it is int.
template <class Member>
using MemberType = std::remove_reference_t<decltype(std::declval<CObjPropertyValue&>().*std::declval<Member>())>;

bool IsHeld(int type)
{
    // The visitor does nothing; only the answer whether the type has a member counts.
    return VisitMember(type, [](auto) {});
}

template <class T>
int ThreeWay(const T& a, const T& b)
{
    // Needs no operator but less-than and cannot overflow as a subtraction could: for 3 and 5 it
    // is 0 - 1, so -1.
    return (b < a) - (a < b);
}

// Valid dates by time, any valid date after one that is not.
int CompareDates(const COleDateTime& a, const COleDateTime& b)
{
    const bool aValid = a.GetStatus() == COleDateTime::valid;
    const bool bValid = b.GetStatus() == COleDateTime::valid;
    if (aValid && bValid)
        return ThreeWay(a.m_dt, b.m_dt);
    // Two dates that are not valid come out as 0, a valid one against one that is not as 1.
    return static_cast<int>(aValid) - static_cast<int>(bValid);
}

// The types whose values merge with others; a value of any other type is replaced.
bool MergesValues(int type)
{
    // Combine needs a case of its own for each type named here; without one the merge would change
    // nothing.
    switch (type) {
    case PROP_TYPE_OBJS:
    case PROP_TYPE_OBJS_MAP:
    case PROP_TYPE_INT:
    case PROP_TYPE_ENUMS:
    case PROP_TYPE_TIME:
    case PROP_TYPE_TEXT:
        return true;
    default:
        return false;
    }
}

// The item already stands in the ", "-separated text as a whole item or a run of whole items.
bool HoldsItem(const CString& text, const CString& item)
{
    // Separators are put around both texts, so that only whole items match: ", B, " is not found
    // in ", AB, C, ", while "B, C" is found in "A, B, C".
    return (L", " + text + L", ").Find(L", " + item + L", ") >= 0;
}

// Day, month and year, the first three fields of the text; invalid unless they name a date.
COleDateTime ParseStoredDate(const CString& text)
{
    if (text.IsEmpty())
        return NoDate();
    std::array<int, 3> fields{};
    int start = 0;
    for (int& field : fields) {
        field = ReadLeadingInt(static_cast<LPCTSTR>(text) + start);
        const int slash = text.Find(L'/', start);
        // With no slash left, the start moves to the end of the text, so a missing field is read
        // from an empty string and never from beyond it.
        start = slash >= 0 ? slash + 1 : text.GetLength();
    }
    COleDateTime date;
    // The text has the day first and SetDate takes the year first: "31/12/2024" fills the fields
    // with 31, 12 and 2024, which are passed in reverse. A day that the month does not have is
    // refused here.
    if (date.SetDate(fields[2], fields[1], fields[0]) != COleDateTime::valid)
        return NoDate();
    return date;
}

// A length's sign stands for the whole of it, where the time reader would give it to the hours alone.
int ParseStoredLength(const CString& text)
{
    CString magnitude = text;
    magnitude.TrimLeft();
    if (magnitude.IsEmpty() || magnitude[0] != L'-')
        return ParseTimeOfDay(text);
    const int minutes = ParseTimeOfDay(magnitude.Mid(1));
    // "-1:30" is read as 90 and becomes -90. A negative answer from the reader is passed on as it
    // is, since turning its sign would make a plausible length of it.
    return minutes < 0 ? minutes : -minutes;
}

// The code of the possible value that the text names: the row's second column, else its place in the
// tree from 1; the text itself when no value has that name.
CString FormatPossibleValueCode(CDataTree& values, const CString& text)
{
    int before = 0;
    const CDataTreeNode* item = values.FindItemByText(text, 0, nullptr, true, false, -1, -1, false, &before);
    if (item == nullptr)
        return text;
    const CString code = item->GetItem().GetCellText(1);
    // The search fills before along with the item: if it is 3 and the second column is empty, the
    // code is 4.
    return !code.IsEmpty() ? code : IntToString(before + 1);
}

}  // namespace

int GetPropertyValueType(int propId)
{
    // Asked for at every change of a property: the ids below the last range are a table's.
    static constexpr ValueRange kLast = kValueRanges.back();
    // Built at compile time. The bound on id cuts the last range off, so the table needs 230
    // entries and not one for each id up to 64000.
    static constexpr auto kTypeBelowLast = [] {
        std::array<int, kLast.first> types{};
        for (const ValueRange& range : kValueRanges) {
            for (int id = range.first; id <= range.last && id < kLast.first; ++id)
                types[static_cast<std::size_t>(id)] = range.first;
        }
        return types;
    }();
    if (propId >= kLast.first)
        return propId <= kLast.last ? kLast.first : PROP_TYPE_NONE;
    // Zero and negative ids have no type, and the test keeps them from being used as an index. Id
    // 150 gives 148.
    return propId > 0 ? kTypeBelowLast[static_cast<std::size_t>(propId)] : PROP_TYPE_NONE;
}

COleDateTime NoDate()
{
    // The status is set outright, so the result does not depend on the state in which a new
    // COleDateTime starts.
    COleDateTime date;
    date.SetStatus(COleDateTime::invalid);
    return date;
}

// Besides the type, the row gives the kind of the references, which FromText hands to its parsers.
// The property has no value yet.
CObjProperty::CObjProperty(const CObjPropertyInfo& row)
    : m_propId(row.GetPropertyId()), m_type(row.GetValueType()), m_refKind(row.m_nRefKind), m_rowFlags(row.m_nRefFlags)
{
}

// The pointer must lead to an object of exactly the class that the id's type stands for, and that
// object must outlive the property or its next change of value; neither is checked. Null makes a
// property without a value.
CObjProperty::CObjProperty(int propId, void* borrowed)
    : m_propId(propId), m_type(GetPropertyValueType(propId)), m_borrowed(borrowed)
{
}

// Only the member that belongs to the id's type is ever read from the copy, so the caller must
// have filled that one.
CObjProperty::CObjProperty(int propId, const CObjPropertyValue& value)
    : m_propId(propId), m_type(GetPropertyValueType(propId)), m_owned(std::make_unique<CObjPropertyValue>(value))
{
}

CObjProperty::CObjProperty(const CObjProperty& other)
{
    *this = other;
}

CObjProperty& CObjProperty::operator=(const CObjProperty& other)
{
    if (&other == this)
        return *this;
    m_propId = other.m_propId;
    m_type = other.m_type;
    m_refKind = other.m_refKind;
    m_rowFlags = other.m_rowFlags;
    // A copy of a borrowing property borrows the same field, while an owned value is duplicated. A
    // copy that must outlast the field needs MakeOwned.
    m_borrowed = other.m_borrowed;
    m_owned = other.m_owned ? std::make_unique<CObjPropertyValue>(*other.m_owned) : nullptr;
    return *this;
}

bool CObjProperty::IsEqual(const CObjProperty& other) const
{
    if (m_propId != other.m_propId)
        return false;
    // Two properties without a value are equal, and one without never equals one with a value, not
    // even an empty text or a zero.
    if (!HasValue() || !other.HasValue())
        return !HasValue() && !other.HasValue();
    switch (m_type) {
    case PROP_TYPE_BOOL:
        return As<bool>() == other.As<bool>();
    case PROP_TYPE_COLOR:
        return As<COLORREF>() == other.As<COLORREF>();
    case PROP_TYPE_INT:
    case PROP_TYPE_ENUM:
    case PROP_TYPE_TIME:
    case PROP_TYPE_DURATION:
        return As<int>() == other.As<int>();
    case PROP_TYPE_OBJ:
        return As<CDataObj>().IsSame(other.As<CDataObj>());
    case PROP_TYPE_OBJS:
        return As<CDataObjs>() == other.As<CDataObjs>();
    case PROP_TYPE_OBJS_MAP:
        return As<CDataObjsMapObjs>() == other.As<CDataObjsMapObjs>();
    case PROP_TYPE_ENUMS:
        return As<CDataEnums>() == other.As<CDataEnums>();
    case PROP_TYPE_DECIMAL:
        return As<CDataDecimal>() == other.As<CDataDecimal>();
    case PROP_TYPE_TEXT:
        return As<CString>() == other.As<CString>();
    case PROP_TYPE_DATE: {
        // Two invalid dates are never equal; two null ones are.
        const COleDateTime& a = As<COleDateTime>();
        const COleDateTime& b = other.As<COleDateTime>();
        if (a.GetStatus() != b.GetStatus())
            return false;
        return a.GetStatus() == COleDateTime::null || (a.GetStatus() == COleDateTime::valid && a.m_dt == b.m_dt);
    }
    default:
        return false;
    }
}

// Orders by value within one type and by id between types. A result of 0 is weaker than IsEqual:
// two different ids of one type that both hold 5 compare as 0, though IsEqual tells them apart.
int CObjProperty::Compare(const CObjProperty& other) const
{
    if (IsEqual(other))
        return 0;
    if (m_type != other.m_type)
        return m_propId - other.m_propId;
    // A property without a value comes before one that has a value: 0 - 1 gives -1.
    if (!HasValue() || !other.HasValue())
        return static_cast<int>(HasValue()) - static_cast<int>(other.HasValue());
    switch (m_type) {
    case PROP_TYPE_BOOL:
        return static_cast<int>(As<bool>()) - static_cast<int>(other.As<bool>());
    case PROP_TYPE_COLOR:
        return ThreeWay(As<COLORREF>(), other.As<COLORREF>());
    case PROP_TYPE_INT:
    case PROP_TYPE_ENUM:
    case PROP_TYPE_TIME:
    case PROP_TYPE_DURATION:
        return ThreeWay(As<int>(), other.As<int>());
    case PROP_TYPE_OBJ:
        return As<CDataObj>().ThreeWayCompare(other.As<CDataObj>());
    case PROP_TYPE_OBJS:
        return As<CDataObjs>().CompareLists(other.As<CDataObjs>());
    case PROP_TYPE_ENUMS:
        return As<CDataEnums>().CompareByMax(other.As<CDataEnums>());
    case PROP_TYPE_DECIMAL:
        return As<CDataDecimal>().Compare(other.As<CDataDecimal>());
    case PROP_TYPE_TEXT:
        return CompareNaturalText(As<CString>(), other.As<CString>());
    case PROP_TYPE_DATE:
        return CompareDates(As<COleDateTime>(), other.As<COleDateTime>());
    // Lists per object have no order of their own, so two that differ still give 0.
    default:
        return 0;
    }
}

void CObjProperty::SetPropertyId(int propId)
{
    const int type = GetPropertyValueType(propId);
    // A value survives only a change to an id of the same type, as from 25 to 28. Under another
    // type the same pointer would be read as the wrong class.
    if (type != m_type)
        ClearValue();
    m_propId = propId;
    m_type = type;
}

void CObjProperty::ClearValue()
{
    m_borrowed = nullptr;
    m_owned.reset();
}

void CObjProperty::SetBorrowed(void* value)
{
    // This frees the owned store first, so the new pointer must not lead into it.
    ClearValue();
    m_borrowed = value;
}

void CObjProperty::SetOwnedValue(const CObjPropertyValue& value)
{
    // Dropped because GetValuePtr would otherwise go on giving the borrowed value in place of the
    // new one.
    m_borrowed = nullptr;
    if (m_owned)
        *m_owned = value;
    else
        m_owned = std::make_unique<CObjPropertyValue>(value);
}

void CObjProperty::SetValue(const void* value)
{
    // Null leaves the present value alone; ClearValue is the way to empty a property.
    if (value == nullptr)
        return;
    // A fresh store first: the value may be this property's own.
    auto store = std::make_unique<CObjPropertyValue>();
    // The caller vouches for the class behind the pointer: it is cast to whatever m_type stands
    // for. Only the member of that type is filled, the others keep their defaults.
    const bool held = VisitMember(m_type, [&](auto member) {
        (*store).*member = *static_cast<const MemberType<decltype(member)>*>(value);
    });
    // For a type that holds nothing, the earlier state stays untouched and the new store is thrown
    // away.
    if (!held)
        return;
    m_borrowed = nullptr;
    m_owned = std::move(store);
}

void CObjProperty::CopyValueTo(void* target) const
{
    const void* value = GetValuePtr();
    // Without a value the target keeps what it held, so callers can set a default beforehand, as
    // CObjObjectLessons::SetPropertyValue does with false.
    if (target == nullptr || value == nullptr)
        return;
    VisitMember(m_type, [&](auto member) {
        using T = MemberType<decltype(member)>;
        *static_cast<T*>(target) = *static_cast<const T*>(value);
    });
}

void CObjProperty::MoveValueTo(void* target)
{
    // A borrowed field belongs to someone else and must not be emptied, so it is copied; only an
    // owned value is moved out.
    if (m_borrowed != nullptr || !m_owned || target == nullptr) {
        CopyValueTo(target);
        return;
    }
    // The store itself stays afterwards with whatever the move left in it, so the property should
    // be given a new value before it is read again.
    VisitMember(m_type, [&](auto member) {
        using T = MemberType<decltype(member)>;
        *static_cast<T*>(target) = std::move((*m_owned).*member);
    });
}

void CObjProperty::MakeOwned()
{
    // From here on, changes no longer reach the lender's field, and the field may go away.
    if (m_borrowed != nullptr)
        SetValue(m_borrowed);
}

void CObjProperty::MakeOwnedStore()
{
    // A borrowed value is copied in first; only a property with no value at all gets a store of
    // defaults. Mutable then has something to write to, and GetValuePtr no longer gives null for a
    // type that can hold a value.
    MakeOwned();
    if (!m_owned)
        m_owned = std::make_unique<CObjPropertyValue>();
}

void* CObjProperty::GetValuePtr() const
{
    // Tested before the borrowed pointer, so a type without a member has no value even if a
    // pointer was given.
    if (!IsHeld(m_type))
        return nullptr;
    if (m_borrowed != nullptr)
        return m_borrowed;
    void* value = nullptr;
    // The pointer leads into the store and lasts only until the store is replaced or cleared, as
    // SetValue, FromText and ClearValue do.
    if (m_owned)
        VisitMember(m_type, [&](auto member) { value = &((*m_owned).*member); });
    return value;
}

CDataObjs CObjProperty::GetRefs() const
{
    if (!HasValue())
        return CDataObjs();
    // An unset reference gives an empty list and not a list with a null entry, so callers can go
    // through the result without that case.
    if (m_type == PROP_TYPE_OBJ)
        return As<CDataObj>().IsSet() ? CDataObjs(As<CDataObj>()) : CDataObjs();
    return m_type == PROP_TYPE_OBJS ? As<CDataObjs>() : CDataObjs();
}

void CObjProperty::SetRefs(const CDataObjs& refs)
{
    MakeOwnedStore();
    // A single reference takes the first of the list and drops the rest; an empty list clears it.
    if (m_type == PROP_TYPE_OBJ)
        Mutable<CDataObj>() = refs.IsEmpty() ? CDataObj() : *refs.GetPtrAt(0);
    else if (m_type == PROP_TYPE_OBJS)
        Mutable<CDataObjs>() = refs;
}

bool CObjProperty::HasNoRefs() const
{
    if (!HasValue())
        return true;
    if (m_type == PROP_TYPE_OBJ)
        return As<CDataObj>().IsNull();
    // Types that hold no references, such as numbers and texts, count as having none.
    return m_type != PROP_TYPE_OBJS || As<CDataObjs>().IsEmpty();
}

void CObjProperty::SortValues(bool ascending)
{
    // No owned copy is made here: a borrowed list is sorted where it lies, so the object that lent
    // it sees the new order too.
    void* value = GetValuePtr();
    if (value == nullptr)
        return;
    if (m_type == PROP_TYPE_OBJS)
        static_cast<CDataObjs*>(value)->Sort(ascending);
    else if (m_type == PROP_TYPE_OBJS_MAP)
        static_cast<CDataObjsMapObjs*>(value)->Sort(ascending);
    else if (m_type == PROP_TYPE_ENUMS)
        static_cast<CDataEnums*>(value)->Sort(ascending);
}

// With unite the result covers both values, as with the larger number or each text item once;
// without it the values are added or appended. Types that do not merge are replaced in either
// case.
void CObjProperty::Combine(const CObjProperty& other, bool unite)
{
    if (!other.HasValue() || &other == this)
        return;
    // The whole property is taken over, its id, type and reference kind included, and not the
    // value alone.
    if (!MergesValues(m_type)) {
        *this = other;
        MakeOwned();
        return;
    }
    // The one mix of types that is accepted is a single reference going into a list; other
    // differing types leave this property unchanged.
    const bool refIntoList = m_type == PROP_TYPE_OBJS && other.m_type == PROP_TYPE_OBJ;
    if (other.m_type != m_type && !refIntoList)
        return;
    // Comes before the pointer comparison below. Two properties that borrow the same field have
    // different addresses after it and still merge, so 5 and 5 add up to 10; the addresses match
    // only when the other borrows from this store.
    MakeOwned();
    if (other.GetValuePtr() == GetValuePtr())
        return;  // the other lends this property's own store
    if (!HasValue()) {
        // The other's value whole: from an empty store, the earliest start time would come out as 0.
        if (!refIntoList) {
            SetValue(other.GetValuePtr());
            return;
        }
        // A lone reference cannot be copied whole into a list property, so an empty list is made
        // for it to join.
        SetOwnedValue(CObjPropertyValue(CDataObjs()));
    }
    switch (m_type) {
    case PROP_TYPE_OBJS: {
        CDataObjs& list = Mutable<CDataObjs>();
        if (refIntoList) {
            if (unite)
                list.AddMax(other.As<CDataObj>());
            else
                list.Add(other.As<CDataObj>());
        } else {
            if (unite)
                list.AddArrayMax(other.As<CDataObjs>());
            else
                list.AddArray(other.As<CDataObjs>());
            // The tag of the list that comes in replaces the present one, with or without unite. A
            // single reference brings no tag.
            list.SetFlags(other.As<CDataObjs>().GetFlags());
        }
        break;
    }
    case PROP_TYPE_OBJS_MAP:
        Mutable<CDataObjsMapObjs>().AddMap(other.As<CDataObjsMapObjs>());
        break;
    case PROP_TYPE_INT:
        // 3 and 5 give 5 when united and 8 when added.
        Mutable<int>() = unite ? std::max(As<int>(), other.As<int>()) : As<int>() + other.As<int>();
        break;
    case PROP_TYPE_ENUMS:
        Mutable<CDataEnums>().AddArray(other.As<CDataEnums>());
        break;
    case PROP_TYPE_TIME: {
        // Start times unite to the earlier and other times to the later, so that united spans
        // cover both: 480 and 540 give 480 as a start and 540 as an end. Without unite both kinds
        // are summed to 1020.
        const bool earliest = m_propId >= kPropFirstStartTime && m_propId <= kPropLastStartTime;
        const int a = As<int>();
        const int b = other.As<int>();
        Mutable<int>() = !unite ? a + b : earliest ? std::min(a, b) : std::max(a, b);
        break;
    }
    case PROP_TYPE_TEXT: {
        // Without unite the texts are joined with nothing between them: "A" and "B" give "AB",
        // where unite gives "A, B".
        CString& text = Mutable<CString>();
        const CString& item = other.As<CString>();
        // Items are whole: "B" is no item of "AB", though the text ends with it.
        if (!unite || text.IsEmpty())
            text += item;
        else if (!item.IsEmpty() && !HoldsItem(text, item))
            text += L", " + item;
        break;
    }
    default:
        break;
    }
}

void CObjProperty::Subtract(const CObjProperty& other)
{
    if (!other.HasValue())
        return;
    // After the test above, so subtracting nothing leaves a borrowed value borrowed. A property
    // without a value starts from the defaults of a new store.
    MakeOwnedStore();
    switch (m_type) {
    case PROP_TYPE_OBJS:
        if (other.m_type == PROP_TYPE_OBJ)
            Mutable<CDataObjs>().Remove(other.As<CDataObj>());
        else if (other.m_type == PROP_TYPE_OBJS)
            Mutable<CDataObjs>().RemoveArray(other.As<CDataObjs>());
        break;
    case PROP_TYPE_OBJS_MAP:
        if (other.m_type == PROP_TYPE_OBJS_MAP)
            Mutable<CDataObjsMapObjs>().SubtractMap(other.As<CDataObjsMapObjs>());
        break;
    case PROP_TYPE_ENUMS:
        if (other.m_type == PROP_TYPE_ENUMS)
            Mutable<CDataEnums>().RemoveArray(other.As<CDataEnums>());
        break;
    case PROP_TYPE_TIME:
        // There is no floor at zero: 60 less 90 gives -30.
        if (other.m_type == PROP_TYPE_TIME)
            Mutable<int>() -= other.As<int>();
        break;
    case PROP_TYPE_TEXT:
        if (other.m_type == PROP_TYPE_TEXT && !other.As<CString>().IsEmpty()) {
            const CString removed = other.As<CString>();  // the other may lend this very text
            Mutable<CString>().Replace(removed, L"");
        }
        break;
    default:
        break;
    }
}

CString CObjProperty::Format(const CObjTextFormat& format) const
{
    CString text;
    if (!HasValue())
        return text;
    // The schema row of the owner gives the possible values and tells how zero and negative numbers show.
    const CObjPropertyInfo* row = format.m_pOwner != nullptr ? format.m_pOwner->m_infos.Find(m_propId) : nullptr;
    // Without an owner or a row there are no possible values to name, and the rules for zero and
    // negative numbers at the end are skipped.
    CDataTree* values = row != nullptr ? row->m_pChoices : nullptr;
    const bool positions = format.m_propId == kPropPosition;
    switch (m_type) {
    case PROP_TYPE_BOOL:
        text = GetDataPhrase(As<bool>() ? kPhraseYes : kPhraseNo);
        break;
    case PROP_TYPE_COLOR:
        text.Format(L"%d", static_cast<int>(As<COLORREF>()));
        break;
    case PROP_TYPE_OBJ:
        text = As<CDataObj>().Format(format);
        break;
    case PROP_TYPE_OBJS:
        text = As<CDataObjs>().Format(format);
        break;
    case PROP_TYPE_OBJS_MAP:
        // A list per object can only be shown for one object; without a context object, or when it
        // has no entry, the text stays empty.
        if (format.m_pContextObj != nullptr) {
            if (const CDataObjs* list = As<CDataObjsMapObjs>().Lookup(CDataObj(format.m_pContextObj)))
                text = list->Format(format);
        }
        break;
    case PROP_TYPE_INT:
        text.Format(L"%d", As<int>());
        break;
    case PROP_TYPE_DECIMAL:
        text = As<CDataDecimal>().Format(CString());
        break;
    case PROP_TYPE_ENUM:
        // The flag for this value is off unless one of two ids asks for it; for a set of values
        // below it is on unless kPropLongNames is asked for.
        text = CDataEnums::FormatValue(As<int>(), values,
                                       format.m_propId == kPropShortName || format.m_propId == kPropShortOrName,
                                       positions);
        break;
    case PROP_TYPE_ENUMS: {
        CDataEnums set = As<CDataEnums>();  // formatting sorts
        text = set.Format(values, format.m_propId != kPropLongNames, positions);
        break;
    }
    case PROP_TYPE_TIME:
        text = FormatTimeOfDay(As<int>());
        break;
    case PROP_TYPE_DURATION:
        text = FormatDuration(As<int>(), false);
        break;
    case PROP_TYPE_DATE:
        text = FormatDate(As<COleDateTime>(), true, false, false, format.m_pszDateFormat);
        break;
    case PROP_TYPE_TEXT:
        text = positions && values != nullptr ? FormatPossibleValueCode(*values, As<CString>()) : As<CString>();
        break;
    default:
        break;
    }

    if (row == nullptr)
        return text;
    // A text counts as zero only when it is exactly "0"; a text such as "00" is shown as it
    // stands.
    const bool zero = (m_type == PROP_TYPE_INT && As<int>() == 0) || (m_type == PROP_TYPE_DECIMAL && As<CDataDecimal>().IsZero())
        || (m_type == PROP_TYPE_TEXT && As<CString>() == L"0");
    // The infinity sign wins when the row asks for both.
    if (zero && row->m_bZeroIsInfinite)
        text = L"\u221E";
    else if (zero && row->m_bZeroIsEmpty)
        text.Empty();
    // Applies to whole numbers alone; a negative decimal keeps its digits.
    if (m_type == PROP_TYPE_INT && As<int>() < 0 && row->m_bNegativeIsInfinite)
        text = L"\u221E";
    return text;
}

CString CObjProperty::FormatWith(CObjs* owner, int propId, CObj* contextObj, int flags, int numberOption) const
{
    return Format(CObjTextFormat()
                      .SetFlags(flags)
                      .SetPropIds(propId, 246)
                      .SetOwner(owner)
                      .SetContextObj(contextObj)
                      .SetNumberOption(numberOption));
}

CString CObjProperty::ToText(int options) const
{
    CString text;
    if (!HasValue())
        return text;
    switch (m_type) {
    case PROP_TYPE_BOOL:
        // Digits in place of the yes and no phrases, so the text does not vary with the language;
        // FromText takes any number but 0 as true.
        text.Format(L"%d", As<bool>() ? 1 : 0);
        break;
    case PROP_TYPE_COLOR:
        text = FormatColorHex(static_cast<int>(As<COLORREF>()));
        break;
    case PROP_TYPE_OBJ:
        text = As<CDataObj>().GetText();
        break;
    case PROP_TYPE_OBJS:
        text = As<CDataObjs>().GetText();
        break;
    case PROP_TYPE_OBJS_MAP:
        text = As<CDataObjsMapObjs>().GetText();
        break;
    case PROP_TYPE_INT: {
        const int value = As<int>();
        // kTextFromZero decides first: 0 is written and -1 becomes an empty text, which FromText
        // reads as -1 again under the same option. Otherwise negative numbers are written, and 0
        // only with kTextWriteZero.
        const bool written = (options & kTextFromZero) != 0 ? value >= 0 : (options & kTextWriteZero) != 0 || value != 0;
        if (written)
            text.Format(L"%d", value);
        break;
    }
    case PROP_TYPE_DECIMAL:
        text = As<CDataDecimal>().Format(CString());
        break;
    case PROP_TYPE_ENUM:
        text.Format(L"%d", As<int>());
        break;
    case PROP_TYPE_ENUMS: {
        CDataEnums set = As<CDataEnums>();  // formatting sorts
        text = set.Format(nullptr, false, false);
        break;
    }
    case PROP_TYPE_TIME:
        text = FormatTimeOfDay(As<int>());
        break;
    case PROP_TYPE_DURATION:
        text = FormatDuration(As<int>(), false);
        break;
    case PROP_TYPE_DATE: {
        const COleDateTime& date = As<COleDateTime>();
        // Day first and without leading zeros, as ParseStoredDate expects: 5 September 2024 is
        // "5/9/2024". A date that is not valid gives an empty text, which is read back as NoDate.
        if (date.GetStatus() == COleDateTime::valid)
            text.Format(L"%d/%d/%d", date.GetDay(), date.GetMonth(), date.GetYear());
        break;
    }
    case PROP_TYPE_TEXT:
        text = As<CString>();
        break;
    default:
        break;
    }
    return text;
}

// Reads the text by the present type, so the id or row must be set first; for references m_refKind
// must be right as well.
CObjProperty& CObjProperty::FromText(std::wstring_view text, int options)
{
    // The parsers of other values read a string of their own.
    const auto owned = [text] { return CString(text.data(), static_cast<int>(text.size())); };
    // A fresh store, so that nothing of an earlier value stays beside the one read.
    auto store = std::make_unique<CObjPropertyValue>();
    CObjPropertyValue& value = *store;
    switch (m_type) {
    case PROP_TYPE_BOOL:
        value.m_bool = ReadLeadingInt(owned()) != 0;
        break;
    case PROP_TYPE_COLOR:
        value.m_color = ParseColor(owned(), (options & kTextHexColor) != 0);
        break;
    case PROP_TYPE_OBJ:
        value.m_ref.FromText(text, m_refKind);
        break;
    case PROP_TYPE_OBJS:
        // A day list may name dates, whose days the calendar makes.
        if (CObjInstitution* school = m_refKind == kKindDay ? GetCurrentSchool() : nullptr)
            value.m_refs = school->ParseDayList(owned());
        else
            value.m_refs.Parse(text.data(), static_cast<int>(text.size()), m_refKind, options);
        break;
    case PROP_TYPE_OBJS_MAP:
        value.m_refsMap.FromText(owned(), m_refKind);
        break;
    case PROP_TYPE_INT:
        // Under kTextFromZero an empty text means -1, so that it stays distinct from a written 0.
        value.m_int = (options & kTextFromZero) != 0 && text.empty() ? -1 : ReadLeadingInt(owned());
        break;
    case PROP_TYPE_DECIMAL:
        value.m_decimal.Parse(owned());
        break;
    case PROP_TYPE_ENUM:
        value.m_int = ReadLeadingInt(owned());
        break;
    case PROP_TYPE_ENUMS:
        value.m_enums.FromText(owned(), nullptr);
        break;
    case PROP_TYPE_TIME:
        value.m_int = ParseTimeOfDay(owned());
        break;
    case PROP_TYPE_DURATION:
        // Lengths may be negative as a whole, so they do not go straight to the time reader as
        // times of day do.
        value.m_int = ParseStoredLength(owned());
        break;
    case PROP_TYPE_DATE:
        value.m_date = ParseStoredDate(owned());
        break;
    case PROP_TYPE_TEXT:
        value.m_text = owned();
        break;
    default:
        break;
    }
    // The old value goes only now, after parsing, so the text may be a view into it. It goes even
    // when the type has no case above, leaving a store of defaults.
    m_borrowed = nullptr;
    m_owned = std::move(store);
    return *this;
}

void CObjProperty::ToTreeChoices(CCtrlTreeChoices& out, CObjPropertyInfo* row, bool clear, CObj* contextObj) const
{
    // Without clear, the choices are added to those already there, so several properties can be
    // gathered in one list.
    if (clear)
        out.RemoveAll(true);
    if (!HasValue())
        return;
    CDataTree* values = row != nullptr ? row->m_pChoices : nullptr;
    switch (m_type) {
    case PROP_TYPE_OBJS:
        As<CDataObjs>().FillTreeChoices(out, false);
        break;
    case PROP_TYPE_OBJS_MAP:
        if (contextObj != nullptr) {
            if (const CDataObjs* list = As<CDataObjsMapObjs>().Lookup(CDataObj(contextObj)))
                list->FillTreeChoices(out, false);
        }
        break;
    case PROP_TYPE_OBJ:
        // An unset reference marks nothing, so no choice with a null object arises.
        if (As<CDataObj>().IsSet())
            out.Add(CCtrlTreeChoice(As<CDataObj>().m_pObj, 1));
        break;
    case PROP_TYPE_BOOL: {
        // A yes or no value needs no schema row: its entries come from the program's own list,
        // under the data 1 and 0.
        CDataTree& yesNo = g_programLanguage.GetChoiceLists().GetYesNoList();
        if (CDataTreeNode* entry = yesNo.FindItemByData(As<bool>() ? 1 : 0, nullptr, true))
            out.Add(CCtrlTreeChoice(entry, 1));
        break;
    }
    case PROP_TYPE_ENUM:
        // Named values can only be marked in the row's tree, so without one, or when no entry has
        // the value, nothing is added.
        if (values != nullptr) {
            if (CDataTreeNode* entry = values->FindItemByData(static_cast<DWORD>(As<int>()), nullptr, true))
                out.Add(CCtrlTreeChoice(entry, 1));
        }
        break;
    case PROP_TYPE_ENUMS:
        if (values != nullptr) {
            CCtrlTreeChoices entries;
            // Collected apart and then appended, so that filling the set's entries does not touch
            // what is already in out.
            As<CDataEnums>().ToObjs(entries, *values);
            out.AddArray(entries);
        }
        break;
    case PROP_TYPE_TEXT:
        if (values != nullptr)
            CDataObjStrs(As<CString>()).MarkTreeItems(out, *values);
        break;
    default:
        break;
    }
}

// The way back from marked choices for references alone. Other types are not read from the
// choices, though MakeOwnedStore has by then given them a store.
void CObjProperty::FromTreeChoices(const CCtrlTreeChoices& choices, int kind, CObj* contextObj)
{
    MakeOwnedStore();
    switch (m_type) {
    case PROP_TYPE_OBJS:
        Mutable<CDataObjs>().SetFromCountedList(choices, kind);
        break;
    case PROP_TYPE_OBJ: {
        CDataObjs chosen;
        chosen.SetFromCountedList(choices, kind);
        // Of several choices only the first is kept, and none clears the reference.
        Mutable<CDataObj>() = chosen.IsEmpty() ? CDataObj() : *chosen.GetPtrAt(0);
        break;
    }
    case PROP_TYPE_OBJS_MAP:
        // Only the list of the context object is set, and its entry is made when it is not there
        // yet; without a context object the map stays as it was.
        if (contextObj != nullptr)
            Mutable<CDataObjsMapObjs>().GetOrCreate(CDataObj(contextObj))->SetFromCountedList(choices, kind);
        break;
    default:
        break;
    }
}
