#pragma once
// Patterns kept per group beside a move, copied and cleared with it; each pattern is owned here.

#include "engine/patterns/AutoPattern.h"

#include <memory>
#include <unordered_map>

class CAutoGroup;

class CAutoGroupPatterns {
public:
    explicit CAutoGroupPatterns(int value) : m_value(value) {}
    CAutoGroupPatterns(const CAutoGroupPatterns&) = delete;
    CAutoGroupPatterns& operator=(const CAutoGroupPatterns&) = delete;
    virtual ~CAutoGroupPatterns() = default;

    void Clear() { m_patterns.clear(); }
    // Copies of the other's patterns, each made for its group's engine.
    void CopyFrom(const CAutoGroupPatterns& other);

    int m_value;
    std::unordered_map<CAutoGroup*, std::unique_ptr<CAutoPattern>> m_patterns;
};
