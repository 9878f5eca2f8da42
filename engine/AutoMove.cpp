/*
 * Implements the life of a search move: copying, replaying a choice, identifying it by a key and
 * counting its references. The text and the digest of a key come from the same WriteKey pass and
 * differ only in the sink that takes the characters, so both follow one format.
 */
#include "engine/AutoMove.h"

#include "engine/AutoIDInfo.h"
#include "engine/AutoScoredMove.h"
#include "platform/win/sync/Interlocked.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace {

// Writes no terminator and returns the position after the last character; the caller must have
// room for the sign and all digits.
wchar_t* WriteNumber(wchar_t* out, int value)
{
    unsigned magnitude = static_cast<unsigned>(value);
    if (value < 0) {
        *out++ = L'-';
        // Negating as unsigned also works for the smallest int, whose magnitude of 2147483648 does
        // not fit an int.
        magnitude = 0U - magnitude;
    }
    wchar_t digits[std::numeric_limits<unsigned>::digits10 + 1];
    int count = 0;
    // Digits come out lowest first, 305 as 5, 0, 3, and are written back in reverse. The loop runs
    // at least once, so 0 gives one digit.
    do {
        digits[count++] = static_cast<wchar_t>(L'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (count > 0)
        *out++ = digits[--count];
    return out;
}

// Writes a key's records into a buffer on the stack and hands the sink their characters whenever it
// fills: a deep move has hundreds of records, and its key is made for every move served.
template <class Sink>
class KeyWriter {
public:
    explicit KeyWriter(Sink& sink) : m_sink(sink) {}

    void Write(const CAutoTimeSlot& slot, const CAutoCellDelAdd::Records& records, wchar_t sign)
    {
        for (const auto& [record, notes] : records) {
            // Room for the longest record is made beforehand, as nothing below checks the end.
            // With a 32-bit int that is 3 * 11 + 3 = 36 characters, so the buffer is flushed once
            // more than 988 are used.
            if (m_used + kLongestRecord > kBufferSize)
                Flush();
            wchar_t* out = m_chars + m_used;
            out = WriteNumber(out, slot.m_day);
            *out++ = L',';
            out = WriteNumber(out, slot.m_lesson);
            *out++ = sign;
            out = WriteNumber(out, record->m_number);
            *out++ = L'|';
            m_used = static_cast<size_t>(out - m_chars);
            // Kept apart from m_used, which returns to 0 at each flush.
            m_written = true;
        }
    }
    // Whether any record was written.
    bool Flush()
    {
        if (m_used > 0)
            m_sink(m_chars, m_used);
        m_used = 0;
        return m_written;
    }

private:
    // Three numbers with their signs, and three separators.
    static constexpr size_t kLongestRecord = 3 * (std::numeric_limits<int>::digits10 + 2) + 3;
    static constexpr size_t kBufferSize = 1024;

    Sink& m_sink;
    wchar_t m_chars[kBufferSize];
    size_t m_used = 0;
    bool m_written = false;
};

// For day 2, lesson 5, with record 17 deleted and 40 added, the key is "2,5-17|2,5+40|". The order
// of slots and records must be stable, or equal moves would get different keys.
template <class Sink>
bool WriteKey(const CAutoCellsDelAdd::Slots& slots, Sink sink)
{
    KeyWriter<Sink> writer(sink);
    for (const auto& [key, changes] : slots) {
        const CAutoTimeSlot slot = CAutoTimeSlot::FromKey(key);
        writer.Write(slot, changes->m_deletedRecords, L'-');
        writer.Write(slot, changes->m_addedRecords, L'+');
    }
    return writer.Flush();
}

}  // namespace

CAutoMove::CAutoMove(const CAutoMove& source) : CAutoCellsDelAdd(nullptr), m_pEngine(source.m_pEngine)
{
    CopyFrom(source);
}

void CAutoMove::Reset()
{
    m_depth = 0;
    m_failed = 0;
    Clear();
    m_groupPatterns.Clear();
    m_expandedChoices.clear();
    m_pChoiceScores.reset();
    m_choiceSlots.clear();
}

void CAutoMove::CopyFrom(const CAutoMove& source)
{
    if (&source == this)
        return;
    CAutoCellsDelAdd::CopyFrom(source);
    m_depth = source.m_depth;
    m_failed = source.m_failed;
    m_score = source.m_score;
    m_groupPatterns.CopyFrom(source.m_groupPatterns);
    m_expandedChoices = source.m_expandedChoices;
    // The kept scoring and slots tell how this move was made before, which no longer holds for the
    // copied content.
    m_pChoiceScores.reset();
    m_choiceSlots.clear();
}

bool CAutoMove::ApplyChoice(const CAutoCellsDelAdd& choice)
{
    if (!IsStop(ReplayMove(choice)))
        return true;
    // The mark stays through later successful choices, until Reset or CopyFrom overwrites it.
    m_failed = 1;
    return false;
}

bool CAutoMove::GetKeyText(CString& out) const
{
    out.Empty();
    return WriteKey(GetSlots(), [&out](const wchar_t* chars, size_t count) {
        // The old length is read before the buffer grows, so each piece lands right behind the
        // previous one.
        const int length = out.GetLength();
        std::copy_n(chars, count, out.GetBufferSetLength(length + static_cast<int>(count)) + length);
    });
}

bool CAutoMove::GetKeyDigest(CAutoKnownKeys::Digest& out) const
{
    CAutoKnownKeys::Digester digester;
    // On an empty key the output is left as it was, whereas GetKeyText empties its own.
    if (!WriteKey(GetSlots(), [&digester](const wchar_t* chars, size_t count) { digester.Append(chars, count); }))
        return false;
    out = digester.Finish();
    return true;
}

uint64_t CAutoMove::PackChoiceKey(int instanceId, int day, int lesson, int value)
{
    // Instance 3, day 2, lesson 5 and value 1 give 0x1050200003. Ids from 1048576 and days or
    // lessons from 256 lose their upper bits and would share keys with smaller ones.
    return (static_cast<uint64_t>(instanceId) & 0xFFFFF) | ((static_cast<uint64_t>(day) & 0xFF) << 20) |
           ((static_cast<uint64_t>(lesson) & 0xFF) << 28) | (static_cast<uint64_t>(value) << 36);
}

// The count starts at 0, for copies too, so a holder has to add its reference before releasing it.
void CAutoMove::AddRef() { InterlockedIncrement(&m_references); }

void CAutoMove::Release()
{
    // The move may be gone after this, so a caller must not touch it once its own reference is
    // released.
    if (InterlockedDecrement(&m_references) == 0)
        delete this;
}
