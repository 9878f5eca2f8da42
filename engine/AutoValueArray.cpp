/*
 * Holds ints by index, beside marks of the same length for undetermined ones; reading outside the
 * array throws, while writing past its end lengthens both.
 */
#include "engine/AutoValueArray.h"

#include "platform/mfc/InvalidArgException.h"

#include <cstddef>

void CAutoValueArray::SetSize(int n)
{
    m_values.resize(static_cast<size_t>(n), 0);
    m_undetermined.resize(static_cast<size_t>(n), 0);
}

void CAutoValueArray::Fill(int value)
{
    m_values.assign(m_values.size(), value);
}

void CAutoValueArray::CheckIndex(int i, int size)
{
    if (i < 0 || i >= size)
        AfxThrowInvalidArgException();
}

int CAutoValueArray::Get(int i) const
{
    CheckIndex(i, GetSize());
    return m_values[static_cast<size_t>(i)];
}

bool CAutoValueArray::IsUndetermined(int i) const
{
    CheckIndex(i, GetSize());
    return m_undetermined[static_cast<size_t>(i)] != 0;
}

void CAutoValueArray::GrowTo(int i)
{
    // With i + 1 as the size only the sign is tested: -1 throws, while 7 on an array of 3 grows it
    // to 8.
    CheckIndex(i, i + 1);
    if (i >= GetSize())
        SetSize(i + 1);
}

void CAutoValueArray::SetAt(int value, int i)
{
    GrowTo(i);
    // A mark set by SetUndetermined at this index stays.
    m_values[static_cast<size_t>(i)] = value;
}

void CAutoValueArray::SetUndetermined(int i)
{
    GrowTo(i);
    m_undetermined[static_cast<size_t>(i)] = 1;
}

int CAutoValueArray::Sum() const
{
    int sum = 0;
    for (const int value : m_values) {
        // Only the value decides what is left out; the undetermined marks play no part.
        if (value != kNoValue)
            sum += value;
    }
    return sum;
}
