#include "engine/AutoEjectionChains.h"

#include "engine/AutoConstraintInstance.h"
#include "engine/AutoGroup.h"
#include "engine/AutoIDInfo.h"
#include "engine/AutoMove.h"

namespace {

// A move's reference for as long as the holder lives.
struct Held {
    explicit Held(CAutoMove* move) : m_pMove(move) {}
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held()
    {
        if (m_pMove)
            m_pMove->Release();
    }
    CAutoMove* m_pMove;
};

}  // namespace

CAutoEjectionChains::CAutoEjectionChains(CAutoEngine& engine, const CAutoConstraintInstance& problem, Start start)
    : m_engine(engine), m_problem(problem), m_start(start), m_displaced(start == Start::kShift ? 0 : 1)
{
}

CAutoEjectionChains::~CAutoEjectionChains()
{
    for (CAutoMove* start : m_starts)
        start->Release();
}

bool CAutoEjectionChains::Extend(CAutoMove* move, int displaced, Clock::time_point until,
                                 const std::function<bool(CAutoMove*)>& visit) const
{
    Block leftOut;
    const int open = CAutoChainSteps::FindLeftOut(*move, leftOut);
    if (displaced == 0) {
        if (open > 0)
            return true;
        // A copy of its own for the queue, which changes it: the move may be a start.
        auto* chain = new CAutoMove(*move);
        chain->AddRef();
        return visit(chain);
    }
    // A chain complete sooner was visited at its own length; a lesson of a chain or over several days
    // left out ends the walk from here.
    if (open == 0 || !leftOut.IsWhole())
        return true;
    if (Clock::now() >= until)
        return false;
    for (const CAutoTimeSlot& to : CAutoChainSteps::Places(m_engine, *leftOut.m_pRecord)) {
        const Held child(CAutoChainSteps::Place(*move, leftOut, to));
        // A place that leaves more lessons out than before branches the chain instead of moving it on.
        Block next;
        if (child.m_pMove && CAutoChainSteps::FindLeftOut(*child.m_pMove, next) <= open &&
            !Extend(child.m_pMove, displaced - 1, until, visit))
            return false;
    }
    return true;
}

void CAutoEjectionChains::Keep(CAutoMove* start, const CAutoScore& present)
{
    if (CAutoChainSteps::Lowers(start, m_problem, present))
        m_starts.push_back(start);
}

void CAutoEjectionChains::MakeStarts()
{
    if (m_problem.m_pGroup == nullptr)
        return;
    const CAutoScore present = m_problem.ComputeScore(nullptr);
    std::vector<Block> blocks;
    CAutoChainSteps::CollectBlocks(m_engine, *m_problem.m_pGroup, blocks);
    const Held none(new CAutoMove(&m_engine));
    none.m_pMove->AddRef();
    none.m_pMove->m_depth = 1;
    for (const Block& block : blocks) {
        if (m_start == Start::kShift) {
            for (const int by : {-1, 1})
                Keep(CAutoChainSteps::Shift(*none.m_pMove, block, by), present);
            continue;
        }
        const Held taken(CAutoChainSteps::TakeOut(m_engine, block));
        if (taken.m_pMove == nullptr)
            continue;
        for (const CAutoTimeSlot& to : CAutoChainSteps::Places(m_engine, *block.m_pRecord)) {
            CAutoMove* start = to == block.m_first ? nullptr : CAutoChainSteps::Place(*taken.m_pMove, block, to);
            // One that displaces nothing is a placement the search makes itself.
            Block leftOut;
            if (start && CAutoChainSteps::FindLeftOut(*start, leftOut) == 0) {
                start->Release();
                start = nullptr;
            }
            Keep(start, present);
        }
    }
}

bool CAutoEjectionChains::Walk(Clock::time_point until, const std::function<bool(CAutoMove*)>& visit)
{
    if (!m_started) {
        MakeStarts();
        m_started = true;
    }
    for (; m_displaced <= kLongest; ++m_displaced, m_next = 0) {
        for (; m_next < m_starts.size(); ++m_next, m_visited = 0) {
            // A start's chains of one length come in the same order each time: those seen before
            // are passed over.
            size_t seen = 0;
            const auto once = [&](CAutoMove* chain) {
                if (seen++ < m_visited) {
                    chain->Release();
                    return true;
                }
                ++m_visited;
                return visit(chain);
            };
            if (Clock::now() >= until || !Extend(m_starts[m_next], m_displaced, until, once))
                return true;
        }
    }
    return false;
}
