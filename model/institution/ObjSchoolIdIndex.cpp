/*
 * Keeps identifiers in two stores: a linearly probed table for short ones and a hash map for the
 * rest. FitsInline picks the store and computes the hash, so Find, Assign and Remove all start
 * with it and agree on where an identifier lies. The probe in SlotFor needs a capacity that is a
 * power of two and a free slot to stop at; Assign sees to both by growing before it inserts, and
 * the others turn back while the table is empty. The index holds plain pointers and owns no
 * object.
 */
#include "model/institution/ObjSchoolIdIndex.h"

#include "foundation/text/UtilString.h"

#include <algorithm>
#include <utility>

namespace {

// Has to be a power of two, since size - 1 serves as the mask; doubling keeps it one. With 64
// slots the 33rd identifier makes the table grow, as 33 * 2 > 64.
constexpr std::size_t kFirstCapacity = 64;

}  // namespace

std::size_t CObjSchoolIdIndex::LongIdHash::operator()(const CString& id) const
{
    return HashOf(ViewOf(id));
}

bool CObjSchoolIdIndex::LongIdEqual::operator()(std::wstring_view left, const CString& right) const
{
    return left == ViewOf(right);
}

// FNV-1a over the characters rather than over their bytes, with the high half folded in, on which the
// table's low bits would not depend otherwise: a look-up hashes an identifier of a few characters.
std::size_t CObjSchoolIdIndex::HashOf(std::wstring_view id)
{
    std::uint64_t hash = 0xCBF29CE484222325;
    for (const wchar_t ch : id)
        hash = (hash ^ static_cast<std::uint32_t>(ch)) * 0x100000001B3;
    return static_cast<std::size_t>(hash ^ (hash >> 32));
}

// The hash counts only when the result is true: it stays untouched for a text that is too long,
// yet is set for one refused over a wide character.
bool CObjSchoolIdIndex::FitsInline(std::wstring_view id, std::size_t& hash)
{
    if (id.size() > kInlineLength)
        return false;
    std::uint32_t bits = 0;
    for (const wchar_t ch : id)
        bits |= static_cast<std::uint32_t>(ch);
    hash = HashOf(id);
    return bits <= 0xFFFF;
}

bool CObjSchoolIdIndex::Holds(const Slot& slot, std::uint32_t hash, std::wstring_view id)
{
    // The length test comes before std::equal, which would otherwise read past the slot's
    // characters.
    return slot.hash == hash && slot.length == id.size()
           && std::equal(id.begin(), id.end(), slot.id,
                         [](wchar_t ch, char16_t held) { return static_cast<std::uint32_t>(ch) == held; });
}

std::size_t CObjSchoolIdIndex::SlotFor(std::size_t hash, std::wstring_view id) const
{
    const std::size_t mask = m_slots.size() - 1;
    const auto stored = static_cast<std::uint32_t>(hash);
    // The probe wraps: in 64 slots, 63 is followed by 0.
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = m_slots[at];
        if (slot.obj == nullptr || Holds(slot, stored, id))
            return at;
    }
}

CObj* CObjSchoolIdIndex::Find(std::wstring_view id) const
{
    std::size_t hash = 0;
    if (!FitsInline(id, hash)) {
        const auto found = m_long.find(id);
        return found != m_long.end() ? found->second : nullptr;
    }
    if (m_used == 0)
        return nullptr;
    return m_slots[SlotFor(hash, id)].obj;
}

void CObjSchoolIdIndex::Prefetch(std::wstring_view id) const
{
    if (std::size_t hash = 0; m_used != 0 && FitsInline(id, hash))
        __builtin_prefetch(&m_slots[hash & (m_slots.size() - 1)]);
}

void CObjSchoolIdIndex::Assign(const CString& id, CObj& obj)
{
    const std::wstring_view text = ViewOf(id);
    std::size_t hash = 0;
    if (!FitsInline(text, hash)) {
        m_long[id] = &obj;
        return;
    }
    // At most half full, so that a probe for a missing identifier stays short too.
    if ((m_used + 1) * 2 > m_slots.size())
        Grow();
    // Taken after Grow, which replaces the slots and would leave an earlier reference dangling.
    Slot& slot = m_slots[SlotFor(hash, text)];
    if (slot.obj == nullptr) {
        ++m_used;
        slot.hash = static_cast<std::uint32_t>(hash);
        slot.length = static_cast<std::uint16_t>(text.size());
        std::copy(text.begin(), text.end(), slot.id);
    }
    slot.obj = &obj;
}

void CObjSchoolIdIndex::Remove(const CString& id, const CObj& obj)
{
    const std::wstring_view text = ViewOf(id);
    std::size_t hash = 0;
    if (!FitsInline(text, hash)) {
        const auto found = m_long.find(id);
        if (found != m_long.end() && found->second == &obj)
            m_long.erase(found);
        return;
    }
    if (m_used == 0)
        return;
    // For an identifier that is not held this is a free slot, whose null object ends the removal
    // below.
    std::size_t hole = SlotFor(hash, text);
    if (m_slots[hole].obj != &obj)
        return;
    // The slots after it that probed past the hole move back into it, so no probe stops short.
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = (hole + 1) & mask; m_slots[at].obj != nullptr; at = (at + 1) & mask) {
        const std::size_t home = m_slots[at].hash & mask;
        // Distances are masked so that they hold across the wrap. With the hole at 5, an entry at
        // 7 with home 4 moves (3 >= 2), while one with home 6 stays (1 < 2), its probe never
        // crossing the hole.
        if (((at - home) & mask) >= ((at - hole) & mask)) {
            m_slots[hole] = m_slots[at];
            hole = at;
        }
    }
    m_slots[hole] = Slot();
    --m_used;
}

void CObjSchoolIdIndex::Clear()
{
    m_slots.clear();
    m_used = 0;
    m_long.clear();
}

void CObjSchoolIdIndex::Grow()
{
    const std::size_t capacity = std::max(kFirstCapacity, m_slots.size() * 2);
    const std::vector<Slot> held = std::exchange(m_slots, std::vector<Slot>(capacity));
    const std::size_t mask = m_slots.size() - 1;
    for (const Slot& slot : held) {
        if (slot.obj == nullptr)
            continue;
        // The identifiers held are distinct, so the first free slot will do and no characters are
        // compared.
        std::size_t at = slot.hash & mask;
        while (m_slots[at].obj != nullptr)
            at = (at + 1) & mask;
        m_slots[at] = slot;
    }
}
