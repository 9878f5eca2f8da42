/*
 * Implements a reference to an object together with a quantity and a word of role flags. Questions
 * about the object go to the model from GetDataObjModel, after a test for null, so a reference
 * without an object answers with an empty or negative result. Format writes a reference as text,
 * and ReadReference, behind the FromText overloads, reads the stored form: an id, then ":" and the
 * quantity, then "|" and the flags. Compare, CompareRoles and ThreeWayCompare give the order in
 * lists, where NthSetBit turns the flags into ranks.
 */
#include "foundation/data/DataObj.h"

#include "foundation/data/DataObjModel.h"
#include "foundation/data/DataObjServices.h"
#include "foundation/data/DataObjs.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "foundation/log/UtilLogs.h"
#include "foundation/text/DataPhraseServices.h"
#include "foundation/text/LeadingNumber.h"
#include "foundation/text/UtilString.h"

#include <algorithm>
#include <climits>
#include <string>
#include <string_view>

namespace {

constexpr UINT kPhraseAssistant = 6537;
constexpr UINT kPhraseObserver = 6538;

// The C library's conversion wants a text that ends; the characters of a reference need not end one.
int LeadingIntOf(std::wstring_view text)
{
    return ReadLeadingInt(std::wstring(text).c_str());
}

// The quantity after the colon of a stored reference. One past the 16 bits comes from a damaged or
// hand-made file: it is kept at the nearest one that fits, never wrapped into another number, and logged.
short ReadQuantity(std::wstring_view text, std::size_t colon)
{
    // From "A12:70000" the value is 70000 and 32767 is kept; a "|" after the number ends it.
    const int value = LeadingIntOf(text.substr(colon + 1));
    const int kept = std::clamp(value, SHRT_MIN, SHRT_MAX);
    if (kept != value) {
        WriteLog2(g_logsFile, kLogWarning, CString(), L"A reference's quantity is out of range, kept at the limit:",
                  CString(text.data(), static_cast<int>(text.size())));
    }
    return static_cast<short>(kept);
}

// The flags are a word of bits: the low 16 bits of what is written, as the signed word that is stored.
short ReadFlags(std::wstring_view text)
{
    return static_cast<short>(LeadingIntOf(text));
}

// Each number stops at the first character that is no digit, so at the other part's mark.
void ReadReference(std::wstring_view text, int kind, const CDataObjReading& reading, CDataObj& ref)
{
    // The marks are searched for past the id and independently of each other, so either may be
    // missing. A missing one leaves its field as it was: "A12" read into a reference with quantity
    // 3 keeps the 3. The object is replaced in every case.
    const std::wstring_view id = CDataObjReading::IdOf(text);
    const std::size_t colon = text.find(L':', id.size());
    const std::size_t bar = text.find(L'|', id.size());
    if (colon != std::wstring_view::npos)
        ref.m_qty = ReadQuantity(text, colon);
    if (bar != std::wstring_view::npos)
        ref.m_flags = ReadFlags(text.substr(bar + 1));
    ref.m_pObj = reading.FindObjectById(id, kind);
}

CString RoleWords(short flags)
{
    // Flag bits other than these two add no words.
    const bool assistant = (flags & OBJREF_ASSISTANT) != 0;
    const bool observer = (flags & OBJREF_OBSERVER) != 0;
    if (assistant && observer)
        return L" (" + GetDataPhrase(kPhraseAssistant) + L"/" + GetDataPhrase(kPhraseObserver) + L")";
    if (assistant)
        return L" (" + GetDataPhrase(kPhraseAssistant) + L")";
    if (observer)
        return L" (" + GetDataPhrase(kPhraseObserver) + L")";
    return CString();
}

}  // namespace

void CDataObj::SetObj(CObj* obj)
{
    m_pObj = obj;
    // Quantity and flags described the reference to the former object, so they do not carry over
    // to the new one.
    m_qty = 0;
    m_flags = 0;
}

int CDataObj::GetKind() const
{
    return m_pObj == nullptr ? -1 : GetDataObjModel().GetKind(*m_pObj);
}

bool CDataObj::IsDeleted() const
{
    return m_pObj != nullptr && GetDataObjModel().IsDeleted(*m_pObj);
}

bool CDataObj::IsPerson() const
{
    return m_pObj != nullptr && GetDataObjModel().IsPerson(*m_pObj);
}

bool CDataObj::IsActive() const
{
    return m_pObj != nullptr && GetDataObjModel().IsActive(*m_pObj);
}

bool CDataObj::CheckOutsideDepartment(const CString& department) const
{
    return m_pObj != nullptr && GetDataObjModel().CheckOutsideDepartment(*m_pObj, department);
}

bool CDataObj::IsOutsideDepartment(const CString& department) const
{
    return m_pObj != nullptr && GetDataObjModel().IsOutsideDepartment(*m_pObj, department);
}

CDataObj CDataObj::GetParent() const
{
    return m_pObj == nullptr ? CDataObj() : GetDataObjModel().GetParent(*m_pObj);
}

CDataObjs* CDataObj::GetParents() const
{
    return m_pObj == nullptr ? nullptr : GetDataObjModel().GetParents(*m_pObj);
}

CDataObjs* CDataObj::GetChildren() const
{
    return m_pObj == nullptr ? nullptr : GetDataObjModel().GetChildren(*m_pObj);
}

CDataObjs CDataObj::GetRoots() const
{
    if (m_pObj == nullptr)
        return CDataObjs();
    const CDataObjs* parents = GetParents();
    // An object without parents is its own root.
    if (parents == nullptr || parents->IsEmpty())
        return CDataObjs(*this);
    // A working copy, since the loop removes and adds elements and the model's own list must stay
    // as it is. If the parents are A and B, and only A has a parent R, then A is replaced by R and
    // the result is B and R.
    CDataObjs roots(*parents);
    // An object whose parents were added once is not expanded again, so damaged data with a cycle ends.
    CDataObjs expanded;
    for (int i = 0; i < roots.GetCount();) {
        const CDataObj element = roots.GetAt(i);
        const CDataObjs* above = element.GetParents();
        if (above == nullptr || above->IsEmpty()) {
            ++i;
            continue;
        }
        // The index stays where it is, because the slot now holds an element not looked at yet, or
        // the list has ended.
        roots.RemoveAt(i, false);
        // An element met again is dropped without its parents being added, so parents that only
        // lead round in a circle leave no roots.
        if (expanded.Find(element) < 0) {
            expanded.Add(element);
            roots.AddArray(*above);
        }
    }
    return roots;
}

CDataObjs CDataObj::GetMembers(int kind) const
{
    CDataObjs members;
    if (m_pObj != nullptr)
        GetDataObjModel().GetMembers(*m_pObj, members, kind);
    return members;
}

CDataObjs CDataObj::GetMemberGroups() const
{
    CDataObjs groups;
    if (m_pObj != nullptr)
        GetDataObjModel().GetMemberGroups(*m_pObj, groups);
    return groups;
}

CDataObjs CDataObj::GetActivities() const
{
    return m_pObj == nullptr ? CDataObjs() : CDataObjs(GetDataObjModel().GetActivities(*m_pObj));
}

bool CDataObj::IsDatedDay() const
{
    return GetDayDate().GetStatus() == COleDateTime::valid;
}

COleDateTime CDataObj::GetDayDate() const
{
    if (m_pObj != nullptr)
        return GetDataObjModel().GetDayDate(*m_pObj);
    COleDateTime none;
    // A default COleDateTime counts as valid, so without this a reference with no object would
    // pass IsDatedDay.
    none.SetStatus(COleDateTime::invalid);
    return none;
}

bool CDataObj::IsDayOfDate(const COleDateTime& date) const
{
    const COleDateTime own = GetDayDate();
    // Both states are tested first, since the parts of an invalid date mean nothing. The time of
    // day is ignored: 8:00 and 17:30 on one date match.
    return own.GetStatus() == COleDateTime::valid && date.GetStatus() == COleDateTime::valid
        && own.GetYear() == date.GetYear() && own.GetMonth() == date.GetMonth() && own.GetDay() == date.GetDay();
}

bool CDataObj::IsDatedPeriod() const
{
    return m_pObj != nullptr && GetDataObjModel().IsDatedPeriod(*m_pObj);
}

bool CDataObj::IsSame(const CDataObj& other) const
{
    return m_pObj == other.m_pObj && m_flags == other.m_flags && GetQuantityOrOne() == other.GetQuantityOrOne();
}

// A strict "goes before" for sorting: by kind, then by roles, then by the model's own order. The
// quantity plays no part.
bool CDataObj::Compare(const CDataObj& other) const
{
    const int kind = GetKind();
    const int otherKind = other.GetKind();
    if (kind != otherKind)
        return kind < otherKind;
    // Two references without an object must each answer false, or both would go before the other.
    if (m_pObj == nullptr)
        return false;
    if (other.m_pObj == nullptr)
        return true;
    if (m_flags != other.m_flags) {
        const int roles = CompareRoles(other);
        // Different flags can still rank alike, since only the two lowest set bits count: 3 and 7
        // both have bits 0 and 1. The model then decides.
        if (roles != 0)
            return roles < 0;
    }
    return GetDataObjModel().CompareTo(*m_pObj, *other.m_pObj) < 0;
}

int CDataObj::ThreeWayCompare(const CDataObj& other) const
{
    // Tested ahead of Compare, which ranks by kind and sees a missing object as kind -1; here such
    // a reference goes last.
    if (m_pObj == nullptr && other.m_pObj != nullptr)
        return 1;
    if (m_pObj != nullptr && other.m_pObj == nullptr)
        return -1;
    if (IsSame(other))
        return 0;
    if (Compare(other))
        return -1;
    // 0 does not imply IsSame: two references that Compare places neither way also give 0.
    return other.Compare(*this) ? 1 : 0;
}

int CDataObj::CompareRoles(const CDataObj& other) const
{
    // The lower first bit goes first, and no flags at all count as -1, so a plain reference leads.
    const int first = NthSetBit(m_flags, 1);
    const int otherFirst = NthSetBit(other.m_flags, 1);
    if (first != otherFirst)
        return first - otherFirst;
    // Here the order is turned round: the higher second bit goes first, and a missing one, -1,
    // goes last. Flags 3 against 1 give -1 - 1 = -2, so 3 goes before 1.
    return NthSetBit(other.m_flags, 2) - NthSetBit(m_flags, 2);
}

void CDataObj::FromText(const CString& text, int kind, const CDataObjReading& reading)
{
    ReadReference(ViewOf(text), kind, reading, *this);
}

void CDataObj::FromText(LPCTSTR text, int kind, const CDataObjReading& reading)
{
    // A string view must not be built from a null pointer, so null is read as an empty text.
    ReadReference(text != nullptr ? std::wstring_view(text) : std::wstring_view(), kind, reading, *this);
}

void CDataObj::FromText(std::wstring_view text, int kind, const CDataObjReading& reading)
{
    ReadReference(text, kind, reading, *this);
}

CString CDataObj::GetText() const
{
    // Format answers kPropId for a deleted object too, so its id can still be written.
    return Format(CObjTextFormat().SetPropIds(kPropId, kPropName));
}

CString CDataObj::GetTextFor(int propId) const
{
    return Format(CObjTextFormat().SetPropIds(propId, kPropName));
}

CString CDataObj::Format(const CObjTextFormat& format) const
{
    if (m_pObj == nullptr)
        return CString();
    const int propId = format.m_propId;
    const CDataObjModel& model = GetDataObjModel();
    CObj& obj = *m_pObj;
    // A deleted object shows no property except its id and the two aliases.
    if (model.IsDeleted(obj) && propId != kPropId && propId != kPropNameAlias && propId != kPropIdAlias)
        return CString();

    const CDataObjServices& services = GetDataObjServices();
    // The model's own member comes first; the property service is asked only when that is empty.
    const auto memberOrProperty = [&](const CString& member, int memberPropId) {
        return member.IsEmpty() ? services.FormatPropertyValue(obj, memberPropId, g_DefaultTextFormat) : member;
    };
    CString text;
    switch (propId) {
    case kPropCount:
        text = L"1";
        break;
    case kPropName:
    case kPropNameAlias:
        text = memberOrProperty(model.GetName(obj), kPropName);
        // Name and short name stand in for each other, here and under kPropShortOrName in the
        // opposite order; kPropShortName alone has no substitute.
        if (text.IsEmpty())
            text = memberOrProperty(model.GetShortName(obj), kPropShortName);
        break;
    case kPropShortName:
        text = model.GetShortName(obj);
        break;
    case kPropShortOrName:
        text = memberOrProperty(model.GetShortName(obj), kPropShortName);
        if (text.IsEmpty())
            text = memberOrProperty(model.GetName(obj), kPropName);
        break;
    case kPropId:
        text = model.GetId(obj);
        break;
    case kPropNote:
        text = model.GetNote(obj);
        break;
    default: {
        CObjs* owner = model.GetCollection(obj);
        // The value may itself list objects, so the caller's nested property becomes the main one
        // for them. The object's own collection is the owner, and the format's owner serves only
        // when there is none.
        const CObjTextFormat valueFormat = CObjTextFormat()
                                               .SetFlags(CObjTextFormat::kShowQuantities)
                                               .SetPropIds(format.m_nestedPropId, kPropName)
                                               .SetOwner(owner != nullptr ? owner : format.m_pOwner)
                                               .SetNumberOption(format.m_numberOption);
        text = services.FormatPropertyValue(obj, propId, valueFormat);
        break;
    }
    }
    // Returns before the suffixes, so a quantity or a role never stands without a text in front.
    if (text.IsEmpty())
        return text;
    // With quantities shown, id A12, quantity 3 and flags 2 give "A12:3|2" under kPropId, the form
    // that ReadReference takes apart. A quantity of 1 or less is not written.
    if ((format.m_flags & CObjTextFormat::kShowQuantities) != 0 && m_qty > 1)
        text.AppendFormat(L":%d", m_qty);
    if (m_flags != 0) {
        // The id form carries the flags as a number to be read back, the name forms as words;
        // other properties, kPropNameAlias among them, leave them out.
        if (propId == kPropId)
            text.AppendFormat(L"|%d", m_flags);
        else if (propId == kPropName || propId == kPropShortName || propId == kPropShortOrName)
            text += RoleWords(m_flags);
    }
    return text;
}

// Tells whether an id can stand in stored text. ":" and "|" are refused because they introduce the
// quantity and the flags of a reference, and an id holding one could not be told from its
// suffixes. The empty test comes first, as the later ones look at the first character.
bool CDataObj::IsStorableId(const CString& id)
{
    if (id.IsEmpty() || id == L"_" || id[0] == L' ')
        return false;
    if (id.GetLength() >= 3 && id.Right(3) == L"...")
        return false;
    return id.FindOneOf(L",;/*@()[]{}:|\"\r\n") < 0;
}

// Gives the position, from 0 at the low end, of the nth set bit, with n counted from 1. Word 10
// has bits 1 and 3 set: n = 1 gives 1, n = 2 gives 3, and n = 3 gives -1, as does any n below 1.
int NthSetBit(short word, int n)
{
    const unsigned int bits = static_cast<unsigned short>(word);
    for (int position = 0; position < 16; ++position) {
        // n goes down only on a set bit, because && skips the decrement otherwise.
        if ((bits >> position & 1) != 0 && --n == 0)
            return position;
    }
    return -1;
}
