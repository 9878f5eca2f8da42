#pragma once
// The moves a search has generated, known by their key texts for the rest of the search. A text is
// kept as a 96-bit digest in an open-addressed table, 16 to 32 bytes a key, so that a search of
// hours stays within its bound: at the cap no key is added and the search ends as if its time were
// up. A false duplicate of two texts is as likely as two random 96-bit numbers being equal. A search
// may leave its places, emptied, to the next one, which then neither allocates nor faults them in.

#include "platform/mfc/values/String.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class CAutoKnownKeys {
public:
    using Digest = std::array<uint32_t, 3>;
    enum Result : int {
        kAdded = 0,
        kKnown = 1,
        kFull = 2,
    };

    // The digest of a text handed over in pieces, equal to that of the whole text whatever the pieces.
    class Digester {
    public:
        void Append(const wchar_t* chars, size_t count);
        Digest Finish() const;

    private:
        void Mix(uint64_t word);

        uint64_t m_h1 = 0x9E3779B97F4A7C15ULL;
        uint64_t m_h2 = 0xC2B2AE3D27D4EB4FULL;
        uint64_t m_length = 0;
        // The odd character of the pieces so far, which waits for its pair.
        uint32_t m_pending = 0;
    };

    // Never all zero, the mark of a free place.
    static Digest MakeDigest(const CString& text);
    // A share of the machine's memory at the largest cost of a key.
    static size_t DefaultCap();

    // Places emptied for a later set of keys.
    struct Spare {
        std::vector<Digest> m_places;
    };

    explicit CAutoKnownKeys(size_t cap = DefaultCap()) : m_cap(cap) {}

    Result Add(const Digest& digest);
    bool Contains(const Digest& digest) const;
    void Clear();
    // Clear, the places emptied into the spare unless they are more than a search mostly needs.
    void ClearInto(Spare& spare);
    // Empty, on the spare's places when it has some.
    void StartOn(Spare& spare);
    void SetCap(size_t cap) { m_cap = cap; }

    size_t GetCap() const { return m_cap; }
    size_t GetCount() const { return m_count; }
    size_t GetBytes() const { return m_places.capacity() * sizeof(Digest); }

private:
    static constexpr size_t kFirstPlaces = 1024;
    // 192 KB: emptying them costs less than faulting them in, and a search of seconds fills them.
    static constexpr size_t kMostKeptPlaces = 16384;

    size_t Find(const Digest& digest) const;
    void Grow();

    std::vector<Digest> m_places;
    size_t m_count = 0;
    size_t m_cap;
};
