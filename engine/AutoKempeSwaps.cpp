/*
 * Trades the lessons of two places by following their conflicts, and walks the single and double
 * swaps of one problem in pieces that can be resumed. Swap grows one move step by step, sending
 * whatever is left out across, while SwapAgain edits a recorded list of relocations and rebuilds
 * the move from the engine's cells at each step. Walk stores the relocations of each swap that
 * lowers the problem, and WalkPairs, which finishes Walk first, feeds them to SwapAgain. The
 * positions reached carry over between calls, so the engine's cells must stay the same from one
 * call to the next.
 */
#include "engine/AutoKempeSwaps.h"

#include "engine/AutoConstraintInstance.h"
#include "engine/AutoGroup.h"
#include "engine/AutoIDInfo.h"
#include "engine/AutoMove.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Lessons a swap puts across at most: more than two places of any week hold.
constexpr int kMostSteps = 256;

// The block lies within the periods of the place and is given the same periods of the other one.
bool Across(const CAutoChainSteps::Block& block, const CAutoTimeSlot& place, const CAutoTimeSlot& other, int length,
            CAutoTimeSlot& out)
{
    const CAutoTimeSlot& first = block.m_first;
    // The lesson keeps its distance from the start of the place. With length 2 and places at
    // lessons 3 and 6, a one-period lesson at 4 has offset 1 and goes to 7, while a two-period
    // lesson at 4 is refused, as 1 + 2 exceeds 2.
    const int offset = first.m_lesson - place.m_lesson;
    if (first.m_day != place.m_day || first.m_timeScale != place.m_timeScale || offset < 0 ||
        offset + block.m_pRecord->m_length > length)
        return false;
    out = {other.m_lesson + offset, other.m_day, other.m_timeScale};
    return true;
}

// Two places of the length that a swap may trade: on one time scale, neither overlapping the other.
bool Apart(const CAutoTimeSlot& from, const CAutoTimeSlot& to, int length)
{
    // With length 2, lesson 3 may trade with lesson 5 of the same day but not with 4.
    return to.m_timeScale == from.m_timeScale &&
           (to.m_day != from.m_day || std::abs(to.m_lesson - from.m_lesson) >= length);
}

// The two lessons' periods at their slots overlap.
bool Overlap(const CAutoChainSteps::Relocation& one, const CAutoChainSteps::Relocation& other)
{
    const CAutoTimeSlot& a = one.to;
    const CAutoTimeSlot& b = other.to;
    // Lessons that only touch do not overlap: two periods from lesson 3 leave 5 free, as 5 < 3 + 2
    // is false.
    return a.m_day == b.m_day && a.m_timeScale == b.m_timeScale &&
           a.m_lesson < b.m_lesson + other.block.m_pRecord->m_length &&
           b.m_lesson < a.m_lesson + one.block.m_pRecord->m_length;
}

// The cell operations refuse to make the relocations together.
bool Meet(CAutoEngine& engine, const std::vector<CAutoChainSteps::Relocation>& relocations)
{
    CAutoMove* move = CAutoChainSteps::Relocate(engine, relocations);
    if (move == nullptr)
        return true;
    move->Release();
    return false;
}

}  // namespace

CAutoKempeSwaps::CAutoKempeSwaps(CAutoEngine& engine, const CAutoConstraintInstance& problem)
    : m_engine(engine), m_problem(problem)
{
}

CAutoMove* CAutoKempeSwaps::Swap(CAutoEngine& engine, const CAutoChainSteps::Block& block, const CAutoTimeSlot& to,
                                 Relocations* moved)
{
    const CAutoTimeSlot& from = block.m_first;
    const int length = block.m_pRecord->m_length;
    if (!Apart(from, to, length))
        return nullptr;
    CAutoMove* taken = CAutoChainSteps::TakeOut(engine, block);
    if (taken == nullptr)
        return nullptr;
    CAutoMove* move = CAutoChainSteps::Place(*taken, block, to);
    taken->Release();
    // A step is noted whether or not Place succeeded, so the list describes the swap only when a
    // move is returned; on null it may end in a refused step.
    const auto note = [moved](const CAutoChainSteps::Block& lesson, const CAutoTimeSlot& there) {
        if (moved != nullptr)
            moved->push_back({lesson, there});
    };
    note(block, to);
    // Each step puts one lesson across, and none goes twice: the cell operations refuse to take out a
    // lesson the move placed.
    for (int step = 0; move != nullptr && step < kMostSteps; ++step) {
        CAutoChainSteps::Block leftOut;
        if (CAutoChainSteps::FindLeftOut(*move, leftOut) == 0)
            return move;
        CAutoTimeSlot there;
        CAutoMove* next = nullptr;
        if (CAutoChainSteps::IsPlain(*leftOut.m_pRecord) && leftOut.IsWhole() &&
            (Across(leftOut, to, from, length, there) || Across(leftOut, from, to, length, there))) {
            next = CAutoChainSteps::Place(*move, leftOut, there);
            note(leftOut, there);
        }
        // The previous move goes even when next is null; the loop then ends and null is returned.
        move->Release();
        move = next;
    }
    // A move still held here means that the steps ran out, so the unfinished swap is dropped.
    if (move != nullptr)
        move->Release();
    return nullptr;
}

// The chain is a copy, so the caller's recorded swap is intact for the next place tried. A block's
// m_first stays where the engine's cells have the lesson; only the relocation's target changes.
CAutoMove* CAutoKempeSwaps::SwapAgain(CAutoEngine& engine, Relocations chain, size_t lesson, const CAutoTimeSlot& to)
{
    const CAutoTimeSlot from = chain[lesson].to;
    const int length = chain[lesson].block.m_pRecord->m_length;
    if (!Apart(from, to, length))
        return nullptr;
    chain[lesson].to = to;
    // The lessons moved by this swap, and those that came to their places last, whose arrival may
    // meet a lesson the chain moved before; none goes twice.
    std::vector<size_t> swapped{lesson};
    std::vector<size_t> arrived{lesson};
    const auto across = [&](size_t index) {
        const CAutoChainSteps::Relocation& relocation = chain[index];
        // Across judges by m_first, so the lesson is shown to it as a block at its present place.
        const CAutoChainSteps::Block there{relocation.block.m_pRecord, relocation.to, relocation.block.m_objects};
        return Across(there, to, from, length, chain[index].to) || Across(there, from, to, length, chain[index].to);
    };
    for (int step = 0; step < kMostSteps; ++step) {
        if (CAutoMove* move = CAutoChainSteps::Relocate(engine, chain)) {
            CAutoChainSteps::Block leftOut;
            if (CAutoChainSteps::FindLeftOut(*move, leftOut) == 0)
                return move;
            move->Release();
            const bool moved = std::ranges::any_of(chain, [&](const CAutoChainSteps::Relocation& relocation) {
                return relocation.block.m_pRecord == leftOut.m_pRecord && relocation.block.m_first == leftOut.m_first;
            });
            if (moved || !CAutoChainSteps::IsPlain(*leftOut.m_pRecord) || !leftOut.IsWhole())
                return nullptr;
            // The new lesson enters with its own place as target, since across reads the target as
            // the present place before overwriting it.
            chain.push_back({leftOut, leftOut.m_first});
            arrived = {chain.size() - 1};
            swapped.push_back(chain.size() - 1);
            if (!across(chain.size() - 1))
                return nullptr;
            continue;
        }
        // Refused: a lesson that arrived meets one the chain put there before, which goes across in
        // turn; the cell operations refuse to take out what the move placed.
        std::vector<size_t> met;
        // A lesson refused even on its own gains nothing from moving the others, so the swap ends.
        for (const size_t index : arrived) {
            if (Meet(engine, {chain[index]}))
                return nullptr;
        }
        for (size_t other = 0; other < chain.size(); ++other) {
            // Overlap comes first because it spares building a trial move for lessons at different
            // periods; an overlapping pair counts as met only if it is refused together.
            const bool meets = std::ranges::any_of(arrived, [&](size_t index) {
                return std::ranges::find(arrived, other) == arrived.end() && Overlap(chain[index], chain[other]) &&
                       Meet(engine, {chain[index], chain[other]});
            });
            if (meets)
                met.push_back(other);
        }
        for (const size_t other : met) {
            if (std::ranges::find(swapped, other) != swapped.end() || !across(other))
                return nullptr;
            swapped.push_back(other);
        }
        // No pair explains the refusal, and going on would retry the same relocations until the
        // steps ran out.
        if (met.empty())
            return nullptr;
        arrived = std::move(met);
    }
    return nullptr;
}

// True means stopped early, by the clock or by the visit. A visit that stops at the very last
// place leaves IsDone false until a further call runs off the end.
bool CAutoKempeSwaps::Walk(Clock::time_point until, const std::function<bool(CAutoMove*)>& visit)
{
    if (!m_started) {
        if (m_problem.m_pGroup != nullptr)
            CAutoChainSteps::CollectBlocks(m_engine, *m_problem.m_pGroup, m_blocks);
        m_present = m_problem.ComputeScore(nullptr);
        m_started = true;
    }
    for (; m_next < m_blocks.size(); ++m_next, m_place = 0) {
        const CAutoChainSteps::Block& block = m_blocks[m_next];
        const std::vector<CAutoTimeSlot> places = CAutoChainSteps::Places(m_engine, *block.m_pRecord);
        while (m_place < places.size()) {
            if (Clock::now() >= until)
                return true;
            Relocations moved;
            // The place is advanced before the visit, so a stopped walk resumes at the following
            // place and does not offer the same swap twice.
            CAutoMove* swap = Swap(m_engine, block, places[m_place++], &moved);
            if (!CAutoChainSteps::Lowers(swap, m_problem, m_present))
                continue;
            // Recorded before the visit, so a swap at which the visit stops is followed up by
            // WalkPairs as well.
            m_firsts.push_back(std::move(moved));
            if (!visit(swap))
                return true;
        }
    }
    return false;
}

bool CAutoKempeSwaps::WalkPairs(Clock::time_point until, const std::function<bool(CAutoMove*)>& visit)
{
    // Pairs start only after the last single swap, so m_firsts no longer grows while a reference
    // into it is in use below.
    if (!IsDone() && Walk(until, visit))
        return true;
    for (; m_chain < m_firsts.size(); ++m_chain, m_lesson = 0) {
        const Relocations& first = m_firsts[m_chain];
        for (; m_lesson < first.size(); ++m_lesson, m_again = 0) {
            const CAutoIDInfo& record = *first[m_lesson].block.m_pRecord;
            const std::vector<CAutoTimeSlot> places = CAutoChainSteps::Places(m_engine, record);
            while (m_again < places.size()) {
                if (Clock::now() >= until)
                    return true;
                CAutoMove* swap = SwapAgain(m_engine, first, m_lesson, places[m_again++]);
                // Measured against the same score as the single swaps, since this move holds both
                // swaps over the unchanged cells.
                if (CAutoChainSteps::Lowers(swap, m_problem, m_present) && !visit(swap))
                    return true;
            }
        }
    }
    return false;
}
