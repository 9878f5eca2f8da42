#pragma once
// A value held by count by the copies of its holder, and changed only by a sole holder: a move copied
// from a deep base move shares the base's slots and copies just those it changes. Holders on several
// threads share values, so the count is atomic; the last holder to let go deletes the value.

#include <atomic>
#include <cassert>
#include <utility>

// The count of a value's holders, as a base of the value; a copy of the value starts unheld.
class CAutoSharedCount {
public:
    CAutoSharedCount() = default;
    CAutoSharedCount(const CAutoSharedCount&) noexcept {}
    CAutoSharedCount& operator=(const CAutoSharedCount&) noexcept { return *this; }

    // Holders come only by copies of a holder, so none can come while a sole holder changes it.
    bool IsSole() const { return m_holders.load(std::memory_order_acquire) == 1; }

private:
    template <class T>
    friend class CAutoShared;

    mutable std::atomic<int> m_holders{0};
};

template <class T>
class CAutoShared {
public:
    CAutoShared() = default;
    // A new value, held alone.
    static CAutoShared Make() { return CAutoShared(new T()); }
    CAutoShared(const CAutoShared& other) noexcept : m_pValue(other.m_pValue)
    {
        if (m_pValue)
            Count().fetch_add(1, std::memory_order_relaxed);
    }
    CAutoShared(CAutoShared&& other) noexcept : m_pValue(std::exchange(other.m_pValue, nullptr)) {}
    CAutoShared& operator=(const CAutoShared& other) noexcept
    {
        CAutoShared(other).swap(*this);
        return *this;
    }
    CAutoShared& operator=(CAutoShared&& other) noexcept
    {
        CAutoShared(std::move(other)).swap(*this);
        return *this;
    }
    ~CAutoShared() { reset(); }

    void reset() noexcept
    {
        // The release orders this holder's reads before whoever deletes or changes the value next.
        if (m_pValue && Count().fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete m_pValue;
        m_pValue = nullptr;
    }
    void swap(CAutoShared& other) noexcept { std::swap(m_pValue, other.m_pValue); }

    explicit operator bool() const { return m_pValue != nullptr; }
    bool operator==(const CAutoShared& other) const { return m_pValue == other.m_pValue; }
    const T* get() const { return m_pValue; }
    const T& operator*() const { return *m_pValue; }
    const T* operator->() const { return m_pValue; }
    bool IsSole() const { return m_pValue->IsSole(); }
    // The value to change, which only its sole holder may.
    T& Mutable()
    {
        assert(IsSole());
        return *m_pValue;
    }

private:
    explicit CAutoShared(T* value) : m_pValue(value) { Count().store(1, std::memory_order_relaxed); }
    std::atomic<int>& Count() const { return static_cast<const CAutoSharedCount*>(m_pValue)->m_holders; }

    T* m_pValue = nullptr;
};
