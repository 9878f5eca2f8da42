#pragma once
// A pattern of 24 small values (0 to 31), five bits each, twelve to a 64-bit word, with the same
// layout of defined bits: an element is defined when any of its five is set. In a merged day it says
// which lesson of one time scale stands at each slot.

#include <array>
#include <cstddef>
#include <cstdint>

class CAutoValuePattern {
public:
    static constexpr int kBits = 5;
    static constexpr uint64_t kMask = 0x1F;
    static constexpr int kPerWord = 12;
    static constexpr int kElements = 2 * kPerWord;

    // Values 0, every element defined.
    explicit CAutoValuePattern(int size = 0) : m_size(size) { SetAllDefined(); }

    // The low and high halves of the first word, then of the second; every element defined.
    void SetWords(uint32_t firstLow, uint32_t firstHigh, uint32_t secondLow, uint32_t secondHigh);
    int Get(int i) const;
    // Defines the element.
    void Set(int i, int value);
    bool IsDefined(int i) const;
    // The values stay.
    void ClearDefined() { m_defined = {0, 0}; }
    void SetAllDefined();

    bool operator==(const CAutoValuePattern& other) const = default;

    int m_size = 0;
    std::array<uint64_t, 2> m_values{0, 0};
    std::array<uint64_t, 2> m_defined{0, 0};

private:
    static int Shift(int i) { return kBits * (i % kPerWord); }
};
