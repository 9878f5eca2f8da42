/*
 * Joins two patterns; an element stays defined only if both define it.
 */
#include "engine/patterns/AutoBitPattern.h"

CAutoBitPattern CAutoBitPattern::Union(const CAutoBitPattern& other) const
{
    CAutoBitPattern made(m_width, m_bits | other.m_bits);
    made.m_defined = m_defined & other.m_defined;
    return made;
}
