#include "foundation/DataEnumsQty.h"

void CDataEnumsQty::Add(int value, int n)
{
    int count = 0;
    Lookup(value, count);
    if (count + n == 0)
        RemoveKey(value);
    else
        SetAt(value, count + n);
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
        if (!found || (max ? value > extreme : value < extreme))
            extreme = value;
        found = true;
    }
    return extreme;
}
