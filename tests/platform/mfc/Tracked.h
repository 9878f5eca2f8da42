#pragma once
// An element that counts its live instances, so that a test sees every element a collection makes
// destroyed exactly once.

class Tracked {
public:
    static inline int live = 0;

    Tracked(int value = 0) : m_value(value) { ++live; }  // NOLINT(google-explicit-constructor)
    Tracked(const Tracked& other) : m_value(other.m_value) { ++live; }
    Tracked& operator=(const Tracked&) = default;
    ~Tracked() { --live; }

    int Value() const { return m_value; }
    bool operator==(const Tracked&) const = default;

private:
    int m_value;
};
