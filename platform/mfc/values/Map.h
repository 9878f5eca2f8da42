#pragma once
// The framework's hash map and the typed maps built on it. Keys hash with HashKey and compare with
// CompareElements (CollectionHelpers.h); the table has 17 buckets unless InitHashTable says otherwise
// and is made on the first insertion. The walk from GetStartPosition visits the buckets in order, the
// newest entry of a bucket first. While walking, the entry GetNextAssoc has just returned may be
// removed; removing any other entry, or adding one, leaves the rest of the walk undefined.

#include "platform/mfc/values/CollectionHelpers.h"
#include "platform/mfc/values/InvalidArgException.h"
#include "platform/mfc/values/String.h"
#include "platform/ui/WindowTypes.h"
#include "platform/win/BaseTypes.h"

#include <utility>
#include <vector>

// Window handles are small numbers, not addresses: the pointer hash would shift their index away.
template <>
inline UINT HashKey<HWND>(HWND key)
{
    return static_cast<UINT>(reinterpret_cast<UINT_PTR>(key));
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap {
public:
    // The block size is how many entries the framework allocates at a time; here each entry is
    // allocated on its own.
    explicit CMap(INT_PTR /*blockSize*/ = 10) {}
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;
    virtual ~CMap() { RemoveAll(); }

    INT_PTR GetCount() const { return m_count; }
    INT_PTR GetSize() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }

    bool Lookup(ARG_KEY key, VALUE& value) const
    {
        const Assoc* assoc = Find(key, HashKey<ARG_KEY>(key));
        if (!assoc)
            return false;
        value = assoc->value;
        return true;
    }

    // The value stored under the key, entered with a value-initialised VALUE when missing.
    VALUE& operator[](ARG_KEY key)
    {
        const UINT hash = HashKey<ARG_KEY>(key);
        if (Assoc* assoc = Find(key, hash))
            return assoc->value;
        if (m_buckets.empty())
            m_buckets.assign(m_hashSize, nullptr);
        Assoc*& head = m_buckets[hash % m_hashSize];
        head = new Assoc{head, hash, KEY(key), VALUE()};
        ++m_count;
        return head->value;
    }

    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }

    bool RemoveKey(ARG_KEY key)
    {
        if (m_buckets.empty())
            return false;
        const UINT hash = HashKey<ARG_KEY>(key);
        for (Assoc** link = &m_buckets[hash % m_hashSize]; *link; link = &(*link)->next) {
            if ((*link)->hash == hash && CompareElements(&(*link)->key, &key)) {
                delete std::exchange(*link, (*link)->next);
                --m_count;
                return true;
            }
        }
        return false;
    }

    // Empties the map and frees its table; the table size stays.
    void RemoveAll()
    {
        for (Assoc* head : m_buckets) {
            while (head)
                delete std::exchange(head, head->next);
        }
        m_buckets = std::vector<Assoc*>();
        m_count = 0;
    }

    POSITION GetStartPosition() const { return PositionOf(FirstFrom(0)); }

    // The entry at the position; the position moves on to the next entry, null after the last.
    void GetNextAssoc(POSITION& next, KEY& key, VALUE& value) const
    {
        const Assoc* assoc = AssocOf(next);
        if (!assoc)
            AfxThrowInvalidArgException();
        next = PositionOf(assoc->next ? assoc->next : FirstFrom(assoc->hash % m_hashSize + 1));
        key = assoc->key;
        value = assoc->value;
    }

    // Sets the number of buckets (best a prime a little above the expected count); entries already
    // stored move to their new buckets.
    void InitHashTable(UINT hashSize, bool allocNow = true)
    {
        if (hashSize == 0)
            AfxThrowInvalidArgException();
        std::vector<Assoc*> old = std::move(m_buckets);
        m_buckets = std::vector<Assoc*>();
        m_hashSize = hashSize;
        if (allocNow || m_count)
            m_buckets.assign(m_hashSize, nullptr);
        for (Assoc* assoc : old) {
            while (assoc) {
                Assoc* next = assoc->next;
                Assoc*& head = m_buckets[assoc->hash % m_hashSize];
                assoc->next = head;
                head = assoc;
                assoc = next;
            }
        }
    }

private:
    struct Assoc {
        Assoc* next;
        UINT hash;  // the whole hash, so that entries can move to another table size
        KEY key;
        VALUE value;
    };

    static const Assoc* AssocOf(POSITION position) { return reinterpret_cast<const Assoc*>(position); }
    static POSITION PositionOf(const Assoc* assoc) { return reinterpret_cast<POSITION>(const_cast<Assoc*>(assoc)); }

    Assoc* Find(ARG_KEY key, UINT hash) const
    {
        if (m_buckets.empty())
            return nullptr;
        for (Assoc* assoc = m_buckets[hash % m_hashSize]; assoc; assoc = assoc->next) {
            if (assoc->hash == hash && CompareElements(&assoc->key, &key))
                return assoc;
        }
        return nullptr;
    }

    // The head of the first non-empty bucket from the index on, or null.
    const Assoc* FirstFrom(std::size_t bucket) const
    {
        for (; bucket < m_buckets.size(); ++bucket) {
            if (m_buckets[bucket])
                return m_buckets[bucket];
        }
        return nullptr;
    }

    // The map owns every entry chained from its buckets: created by operator[], deleted by RemoveKey
    // and RemoveAll.
    std::vector<Assoc*> m_buckets;
    UINT m_hashSize = 17;
    INT_PTR m_count = 0;
};

class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
public:
    using CMap<void*, void*, void*, void*>::CMap;
};

class CMapStringToPtr : public CMap<CString, LPCTSTR, void*, void*> {
public:
    using CMap<CString, LPCTSTR, void*, void*>::CMap;
};

class CMapStringToString : public CMap<CString, LPCTSTR, CString, LPCTSTR> {
public:
    using CMap<CString, LPCTSTR, CString, LPCTSTR>::CMap;
};
