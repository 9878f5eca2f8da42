/*
 * Resizes, fills and sums the values; the flags change size together with them, so an index
 * checked against one array fits both.
 */
#include "engine/patterns/AutoValueArray.h"

#include "platform/mfc/values/InvalidArgException.h"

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

void CAutoValueArray::ThrowBadIndex() { AfxThrowInvalidArgException(); }

int CAutoValueArray::Sum() const
{
    int sum = 0;
    for (const int value : m_values) {
        // The values 2, 32000 and 3 sum to 5.
        if (value != kNoValue)
            sum += value;
    }
    return sum;
}
