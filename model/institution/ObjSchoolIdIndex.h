#pragma once
// The institution's objects by identifier. Reading a timetable looks up an object for every lesson,
// so a short identifier (the usual kind) lies in its slot of an open-addressed table, and a look-up
// touches one slot or a few side by side; a long one, or one with characters beyond 16 bits, is kept
// in a map of its own.

#include "foundation/text/UtilString.h"
#include "platform/mfc/values/String.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

class CObj;

class CObjSchoolIdIndex {
public:
    // Null when no object holds the identifier, given as a string or as its characters alone.
    CObj* Find(std::wstring_view id) const;
    CObj* Find(const CString& id) const { return Find(ViewOf(id)); }
    CObj* Find(LPCTSTR id) const { return Find(std::wstring_view(id != nullptr ? id : L"")); }
    // Fetches the slot where a look-up of the identifier starts into the cache, for a look-up soon after.
    void Prefetch(std::wstring_view id) const;
    // The identifier names the object from now on, in place of any other.
    void Assign(const CString& id, CObj& obj);
    // Forgets the identifier when it names this object.
    void Remove(const CString& id, const CObj& obj);
    void Clear();

private:
    static constexpr std::size_t kInlineLength = 9;
    // 32 bytes: two to a cache line.
    struct Slot {
        CObj* obj = nullptr;  // null: free
        std::uint32_t hash = 0;
        std::uint16_t length = 0;
        char16_t id[kInlineLength] = {};
    };
    // Long identifiers are looked up by their characters too, without a string made of them.
    struct LongIdHash {
        using is_transparent = void;
        std::size_t operator()(std::wstring_view id) const { return HashOf(id); }
        std::size_t operator()(const CString& id) const;
    };
    struct LongIdEqual {
        using is_transparent = void;
        bool operator()(std::wstring_view left, const CString& right) const;
        bool operator()(const CString& left, const CString& right) const { return left == right; }
    };

    static std::size_t HashOf(std::wstring_view id);
    // Whether the identifier lies in a slot (at most kInlineLength characters of 16 bits), and then its hash.
    static bool FitsInline(std::wstring_view id, std::size_t& hash);
    static bool Holds(const Slot& slot, std::uint32_t hash, std::wstring_view id);
    // The slot holding the identifier, else the free slot where it would go; the table is never full.
    std::size_t SlotFor(std::size_t hash, std::wstring_view id) const;
    void Grow();

    std::vector<Slot> m_slots;
    std::size_t m_used = 0;
    std::unordered_map<CString, CObj*, LongIdHash, LongIdEqual> m_long;
};
