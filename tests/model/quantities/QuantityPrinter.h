#pragma once
// Lets GoogleTest show a quantity with all four figures, and compare quantities figure by figure.

#include "model/quantities/ObjQuantity.h"

#include <ostream>

inline void PrintTo(const CObjQuantity& q, std::ostream* out)
{
    *out << "{" << q.m_minutes << " min, " << q.m_count << " + " << q.m_countFraction << "/1440, " << q.m_extra << "}";
}

namespace test {

inline bool SameFields(const CObjQuantity& a, const CObjQuantity& b)
{
    return a.m_minutes == b.m_minutes && a.m_count == b.m_count && a.m_countFraction == b.m_countFraction
        && a.m_extra == b.m_extra;
}

}  // namespace test
