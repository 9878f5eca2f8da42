/*
 * Hashes texts through two 64-bit lanes and holds the digests in a table probed linearly. The
 * place count starts at 1024 and only doubles, so a mask can replace a division. An all-zero
 * digest marks a free place, which is why Finish never returns one and why emptying means filling
 * with zeros. Add, Contains and Grow all go through Find, which needs a table with at least one
 * free place.
 */
#include "engine/containers/AutoKnownKeys.h"

#include <algorithm>
#include <bit>
#include <utility>
#include <unistd.h>

namespace {

constexpr uint64_t kMultiplier1 = 0x87C37B91114253D5ULL;
constexpr uint64_t kMultiplier2 = 0x4CF5AD432745937FULL;
// Of the machine's memory, at most this share goes to the keys of one search.
constexpr size_t kMemoryShare = 32;
constexpr size_t kMostBytesPerKey = 32;

// Each step can be undone (a shift-xor, or a product with an odd number), so different inputs
// never merge here.
uint64_t Avalanche(uint64_t h)
{
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ULL;
    h ^= h >> 33;
    return h;
}

bool IsFree(const CAutoKnownKeys::Digest& digest) { return (digest[0] | digest[1] | digest[2]) == 0; }

}  // namespace

void CAutoKnownKeys::Digester::Mix(uint64_t word)
{
    // Two lanes over pairs of characters, each feeding the other, mixed to the last bit at the end.
    m_h1 ^= std::rotl(word * kMultiplier1, 31) * kMultiplier2;
    m_h1 = (std::rotl(m_h1, 27) + m_h2) * 5 + 0x52DCE729;
    m_h2 ^= std::rotl(word * kMultiplier2, 33) * kMultiplier1;
    m_h2 = (std::rotl(m_h2, 31) + m_h1) * 5 + 0x38495AB5;
}

// The parity of m_length tells whether m_pending holds a character. "a" then "bc" mixes the pair
// a, b and leaves c waiting, just as "abc" in one piece does.
void CAutoKnownKeys::Digester::Append(const wchar_t* chars, size_t count)
{
    // With an odd length so far, the code below would read chars[0] of an empty piece.
    if (count == 0)
        return;
    size_t i = 0;
    if ((m_length & 1) != 0)
        Mix(m_pending | (static_cast<uint64_t>(static_cast<uint32_t>(chars[i++])) << 32));
    // The cast to 32 bits comes first, so that a negative wchar_t can't spread its sign into the
    // other half of the word.
    for (; i + 1 < count; i += 2)
        Mix(static_cast<uint32_t>(chars[i]) | (static_cast<uint64_t>(static_cast<uint32_t>(chars[i + 1])) << 32));
    if (i < count)
        m_pending = static_cast<uint32_t>(chars[i]);
    m_length += count;
}

CAutoKnownKeys::Digest CAutoKnownKeys::Digester::Finish() const
{
    // A last odd character is paired with nothing.
    Digester last = *this;
    if ((m_length & 1) != 0)
        last.Mix(m_pending);
    // The length keeps an odd text apart from the same text with a zero character added, as both
    // mix the same last word.
    uint64_t h1 = last.m_h1 ^ m_length;
    uint64_t h2 = last.m_h2 ^ m_length;
    h1 += h2;
    h2 += h1;
    h1 = Avalanche(h1);
    h2 = Avalanche(h2);
    h1 += h2;
    h2 += h1;
    Digest digest{static_cast<uint32_t>(h1), static_cast<uint32_t>(h1 >> 32), static_cast<uint32_t>(h2)};
    if (IsFree(digest))
        digest[0] = 1;
    return digest;
}

CAutoKnownKeys::Digest CAutoKnownKeys::MakeDigest(const CString& text)
{
    Digester digester;
    digester.Append(text, static_cast<size_t>(text.GetLength()));
    return digester.Finish();
}

size_t CAutoKnownKeys::DefaultCap()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    const size_t memory = pages > 0 && pageSize > 0 ? static_cast<size_t>(pages) * static_cast<size_t>(pageSize)
                                                    : size_t{1} << 30;
    // With 8 GiB this gives 8,388,608 keys; with the 1 GiB assumed when sysconf fails, 1,048,576.
    return memory / kMemoryShare / kMostBytesPerKey;
}

size_t CAutoKnownKeys::Find(const Digest& digest) const
{
    // A power of two of places: the digest's first word is already uniform.
    const size_t mask = m_places.size() - 1;
    for (size_t place = digest[0] & mask;; place = (place + 1) & mask) {
        if (IsFree(m_places[place]) || m_places[place] == digest)
            return place;
    }
}

CAutoKnownKeys::Result CAutoKnownKeys::Add(const Digest& digest)
{
    if (m_places.empty())
        m_places.resize(kFirstPlaces);
    size_t place = Find(digest);
    // Tested before the cap, so that a full table still reports its keys as known.
    if (!IsFree(m_places[place]))
        return kKnown;
    if (m_count >= m_cap)
        return kFull;
    // At most three quarters full, so that a look-up stays a step or two.
    if ((m_count + 1) * 4 > m_places.size() * 3) {
        // With 1024 places the 769th key gets here. Growing moves the digests, so the place found
        // before no longer holds.
        Grow();
        place = Find(digest);
    }
    m_places[place] = digest;
    ++m_count;
    return kAdded;
}

bool CAutoKnownKeys::Contains(const Digest& digest) const
{
    return !m_places.empty() && !IsFree(m_places[Find(digest)]);
}

void CAutoKnownKeys::Clear()
{
    // The swap gives the memory back, which clear() would not.
    std::vector<Digest>().swap(m_places);
    m_count = 0;
}

void CAutoKnownKeys::ClearInto(Spare& spare)
{
    if (m_places.empty() || m_places.size() > kMostKeptPlaces) {
        Clear();
        return;
    }
    // StartOn takes the places as they are, so they must be free before they are handed over.
    std::ranges::fill(m_places, Digest{});
    spare.m_places = std::exchange(m_places, {});
    m_count = 0;
}

void CAutoKnownKeys::StartOn(Spare& spare)
{
    Clear();
    m_places = std::exchange(spare.m_places, {});
}

void CAutoKnownKeys::Grow()
{
    std::vector<Digest> old(m_places.size() * 2);
    old.swap(m_places);
    // The mask has one more bit now, so each digest is placed anew.
    for (const Digest& digest : old) {
        if (!IsFree(digest))
            m_places[Find(digest)] = digest;
    }
}
