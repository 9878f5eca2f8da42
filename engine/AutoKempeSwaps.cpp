#include "engine/AutoKempeSwaps.h"

#include "engine/AutoConstraintInstance.h"
#include "engine/AutoGroup.h"
#include "engine/AutoIDInfo.h"
#include "engine/AutoMove.h"

#include <cstdlib>

namespace {

// Lessons a swap puts across at most: more than two places of any week hold.
constexpr int kMostSteps = 256;

// The block lies within the periods of the place and is given the same periods of the other one.
bool Across(const CAutoChainSteps::Block& block, const CAutoTimeSlot& place, const CAutoTimeSlot& other, int length,
            CAutoTimeSlot& out)
{
    const CAutoTimeSlot& first = block.m_first;
    const int offset = first.m_lesson - place.m_lesson;
    if (first.m_day != place.m_day || first.m_timeScale != place.m_timeScale || offset < 0 ||
        offset + block.m_pRecord->m_length > length)
        return false;
    out = {other.m_lesson + offset, other.m_day, other.m_timeScale};
    return true;
}

}  // namespace

CAutoKempeSwaps::CAutoKempeSwaps(CAutoEngine& engine, const CAutoConstraintInstance& problem)
    : m_engine(engine), m_problem(problem)
{
}

CAutoMove* CAutoKempeSwaps::Swap(CAutoEngine& engine, const CAutoChainSteps::Block& block, const CAutoTimeSlot& to)
{
    const CAutoTimeSlot& from = block.m_first;
    const int length = block.m_pRecord->m_length;
    if (to.m_timeScale != from.m_timeScale ||
        (to.m_day == from.m_day && std::abs(to.m_lesson - from.m_lesson) < length))
        return nullptr;
    CAutoMove* taken = CAutoChainSteps::TakeOut(engine, block);
    if (taken == nullptr)
        return nullptr;
    CAutoMove* move = CAutoChainSteps::Place(*taken, block, to);
    taken->Release();
    // Each step puts one lesson across, and none goes twice: the cell operations refuse to take out a
    // lesson the move placed.
    for (int step = 0; move != nullptr && step < kMostSteps; ++step) {
        CAutoChainSteps::Block leftOut;
        if (CAutoChainSteps::FindLeftOut(*move, leftOut) == 0)
            return move;
        CAutoTimeSlot there;
        CAutoMove* next = nullptr;
        if (CAutoChainSteps::IsPlain(*leftOut.m_pRecord) && leftOut.IsWhole() &&
            (Across(leftOut, to, from, length, there) || Across(leftOut, from, to, length, there)))
            next = CAutoChainSteps::Place(*move, leftOut, there);
        move->Release();
        move = next;
    }
    if (move != nullptr)
        move->Release();
    return nullptr;
}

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
            CAutoMove* swap = Swap(m_engine, block, places[m_place++]);
            if (swap == nullptr)
                continue;
            if (!(m_problem.ComputeScore(swap) < m_present)) {
                swap->Release();
                continue;
            }
            if (!visit(swap))
                return true;
        }
    }
    return false;
}
