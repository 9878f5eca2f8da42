#pragma once
// The framework's growing array and the typed arrays built on it. Elements are contiguous, in index
// order (bool elements too, one byte each); new elements are value-initialised (0 for numbers, null for pointers). When the array must grow
// it grows by its grow step, or, without one, by an eighth of its size, at least 4 and at most 1024
// elements; a first buffer is just as large as asked for, or one grow step. An index outside the array
// raises the framework's invalid-argument exception.

#include "platform/mfc/values/InvalidArgException.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <algorithm>
#include <memory>
#include <utility>

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray {
public:
    CArray() = default;
    CArray(const CArray&) = delete;
    CArray& operator=(const CArray&) = delete;
    // Movable, so that arrays can be elements of arrays.
    CArray(CArray&& other) noexcept { Take(other); }
    CArray& operator=(CArray&& other) noexcept
    {
        if (&other != this) {
            Release();
            Take(other);
        }
        return *this;
    }
    virtual ~CArray() { Release(); }

    INT_PTR GetSize() const { return m_size; }
    INT_PTR GetCount() const { return m_size; }
    bool IsEmpty() const { return m_size == 0; }
    INT_PTR GetUpperBound() const { return m_size - 1; }

    // A size of 0 releases the buffer; a grow step of -1 keeps the current one.
    void SetSize(INT_PTR newSize, INT_PTR growBy = -1)
    {
        if (newSize < 0)
            AfxThrowInvalidArgException();
        if (growBy >= 0)
            m_growBy = growBy;
        if (newSize == 0) {
            Release();
            return;
        }
        Reserve(newSize);
        if (newSize > m_size)
            std::uninitialized_value_construct(m_data + m_size, m_data + newSize);
        else
            std::destroy(m_data + newSize, m_data + m_size);
        m_size = newSize;
    }

    void RemoveAll() { SetSize(0); }

    const TYPE& GetAt(INT_PTR index) const { return m_data[Checked(index)]; }
    TYPE& GetAt(INT_PTR index) { return m_data[Checked(index)]; }
    const TYPE& ElementAt(INT_PTR index) const { return GetAt(index); }
    TYPE& ElementAt(INT_PTR index) { return GetAt(index); }
    const TYPE& operator[](INT_PTR index) const { return GetAt(index); }
    TYPE& operator[](INT_PTR index) { return GetAt(index); }
    void SetAt(INT_PTR index, ARG_TYPE newElement) { GetAt(index) = newElement; }

    const TYPE* GetData() const { return m_data; }
    TYPE* GetData() { return m_data; }

    // Grows the array to take the index when it lies past the end.
    void SetAtGrow(INT_PTR index, ARG_TYPE newElement)
    {
        if (index < 0)
            AfxThrowInvalidArgException();
        if (index >= m_size) {
            TYPE kept(newElement);  // newElement may be an element that growing moves
            SetSize(index + 1);
            m_data[index] = std::move(kept);
            return;
        }
        m_data[index] = newElement;
    }

    // Returns the index of the new element.
    INT_PTR Add(ARG_TYPE newElement)
    {
        const INT_PTR index = m_size;
        SetAtGrow(index, newElement);
        return index;
    }

    // Appends copies of the other array's elements (this array included); returns the first new index.
    INT_PTR Append(const CArray& other)
    {
        const INT_PTR oldSize = m_size;
        const INT_PTR count = other.m_size;
        Reserve(oldSize + count);
        std::uninitialized_copy_n(other.m_data, count, m_data + oldSize);
        m_size += count;
        return oldSize;
    }

    void Copy(const CArray& other)
    {
        if (&other == this)
            return;
        SetSize(other.m_size);
        std::copy_n(other.m_data, other.m_size, m_data);
    }

    // Inserts count copies at the index, moving the elements from there up; an index past the end
    // first grows the array to it.
    void InsertAt(INT_PTR index, ARG_TYPE newElement, INT_PTR count = 1)
    {
        if (index < 0 || count < 0)
            AfxThrowInvalidArgException();
        const TYPE kept(newElement);  // newElement may be an element that the insertion moves
        const INT_PTR oldSize = m_size;
        SetSize(std::max(oldSize, index) + count);
        if (index < oldSize)
            std::move_backward(m_data + index, m_data + oldSize, m_data + oldSize + count);
        std::fill_n(m_data + index, count, kept);
    }

    void RemoveAt(INT_PTR index, INT_PTR count = 1)
    {
        if (index < 0 || count < 0 || index + count > m_size)
            AfxThrowInvalidArgException();
        std::move(m_data + index + count, m_data + m_size, m_data + index);
        std::destroy(m_data + m_size - count, m_data + m_size);
        m_size -= count;
    }

private:
    INT_PTR Checked(INT_PTR index) const
    {
        if (index < 0 || index >= m_size)
            AfxThrowInvalidArgException();
        return index;
    }

    // Makes room for newSize elements by the growth rule above.
    void Reserve(INT_PTR newSize)
    {
        if (newSize <= m_capacity)
            return;
        INT_PTR capacity = std::max(newSize, m_growBy);
        if (m_capacity) {
            const INT_PTR step = m_growBy > 0 ? m_growBy : std::clamp<INT_PTR>(m_size / 8, 4, 1024);
            capacity = std::max(newSize, m_capacity + step);
        }
        TYPE* data = std::allocator<TYPE>().allocate(capacity);
        std::uninitialized_move_n(m_data, m_size, data);
        std::destroy_n(m_data, m_size);
        Deallocate();
        m_data = data;
        m_capacity = capacity;
    }

    void Release()
    {
        std::destroy_n(m_data, m_size);
        Deallocate();
        m_data = nullptr;
        m_size = 0;
        m_capacity = 0;
    }

    void Deallocate()
    {
        if (m_data)
            std::allocator<TYPE>().deallocate(m_data, m_capacity);
    }

    void Take(CArray& other)
    {
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
        m_growBy = other.m_growBy;
    }

    TYPE* m_data = nullptr;  // owned: room for m_capacity elements, the first m_size of them constructed
    INT_PTR m_size = 0;
    INT_PTR m_capacity = 0;
    INT_PTR m_growBy = 0;  // 0: the rule of an eighth of the size
};

class CStringArray : public CArray<CString, const CString&> {};
class CUIntArray : public CArray<UINT, UINT> {};
