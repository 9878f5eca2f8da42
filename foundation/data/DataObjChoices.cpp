/*
 * Does the arithmetic on resource choices slot by slot. Add and Subtract both go through Combine,
 * which treats two things in each slot: the references listed and the unspecified count kept on
 * the list's default element. That count is carried along even while the list holds references,
 * whereas SetQuantity writes to one or the other.
 */
#include "foundation/data/DataObjChoices.h"

#include "foundation/data/ObjKinds.h"

#include <iterator>

namespace {

// The unspecified count rides on the quantity of the list's default element.
short UnspecifiedCount(const CDataObjs& list)
{
    return list.GetEmptyValue().m_qty;
}

void SetUnspecifiedCount(CDataObjs& list, short count)
{
    // Changes a copy and sets it back, so the default element's other fields keep their values.
    CDataObj empty = list.GetEmptyValue();
    empty.m_qty = count;
    list.SetEmptyValue(empty);
}

}  // namespace

CDataObjChoices::CDataObjChoices()
    : CDataArrayMapped(CDataObjs(), {kKindSubject, kKindGroup, kKindStudent, kKindTeacher, kKindRoom, kKindEquipment})
{
}

CDataObjChoices::CDataObjChoices(WithActivities)
    : CDataArrayMapped(CDataObjs(), {kKindSet, kKindSubject, kKindGroup, kKindStudent, kKindTeacher, kKindRoom,
                                     kKindEquipment, kKindActivity})
{
}

bool CDataObjChoices::IsEqual(const CDataObjChoices& other) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (!(*GetValueAt(i) == *other.GetValueAt(i)))
            return false;
    }
    return true;
}

void CDataObjChoices::Add(const CDataObjChoices& other)
{
    Combine(other, false);
}

void CDataObjChoices::Subtract(const CDataObjChoices& other)
{
    Combine(other, true);
}

void CDataObjChoices::SetQuantity(short qty)
{
    for (int i = 0; i < GetCount(); ++i) {
        CDataObjs& list = *GetValueAt(i);
        if (list.IsEmpty())
            SetUnspecifiedCount(list, qty);
        else
            list.SetAllQuantities(qty);
    }
}

bool CDataObjChoices::IsEmpty() const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (!GetValueAt(i)->IsEmpty())
            return false;
    }
    return true;
}

void CDataObjChoices::Combine(const CDataObjChoices& other, bool subtract)
{
    for (int i = 0; i < GetCount(); ++i) {
        CDataObjs& list = *GetValueAt(i);
        const CDataObjs& otherList = *other.GetValueAt(i);
        const int sign = subtract ? -1 : 1;
        // There is no floor at 0, so subtracting what was added restores the count: 2 + 1 - 1 is
        // 2, while 1 - 3 is stored as -2.
        SetUnspecifiedCount(list, static_cast<short>(UnspecifiedCount(list) + sign * UnspecifiedCount(otherList)));
        if (subtract)
            list.RemoveArray(otherList);
        else
            list.AddArray(otherList);
    }
}

LPCTSTR GetChoiceAttrName(int kind)
{
    static const wchar_t* const kNames[] = {L"t", L"G", L"R", L"Q", L"S", L"u"};
    // Kind 2 gives "R"; -1, the kind of an empty reference, and 6 give an empty text, not null.
    return kind >= 0 && kind < static_cast<int>(std::size(kNames)) ? kNames[kind] : L"";
}
