/*
 * Counts how often each value occurs, in a map from value to count. Counts change through Add,
 * which keeps zeros out, so an entry means a count other than 0. AddEntries replays another map's
 * entries through it, with the sign turned for a subtraction.
 */
#include "foundation/data/DataEnumsQty.h"

#include "foundation/data/DataArrMap.h"

void CDataEnumsQty::Add(int value, int n)
{
    // Stays 0 when Lookup finds no entry. Counts may go negative: subtracting 1 from an absent
    // value stores -1.
    int count = 0;
    Lookup(value, count);
    if (count + n == 0)
        RemoveKey(value);
    else
        SetAt(value, count + n);
}

void CDataEnumsQty::AddEach(const CDataArrMap<int>& values)
{
    for (int i = 0; i < values.GetCount(); ++i)
        AddOne(values.GetAt(i));
}

void CDataEnumsQty::AddAll(const CDataEnumsQty& other)
{
    AddEntries(other, 1);
}

void CDataEnumsQty::SubtractAll(const CDataEnumsQty& other)
{
    AddEntries(other, -1);
}

void CDataEnumsQty::Copy(const CDataEnumsQty& other)
{
    // Without this, copying a map onto itself would empty the source before it is read.
    if (&other == this)
        return;
    RemoveAll();
    AddEntries(other, 1);
}

int CDataEnumsQty::GetMinValue() const
{
    return GetExtremeValue(false);
}

int CDataEnumsQty::GetMaxValue() const
{
    return GetExtremeValue(true);
}

int CDataEnumsQty::GetValues(CDataArrMap<int>& out) const
{
    out.Reserve(static_cast<int>(GetCount()));
    for (POSITION position = GetStartPosition(); position != nullptr;) {
        int value = 0;
        int count = 0;
        GetNextAssoc(position, value, count);
        out.Add(value);
    }
    return out.GetCount();
}

void CDataEnumsQty::AddEntries(const CDataEnumsQty& other, int sign)
{
    for (POSITION position = other.GetStartPosition(); position != nullptr;) {
        int value = 0;
        int count = 0;
        other.GetNextAssoc(position, value, count);
        Add(value, sign * count);
    }
}

int CDataEnumsQty::GetExtremeValue(bool max) const
{
    int extreme = -1;
    bool found = false;
    for (POSITION position = GetStartPosition(); position != nullptr;) {
        int value = 0;
        int count = 0;
        GetNextAssoc(position, value, count);
        // The first value is taken whatever it is; measured against the starting -1, a minimum of
        // 3 would never be.
        if (!found || (max ? value > extreme : value < extreme))
            extreme = value;
        found = true;
    }
    return extreme;
}
