/*
 * Walks over one-period shifts of a problem's lessons, each combined with the places for the
 * lesson it displaces, within a time limit. The first Walk collects the shifts and takes the
 * problem's present score; later ones go on from m_next and m_place. The list holds a reference on
 * each shifted move until the destructor, while the visit is given separate moves built from them.
 */
#include "engine/AutoShiftRepairs.h"

#include "engine/AutoConstraintInstance.h"
#include "engine/AutoIDInfo.h"
#include "engine/AutoMove.h"

CAutoShiftRepairs::CAutoShiftRepairs(CAutoEngine& engine, const CAutoConstraintInstance& problem)
    : m_engine(engine), m_problem(problem)
{
}

CAutoShiftRepairs::~CAutoShiftRepairs()
{
    for (const Shifted& shifted : m_shifts)
        shifted.move->Release();
}

void CAutoShiftRepairs::MakeShifts()
{
    if (m_problem.m_pGroup == nullptr)
        return;
    std::vector<CAutoChainSteps::Block> blocks;
    CAutoChainSteps::CollectBlocks(m_engine, *m_problem.m_pGroup, blocks);
    auto* none = new CAutoMove(&m_engine);
    none->AddRef();
    none->m_depth = 1;
    for (const CAutoChainSteps::Block& block : blocks) {
        for (const int by : {-1, 1}) {
            CAutoMove* move = CAutoChainSteps::Shift(*none, block, by);
            if (move == nullptr)
                continue;
            CAutoChainSteps::Block leftOut;
            const int open = CAutoChainSteps::FindLeftOut(*move, leftOut);
            // Kept are shifts that displace nothing, or a single lesson that is plain and whole.
            // The first sort is stored with an empty block, whose null record tells Walk that no
            // place is needed.
            if (open == 0 || (open == 1 && CAutoChainSteps::IsPlain(*leftOut.m_pRecord) && leftOut.IsWhole()))
                m_shifts.push_back({move, open == 0 ? CAutoChainSteps::Block{} : std::move(leftOut)});
            else
                move->Release();
        }
    }
    none->Release();
}

bool CAutoShiftRepairs::Walk(Clock::time_point until, const std::function<bool(CAutoMove*)>& visit)
{
    if (!m_started) {
        MakeShifts();
        m_present = m_problem.ComputeScore(nullptr);
        m_started = true;
    }
    // m_place returns to 0 only when the shift changes, not on entry, so an interrupted walk
    // resumes in the middle of a shift.
    for (; m_next < m_shifts.size(); ++m_next, m_place = 0) {
        const Shifted& shifted = m_shifts[m_next];
        // With nothing in its way the shift is the move, its one place taken; the queue takes a copy
        // of its own, which it changes.
        if (shifted.leftOut.m_pRecord == nullptr) {
            // If the visit stops the walk here, m_place is already 1, and the next walk passes
            // over this shift instead of offering it again.
            if (m_place++ > 0)
                continue;
            auto* alone = new CAutoMove(*shifted.move);
            alone->AddRef();
            if (CAutoChainSteps::Lowers(alone, m_problem, m_present) && !visit(alone))
                return true;
            continue;
        }
        const std::vector<CAutoTimeSlot> places = CAutoChainSteps::Places(m_engine, *shifted.leftOut.m_pRecord);
        while (m_place < places.size()) {
            // Read before m_place moves on, so the place at which time runs out is the first one
            // tried next time.
            if (Clock::now() >= until)
                return true;
            CAutoMove* placed = CAutoChainSteps::Place(*shifted.move, shifted.leftOut, places[m_place++]);
            CAutoChainSteps::Block more;
            // The displaced lesson may not push out another in its turn; such a placement is given
            // up.
            if (placed != nullptr && CAutoChainSteps::FindLeftOut(*placed, more) > 0) {
                placed->Release();
                continue;
            }
            if (CAutoChainSteps::Lowers(placed, m_problem, m_present) && !visit(placed))
                return true;
        }
    }
    return false;
}
