#pragma once
// A pattern of up to 32 elements (the lessons of a day, the days of the week, the named slots of the
// week), each on or off, with the mask of the elements that are defined: a pattern built while a move
// is being evaluated may leave some undefined. A new pattern has every element defined.

#include <cstdint>

class CAutoBitPattern {
public:
    CAutoBitPattern() = default;
    CAutoBitPattern(int width, uint32_t bits) : m_width(width), m_bits(bits) {}

    // This width; the bits of both; defined where both are.
    CAutoBitPattern Union(const CAutoBitPattern& other) const;

    bool operator==(const CAutoBitPattern& other) const = default;

    int m_width = 0;
    uint32_t m_bits = 0;
    uint32_t m_defined = 0xFFFFFFFF;
};

// The lessons of one day.
class CAutoLesPattern : public CAutoBitPattern {
public:
    using CAutoBitPattern::CAutoBitPattern;
};
