#pragma once
// The values a constraint measures on a pattern, with a flag per value for one that cannot be
// measured yet because part of the pattern is undefined. 32000 is no value.

#include <cstddef>
#include <vector>

class CAutoValueArray {
public:
    static constexpr int kNoValue = 32000;

    CAutoValueArray() = default;
    // One value, determined.
    explicit CAutoValueArray(int value) : m_values{value}, m_undetermined{0} {}

    void CopyFrom(const CAutoValueArray& other) { *this = other; }
    // No values, the storage kept for the next measure.
    void Clear()
    {
        m_values.clear();
        m_undetermined.clear();
    }
    // New elements are 0 and determined.
    void SetSize(int n);
    // The flags stay.
    void Fill(int value);
    int GetSize() const { return static_cast<int>(m_values.size()); }
    // An index outside the array is the framework's invalid-argument failure. Inline, as the setters:
    // the workers read and write every item of every instance they weigh.
    int Get(int i) const
    {
        CheckIndex(i, GetSize());
        return m_values[static_cast<size_t>(i)];
    }
    bool IsUndetermined(int i) const
    {
        CheckIndex(i, GetSize());
        return m_undetermined[static_cast<size_t>(i)] != 0;
    }
    // Both grow to i + 1 elements when needed.
    void SetAt(int value, int i)
    {
        GrowTo(i);
        m_values[static_cast<size_t>(i)] = value;
    }
    void SetUndetermined(int i)
    {
        GrowTo(i);
        m_undetermined[static_cast<size_t>(i)] = 1;
    }
    // Of the values other than 32000.
    int Sum() const;

private:
    void GrowTo(int i)
    {
        CheckIndex(i, i + 1);
        if (i >= GetSize())
            SetSize(i + 1);
    }
    static void CheckIndex(int i, int size)
    {
        if (i < 0 || i >= size)
            ThrowBadIndex();
    }
    [[noreturn]] static void ThrowBadIndex();

    std::vector<int> m_values;
    std::vector<int> m_undetermined;
};
