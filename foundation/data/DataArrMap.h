#pragma once
// The program's array used as an ordered set. Two element relations decide what it holds:
// - equal (IsEqualElement): the element type's own equality; the comparisons of whole arrays and of a
//   single value use it (operator==, HasEqualElements, IsSubsetOf, FindEqual);
// - match (IsSameElement): membership; the empty and duplicate tests of Add and the searches behind
//   Find, Lookup, Remove, Compact and the set operations use it. It is equal unless a subclass loosens
//   it (a reference list matches by object alone).
// No two elements match and no element matches the empty value, which stands in for removed slots
// while a bulk removal scans and is what GetAt gives outside the array. Elements keep their order of
// insertion until a sort. The capacity grows by the grow step only, never by doubling, and every
// search is a linear scan from the first element. Nothing here locks or reports an error.

#include "platform/win/BaseTypes.h"

#include <algorithm>
#include <concepts>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>

// How Sort orders an element type (numbers and pointers by value) and, for element types that begin
// with a text, which text SortByText compares. An element type with an order or a text of its own
// specialises it with Before (a sorts before b) or Text (the element's text).
template <class T>
struct CDataArrMapOrder {
    static bool Before(const T& a, const T& b) { return std::less<T>()(a, b); }
};

template <class T>
class CDataArrMap {
public:
    // Room for reserve elements; with initial, its first reserve values are added (the empty value
    // and duplicates among them are dropped).
    explicit CDataArrMap(int reserve = 0, const T& emptyValue = T(), const T* initial = nullptr) : m_emptyValue(emptyValue)
    {
        Reserve(reserve);
        if (initial) {
            for (int i = 0; i < reserve; ++i)
                CDataArrMap::Add(initial[i]);
        }
    }
    CDataArrMap(const CDataArrMap& other) : m_emptyValue(other.m_emptyValue) { CDataArrMap::Copy(other); }
    CDataArrMap& operator=(const CDataArrMap& other)
    {
        Copy(other);
        return *this;
    }
    // Takes the other array's buffer, flags and empty value and keeps its own grow step; the other
    // array is left empty without a buffer, with its flags and empty value.
    CDataArrMap(CDataArrMap&& other) noexcept(std::is_nothrow_copy_constructible_v<T>)
        : m_elements(std::move(other.m_elements)),
          m_capacity(std::exchange(other.m_capacity, 0)),
          m_count(std::exchange(other.m_count, 0)),
          m_flags(other.m_flags),
          m_emptyValue(other.m_emptyValue)
    {
    }
    CDataArrMap& operator=(CDataArrMap&& other) noexcept(std::is_nothrow_copy_assignable_v<T>)
    {
        if (&other != this) {
            m_emptyValue = other.m_emptyValue;
            m_elements = std::move(other.m_elements);
            m_capacity = std::exchange(other.m_capacity, 0);
            m_count = std::exchange(other.m_count, 0);
            m_flags = other.m_flags;
        }
        return *this;
    }
    virtual ~CDataArrMap() = default;

    virtual bool IsEqualElement(const T& a, const T& b) const { return a == b; }
    virtual bool IsSameElement(const T& element, const T& value) const { return IsEqualElement(element, value); }

    // Setting the empty value leaves the array empty.
    virtual void Set(const T& value)
    {
        RemoveAll(true);
        Add(value);
    }

    // Takes the other array's empty value, elements (in a buffer of exactly their count) and flags;
    // the grow step stays.
    virtual void Copy(const CDataArrMap& other)
    {
        if (&other == this)
            return;
        m_emptyValue = other.m_emptyValue;
        RemoveAll(true);
        if (other.m_count > 0) {
            m_elements = std::make_unique<T[]>(other.m_count);
            std::copy_n(other.m_elements.get(), other.m_count, m_elements.get());
            m_capacity = m_count = other.m_count;
        }
        m_flags = other.m_flags;
    }

    virtual void AddArray(const CDataArrMap& other)
    {
        if (&other == this)
            return;
        Reserve(other.m_count);
        for (int i = 0; i < other.m_count; ++i)
            Add(other.m_elements[i]);
    }

    virtual void Add(const T& value)
    {
        if (IsSameElement(m_emptyValue, value) || Find(value) >= 0)
            return;
        AddUnchecked(value);
    }

    // A one-element array removes by shifting; a longer one marks what it finds and compacts once,
    // so that positions hold still while it scans. Removing the array from itself changes nothing.
    virtual void RemoveArray(const CDataArrMap& other)
    {
        if (&other == this)
            return;
        const bool mark = other.m_count > 1;
        bool found = false;
        for (int i = 0; i < other.m_count; ++i) {
            const int index = Find(other.m_elements[i]);
            if (index >= 0) {
                RemoveAt(index, mark);
                found = true;
            }
        }
        if (found && mark)
            Compact();
    }

    virtual void Remove(const T& value) { RemoveAt(Find(value), false); }

    // Keeps, in their order, the elements that the other array's own match finds.
    virtual void IntersectWith(const CDataArrMap& other)
    {
        if (&other == this)
            return;
        bool marked = false;
        for (int i = 0; i < m_count; ++i) {
            if (!other.Lookup(m_elements[i])) {
                RemoveAt(i, true);
                marked = true;
            }
        }
        if (marked)
            Compact();
    }

    // Adds up to n new elements from the front of the other array (n = -1: all of it); an element
    // that is already here, or empty, does not count.
    virtual void AddFirst(const CDataArrMap& other, int n)
    {
        if (n == -1 || n > other.m_count)
            n = other.m_count;
        Reserve(n);
        for (int i = 0; i < n; ++i) {
            const int count = m_count;
            Add(other.m_elements[i]);
            if (m_count == count)
                n = std::min(n + 1, other.m_count);
        }
    }

    // True when the array holds exactly one element and it is equal to the value.
    virtual bool operator==(const T& value) const { return m_count == 1 && IsEqualElement(m_elements[0], value); }
    // Arrays whose flags differ are never equal; otherwise the elements decide, in any order.
    virtual bool operator==(const CDataArrMap& other) const { return m_flags == other.m_flags && HasEqualElements(other); }
    virtual bool operator!=(const T& value) const { return !(*this == value); }
    virtual bool operator!=(const CDataArrMap& other) const { return &other != this && !(*this == other); }

    // Same count, and the other array's match finds every element of this one.
    virtual bool HasSameElements(const CDataArrMap& other) const { return HasAllOf(other, &CDataArrMap::Find); }
    // Same count, and the other array holds an equal element for every element of this one.
    virtual bool HasEqualElements(const CDataArrMap& other) const { return HasAllOf(other, &CDataArrMap::FindEqual); }

    virtual bool IsSubsetOf(const CDataArrMap& other) const
    {
        if (&other == this)
            return true;
        if (other.m_count < m_count)
            return false;
        return std::ranges::all_of(Elements(), [&other](const T& element) { return other.FindEqual(element) >= 0; });
    }

    // Adds each value in turn, with room made for all of them first.
    template <std::convertible_to<T>... Values>
    void AddValues(const Values&... values)
    {
        Reserve(static_cast<int>(sizeof...(values)));
        (Add(values), ...);
    }

    // Exchanges elements, buffers, flags and empty values with the other array; each keeps its grow step.
    void Swap(CDataArrMap& other)
    {
        std::swap(m_elements, other.m_elements);
        std::swap(m_capacity, other.m_capacity);
        std::swap(m_count, other.m_count);
        std::swap(m_flags, other.m_flags);
        std::swap(m_emptyValue, other.m_emptyValue);
    }

    // With free the buffer goes too; without, only the count drops to 0.
    void RemoveAll(bool free)
    {
        m_count = 0;
        if (free) {
            m_elements.reset();
            m_capacity = 0;
        }
    }

    // Makes room for n elements more than the count, in a buffer of exactly that size.
    void Reserve(int n)
    {
        if (n <= 0 || n <= m_capacity - m_count)
            return;
        const int capacity = m_count + std::min(n, std::numeric_limits<int>::max() - m_count);
        auto elements = std::make_unique<T[]>(capacity);
        std::ranges::move(Elements(), elements.get());
        m_elements = std::move(elements);
        m_capacity = capacity;
    }

    // Appends without the empty and duplicate tests; returns the new count.
    int AddUnchecked(const T& value)
    {
        if (m_count < m_capacity) {
            m_elements[m_count] = value;
        } else {
            T kept(value);  // value may be an element of this array, which growing moves
            Reserve(m_growBy);
            m_elements[m_count] = std::move(kept);
        }
        return ++m_count;
    }

    // With mark the element is overwritten with the empty value (Compact closes the gap later);
    // without, the elements after it move down, and the last element's removal frees the buffer. An
    // index outside the array changes nothing.
    void RemoveAt(int index, bool mark)
    {
        if (index < 0 || index >= m_count)
            return;
        if (mark) {
            m_elements[index] = m_emptyValue;
        } else if (m_count == 1) {
            RemoveAll(true);
        } else {
            std::ranges::move(Elements().subspan(index + 1), &m_elements[index]);
            --m_count;
        }
    }

    // Drops the elements that match the empty value, keeping the order of the rest and the capacity.
    void Compact()
    {
        // Iterator form: clang 14 cannot take ranges::remove_if over a span with this standard library.
        const std::span<T> elements = Elements();
        const auto end = std::remove_if(elements.begin(), elements.end(),
            [this](const T& element) { return IsSameElement(element, m_emptyValue); });
        m_count = static_cast<int>(end - elements.begin());
    }

    // The index of the first element that matches the value, or -1.
    int Find(const T& value) const { return IndexOf(value, &CDataArrMap::IsSameElement); }
    // The index of the first element equal to the value, or -1.
    int FindEqual(const T& value) const { return IndexOf(value, &CDataArrMap::IsEqualElement); }

    // The first element that matches the value, or null.
    const T* Lookup(const T& value) const { return GetPtrAt(Find(value)); }
    T* Lookup(const T& value) { return const_cast<T*>(std::as_const(*this).Lookup(value)); }

    // A copy of the element, or of the empty value outside the array.
    T GetAt(int index) const
    {
        const T* element = GetPtrAt(index);
        return element ? *element : m_emptyValue;
    }
    // The element, or null outside the array.
    const T* GetPtrAt(int index) const { return index >= 0 && index < m_count ? &m_elements[index] : nullptr; }
    T* GetPtrAt(int index) { return const_cast<T*>(std::as_const(*this).GetPtrAt(index)); }
    // With wrap, an index outside a list that is not empty counts round from the other end.
    const T* GetAtWrap(int index, bool wrap) const
    {
        if (wrap && m_count > 0 && (index < 0 || index >= m_count))
            index = ((index % m_count) + m_count) % m_count;
        return GetPtrAt(index);
    }

    int GetCount() const { return m_count; }
    std::span<const T> GetElements() const { return Elements(); }
    bool IsEmpty() const { return m_count == 0; }
    int GetCapacity() const { return m_capacity; }

    // A step below 1 counts as 1: a full buffer must always grow.
    void SetGrowBy(short step) { m_growBy = std::max<short>(step, 1); }

    WORD GetFlags() const { return m_flags; }
    void SetFlags(WORD flags) { m_flags = flags; }

    // A new empty value must match no element held.
    const T& GetEmptyValue() const { return m_emptyValue; }
    void SetEmptyValue(const T& emptyValue) { m_emptyValue = emptyValue; }

    // The elements of this array that the other array's match finds, in this array's order, with this
    // array's empty value and flags.
    CDataArrMap Intersect(const CDataArrMap& other) const
    {
        if (&other == this)
            return *this;
        CDataArrMap common(m_count, m_emptyValue);
        common.m_flags = m_flags;
        for (const T& element : Elements()) {
            if (other.Find(element) >= 0)
                common.AddUnchecked(element);
        }
        return common;
    }

    // Whether the other array's match finds some element of this one.
    bool Intersects(const CDataArrMap& other) const
    {
        return std::ranges::any_of(Elements(), [&other](const T& element) { return other.Find(element) >= 0; });
    }

    // Sorts are not stable. Sort orders by CDataArrMapOrder<T>::Before, SortByText by the ordinal order
    // of CDataArrMapOrder<T>::Text.
    void Sort(bool ascending) { SortBy(ascending, &CDataArrMapOrder<T>::Before); }
    void SortByText(bool ascending)
        requires requires(const T& element) { CDataArrMapOrder<T>::Text(element); }
    {
        SortBy(ascending, [](const T& a, const T& b) { return CDataArrMapOrder<T>::Text(a) < CDataArrMapOrder<T>::Text(b); });
    }
    // compare (a, b) is negative when a goes before b, as a quicksort comparison.
    template <class Compare>
    void SortWith(Compare compare)
    {
        std::ranges::sort(Elements(), [&compare](const T& a, const T& b) { return compare(a, b) < 0; });
    }

private:
    // The elements in use.
    std::span<T> Elements() const { return {m_elements.get(), static_cast<std::size_t>(m_count)}; }

    using Relation = bool (CDataArrMap::*)(const T&, const T&) const;
    using Search = int (CDataArrMap::*)(const T&) const;

    int IndexOf(const T& value, Relation relation) const
    {
        for (int i = 0; i < m_count; ++i) {
            if ((this->*relation)(m_elements[i], value))
                return i;
        }
        return -1;
    }

    // Whether both arrays have the same count and the other array's search finds every element here.
    bool HasAllOf(const CDataArrMap& other, Search search) const
    {
        if (&other == this)
            return true;
        if (other.m_count != m_count)
            return false;
        return std::ranges::all_of(Elements(), [&other, search](const T& element) { return (other.*search)(element) >= 0; });
    }

    // A list in order but perhaps for its last element, as a list is when a member has just joined it, is
    // checked in one pass and its last element put in place by a binary search. Only without ties, when
    // the order is the one any sort would give.
    template <class Before>
    void SortBy(bool ascending, Before before)
    {
        const auto order = [ascending, &before](const T& a, const T& b) { return ascending ? before(a, b) : before(b, a); };
        const std::span<T> elements = Elements();
        if (elements.size() < 2)
            return;
        const auto last = elements.end() - 1;
        const auto tieOrDisorder = [&order](const T& a, const T& b) { return !order(a, b); };
        if (std::adjacent_find(elements.begin(), last, tieOrDisorder) == last) {
            const auto place = std::upper_bound(elements.begin(), last, *last, order);
            if (place == elements.begin() || order(*(place - 1), *last)) {
                std::rotate(place, last, elements.end());
                return;
            }
        }
        std::ranges::sort(elements, order);
    }

    std::unique_ptr<T[]> m_elements;  // null until the first reservation; all capacity elements constructed
    int m_capacity = 0;
    int m_count = 0;  // elements 0 .. count-1 are in use
    short m_growBy = 2;
    WORD m_flags = 1;  // interpreted by subclasses (a text list's separators); compared by operator==
    T m_emptyValue;
};
