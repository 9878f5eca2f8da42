/*
 * Packs and unpacks the five-bit elements: division by twelve picks the word, the remainder gives
 * the shift, and a second pair of words of the same layout records which elements are defined.
 */
#include "engine/patterns/AutoValuePattern.h"

namespace {

// Bits 60 to 63 of each word stay clear.
constexpr uint64_t kAllElements = (uint64_t{1} << (CAutoValuePattern::kBits * CAutoValuePattern::kPerWord)) - 1;

uint64_t JoinHalves(uint32_t low, uint32_t high)
{
    // Clearing the top four bits keeps equality from seeing bits that belong to no element.
    return (uint64_t{low} | (uint64_t{high} << 32)) & kAllElements;
}

}  // namespace

void CAutoValuePattern::SetWords(uint32_t firstLow, uint32_t firstHigh, uint32_t secondLow, uint32_t secondHigh)
{
    m_values = {JoinHalves(firstLow, firstHigh), JoinHalves(secondLow, secondHigh)};
    SetAllDefined();
}

int CAutoValuePattern::Get(int i) const
{
    return static_cast<int>((m_values[static_cast<size_t>(i / kPerWord)] >> Shift(i)) & kMask);
}

void CAutoValuePattern::Set(int i, int value)
{
    const size_t word = static_cast<size_t>(i / kPerWord);
    // Only the low five bits are stored, so 33 becomes 1. Element 13 lies in word 1 at bits 5 to
    // 9.
    m_values[word] = (m_values[word] & ~(kMask << Shift(i))) | ((static_cast<uint64_t>(value) & kMask) << Shift(i));
    m_defined[word] |= kMask << Shift(i);
}

bool CAutoValuePattern::IsDefined(int i) const
{
    return ((m_defined[static_cast<size_t>(i / kPerWord)] >> Shift(i)) & kMask) != 0;
}

void CAutoValuePattern::SetAllDefined()
{
    m_defined = {kAllElements, kAllElements};
}
