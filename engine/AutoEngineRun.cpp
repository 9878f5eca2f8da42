#include "engine/AutoEngine.h"

#include "document/VantorAppThread.h"
#include "document/VantorFrameMessages.h"
#include "engine/AutoBestFirst.h"
#include "engine/AutoConstraintInstance.h"
#include "engine/AutoEjectionChains.h"
#include "engine/AutoKempeSwaps.h"
#include "engine/AutoEngineView.h"
#include "engine/AutoMove.h"
#include "foundation/threads/UtilWorkingThread.h"
#include "platform/ui/input/InputDefaults.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/Timers.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProperties.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/win/PowerState.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/processes/Thread.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

namespace {

// Seconds one problem may be searched, stage by stage, closed by 0.
constexpr std::array<int, 8> kStageBudgets = {3, 15, 90, 300, 1200, 7200, 28800, 0};
constexpr size_t kLongestStage = 6;
constexpr int kPauseSeconds = 5;
constexpr UINT kTimerPeriod = 1000;
constexpr DWORD kPausePoll = 10;
constexpr DWORD kSolutionPoll = 20;
// The unbounded search has a third of a problem's budget, a few seconds at most: the repairs it finds
// come early, and as it drifts deeper its full queue evicts the short chains of repairs it passed over.
// The chained search then bounds the choices of a move, each bound in turn taking a share of what is
// left, the shortest chains first.
constexpr int kUnboundedShare = 3;
constexpr std::chrono::seconds kUnboundedLongest{5};
constexpr std::array<int, 6> kChainBounds = {3, 4, 5, 6, 8, 12};
// The time the one worker that searches as a single one does has a problem alone, unless chained.
constexpr std::chrono::milliseconds kAloneFirst{50};
// The run's thread walks the chains of shifts in slices of this, serving its messages between them.
constexpr std::chrono::milliseconds kShiftSlice{20};
// The elapsed time is shown from this on.
constexpr int kElapsedShownFrom = 5;
// Filter bits that ask for lessons to be placed: "Not fully scheduled" and "Critical violations".
constexpr int kPlacingFilters = 2 | 8;
constexpr UINT kConfigurationCommand = 3973;
constexpr WPARAM kSystemCommandMask = 0xFFF0;

constexpr UINT kPendingCountPhrase = 5385;
constexpr UINT kBudgetIncreasedPhrase = 5386;
constexpr UINT kRunAgainPhrase = 5387;
constexpr UINT kConstructionPhrase = 5388;
constexpr UINT kWorkingPhrase = 5389;
constexpr UINT kRemainingPhrase = 5390;
constexpr UINT kImprovementsPhrase = 5391;
constexpr UINT kPendingPhrase = 5392;
constexpr UINT kElapsedPhrase = 3552;

constexpr UINT WM_NCMOUSEFIRST = 0x00A0;
constexpr UINT WM_NCMOUSELAST = 0x00AD;
constexpr UINT WM_CLIENTMOUSELAST = 0x020D;

CAutoEngine* EngineOf(HWND window) { return static_cast<CAutoEngine*>(GetProp(window, CAutoEngine::kWindowProperty)); }

void CountdownTick(HWND window, UINT /*message*/, UINT_PTR /*id*/, DWORD /*time*/)
{
    if (CAutoEngine* engine = EngineOf(window))
        ++engine->m_nCountdown;
}

void ElapsedTick(HWND window, UINT /*message*/, UINT_PTR /*id*/, DWORD /*time*/)
{
    if (CAutoEngine* engine = EngineOf(window))
        ++engine->m_nElapsed;
}

// The phrase with its first "5" replaced by the number.
CString WithNumber(UINT phrase, int number)
{
    CString text = GetPhrase(phrase);
    const int at = text.Find(L'5');
    if (at >= 0) {
        CString value;
        value.Format(L"%d", number);
        text = text.Left(at) + value + text.Mid(at + 1);
    }
    return text;
}

// A worker's search queue and its kind-1 companion, each seeded on the problem, destroyed together.
struct ProblemQueues {
    explicit ProblemQueues(CAutoEngine& engine)
        : search(0, CAutoBestFirst::kCapacity, &engine), second(1, CAutoBestFirst::kCapacity, &engine)
    {
    }

    // The search queue's workers, waiting already, help score its start's choices; the second queue's
    // seed, the same start, takes their scores and runs beside their search.
    void Seed(CAutoEngine& engine, CAutoConstraintInstance* problem)
    {
        search.Seed(problem, nullptr, nullptr);
        const auto start = std::chrono::steady_clock::now();
        second.SeedLike(search);
        engine.m_runFigures.secondSeedNanoseconds +=
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
    }

    CAutoBestFirst search;
    CAutoBestFirst second;
};

}  // namespace

void CAutoEngine::Run(int filter)
{
    const EXECUTION_STATE saved = SetThreadExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED | ES_AWAYMODE_REQUIRED);
    std::vector<CAutoConstraintInstance*> pending;
    m_bStopRequested.store(false, std::memory_order_release);
    m_bConstraintsOnly = filter != 0 && (filter & kPlacingFilters) == 0;

    size_t stage = m_constraints.CountIncluded() == 1 ? kLongestStage : 0;
    bool first = true;
    int improvements = 0;
    for (;;) {
        m_nStageBudget = kStageBudgets[stage];
        m_constraints.IncludeList(pending);
        pending.clear();
        m_pView->ShowProblems(m_constraints.GetProblems(), pending);
        if (!first)
            PauseBeforeStage();
        first = false;
        m_statusText.Format(L"|{120}+{%s}+{%s\n}", static_cast<LPCTSTR>(GetPhrase(kConstructionPhrase)),
                            static_cast<LPCTSTR>(GetPhrase(kWorkingPhrase)));
        improvements = SolveStage(pending, improvements);
        if (!ContinueRun())
            break;
        ++stage;
        if (kStageBudgets[stage] == 0 || pending.empty())
            break;
    }

    m_constraints.SelectByFilter(0, nullptr);
    WriteBack(false, false);
    m_pView->RebuildViolations();
    SetThreadExecutionState(saved);
}

void CAutoEngine::PauseBeforeStage()
{
    CString status;
    status.Format(L"|{120}+{%s: %d}+{%s}", static_cast<LPCTSTR>(GetPhrase(kPendingCountPhrase)),
                  m_constraints.GetProblems().GetCount(),
                  static_cast<LPCTSTR>(WithNumber(kBudgetIncreasedPhrase, m_nStageBudget)));
    SetStatusText(status);
    SetStatusSuffix(L"|{}+{}+{\n\t}");
    m_nCountdown = 0;
    HWND window = GetThreadMainWnd();
    // Without a window the thread's timer has an id of its own.
    const UINT_PTR timer = SetTimer(window, kCountdownTimer, kTimerPeriod, &CountdownTick);
    int shown = -1;
    while (m_nCountdown < kPauseSeconds && ContinueRun()) {
        if (m_nCountdown != shown) {
            shown = m_nCountdown;
            CString suffix;
            suffix.Format(L"|{}+{}+{\n%s}", static_cast<LPCTSTR>(WithNumber(kRunAgainPhrase, kPauseSeconds - shown)));
            SetStatusSuffix(suffix);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kPausePoll, QS_ALLINPUT);
    }
    KillTimer(window, timer);
}

int CAutoEngine::SolveStage(std::vector<CAutoConstraintInstance*>& pending, int improvements)
{
    CAutoConstraintInstance* problem = nullptr;
    CAutoScore score;
    while (m_constraints.GetWorstProblem(problem, score)) {
        if (!(CAutoScore() < score) || !ContinueRun())
            break;
        CString counts;
        counts.Format(L"%s: %d.\n%s: %d.\n%s: %d.", static_cast<LPCTSTR>(GetPhrase(kRemainingPhrase)),
                      m_constraints.GetProblems().GetCount(), static_cast<LPCTSTR>(GetPhrase(kImprovementsPhrase)),
                      improvements, static_cast<LPCTSTR>(GetPhrase(kPendingPhrase)), static_cast<int>(pending.size()));
        m_statusSuffix = L"|{121}+{}+{" + counts;
        ShowStatusWith(L"\n\t}");
        if (CAutoMove* move = SolveProblem(problem)) {
            ApplyMove(move);
            ++improvements;
            move->Release();
        } else if (std::ranges::find(pending, problem) == pending.end()) {
            m_constraints.Exclude(problem);
            pending.push_back(problem);
        }
    }
    return improvements;
}

CAutoMove* CAutoEngine::SolveProblem(CAutoConstraintInstance* problem)
{
    m_nElapsed = 0;
    HWND window = GetThreadMainWnd();
    const UINT_PTR timer = SetTimer(window, kElapsedTimer, kTimerPeriod, &ElapsedTick);
    const Clock::time_point start = Clock::now();
    const Clock::time_point end = start + std::chrono::seconds(m_nStageBudget);
    // The unbounded search first, for a share of the budget; the chained search has the rest.
    const Clock::duration own = std::min<Clock::duration>(std::chrono::seconds(m_nStageBudget) / kUnboundedShare,
                                                          kUnboundedLongest);
    CAutoMove* solution = SearchProblem(problem, 0, start + own, nullptr);
    // An exhausted search tried every chain of single placements, but not the swaps, the shifts and
    // the ejection chains, which the chained searches walk on one after another; one that cut none at
    // its bound after every walk ended tried them all.
    CAutoKempeSwaps swaps(*this, *problem);
    CAutoEjectionChains shifts(*this, *problem, CAutoEjectionChains::Start::kShift);
    CAutoEjectionChains chains(*this, *problem);
    ChainedWalks walks{swaps, shifts, chains};
    bool chainsLeft = true;
    for (size_t b = 0; solution == nullptr && chainsLeft && b < kChainBounds.size() && ContinueRun(); ++b) {
        const Clock::time_point now = Clock::now();
        if (now >= end)
            break;
        const auto share = (end - now) / static_cast<int>(kChainBounds.size() - b);
        solution = SearchProblem(problem, kChainBounds[b], now + share, &walks);
        chainsLeft = !m_runFigures.lastSearch.exhausted || m_runFigures.lastSearch.atBound > 0 || !walks.AreDone();
    }
    KillTimer(window, timer);
    return solution;
}

bool CAutoEngine::ChainedWalks::AreDone() const
{
    return swaps.ArePairsDone() && shifts.IsDone() && chains.IsDone();
}

CAutoMove* CAutoEngine::SearchProblem(CAutoConstraintInstance* problem, int depthBound, Clock::time_point until,
                                      ChainedWalks* walks)
{
    ClearStopRequest();
    ProblemQueues queues(*this);
    queues.search.SetDepthBound(depthBound);
    queues.second.SetDepthBound(depthBound);
    // One worker searches as a single one does, whatever the count, so that more workers are never
    // slower: a search of several drifts deeper and each of its evaluations costs more. The others
    // search the second queue, whose order (the change first) reaches other repairs, and the first
    // solution of either ends the wait. They join a chained search at once, and any other once it has
    // gone on for a while: most problems are solved sooner than their threads would start.
    queues.second.ForwardEndsTo(&queues.search);
    CVantorAppThread* owner = GetCurrentVantorAppThread();
    const auto launch = [&](CAutoBestFirst& queue, int workers) {
        for (int i = 0; i < workers; ++i)
            LaunchWorkerThread(StartThread2(nullptr, &CAutoEngine::AutoFindSolutionThread, owner, &queue));
    };
    m_bSearching = true;
    const int others = GetWorkerCount() - 1;
    CAutoBestFirst* second = others > 0 ? &queues.second : nullptr;
    const auto offer = [&](CAutoMove* move) { return OfferToQueues(queues.search, second, move); };
    const bool swapsFirst = walks != nullptr && !walks->swaps.IsDone();
    if (!swapsFirst)
        launch(queues.search, 1);
    queues.Seed(*this, problem);
    // The swaps are few and move many lessons at once: they join the queue before its worker starts,
    // so that it takes them in the same order whatever its timing.
    if (swapsFirst) {
        if (ContinueRun())
            walks->swaps.Walk(until, offer);
        launch(queues.search, 1);
    }
    if (depthBound > 0) {
        launch(queues.second, others);
    } else if (others > 0 &&
               WaitForSolution(queues.search, queues.second, std::min(until, Clock::now() + kAloneFirst))) {
        launch(queues.second, others);
    }
    // The chains of shifts reach what no placement of a whole lesson does, and are many: this thread
    // walks them as the workers search, a slice at a time, until a solution of either ends it.
    const auto searching = [&] {
        return !queues.search.HasSolution() && !queues.second.HasSolution() && !queues.search.IsBudgetSpent() &&
               Clock::now() < until && ContinueRun();
    };
    while (walks != nullptr && !walks->shifts.IsDone() && searching())
        walks->shifts.Walk(std::min(until, Clock::now() + kShiftSlice), offer);
    WaitForSolution(queues.search, queues.second, until);
    // The pairs of swaps and the ejection chains come in where the search has nothing left to try, so
    // that it stays the first tried; its workers go on from the moves that lower the problem as they
    // come. The pairs are fewer, and mend what the chains of one lesson at a time cannot.
    const auto exhausted = [&] {
        return queues.search.IsExhausted() && !queues.second.HasSolution() && m_nElapsed < m_nStageBudget &&
               ContinueRun();
    };
    const auto walkIfExhausted = [&](bool done, auto walk) {
        if (!done && exhausted()) {
            walk();
            WaitForSolution(queues.search, queues.second, until);
        }
    };
    if (walks != nullptr) {
        walkIfExhausted(walks->swaps.ArePairsDone(), [&] { walks->swaps.WalkPairs(until, offer); });
        walkIfExhausted(walks->chains.IsDone(), [&] { walks->chains.Walk(until, offer); });
    }
    // Read as the wait ends: the workers' ends empty the queue.
    m_runFigures.lastSearch = queues.search.GetTrace();
    // A worker may still be inside its last step, reading the queues and the model: every one must
    // have ended before either changes. The workers may send to this thread while it waits.
    StopThreads(kWaitNone);
    queues.search.SignalStop();
    queues.second.SignalStop();
    WaitAllDone(INFINITE);
    m_bSearching = false;

    m_runFigures.evaluations += queues.search.GetEvaluationCount() + queues.second.GetEvaluationCount();
    problem->m_strText = queues.search.Describe();
    CAutoMove* solution = queues.search.GetSolution();
    CAutoMove* other = queues.second.GetSolution();
    queues.search.Clear();
    queues.second.Clear();
    if (solution == nullptr) {
        m_runFigures.secondRepairs += other != nullptr ? 1 : 0;
        return other;
    }
    if (other != nullptr)
        other->Release();
    return solution;
}

bool CAutoEngine::OfferToQueues(CAutoBestFirst& search, CAutoBestFirst* second, CAutoMove* move)
{
    bool more = search.Offer(move);
    // A queued move names its queue's position: the second queue takes a copy.
    if (more && second != nullptr) {
        auto* copy = new CAutoMove(*move);
        copy->AddRef();
        more = second->Offer(copy);
        copy->Release();
    }
    move->Release();
    return more && ContinueRun();
}

bool CAutoEngine::WaitForSolution(CAutoBestFirst& search, CAutoBestFirst& second, Clock::time_point until)
{
    int shown = -1;
    // No move can come once the search is exhausted, so its problem needs no budget of waiting.
    const auto open = [&] {
        return !search.HasSolution() && !second.HasSolution() && !search.IsBudgetSpent() && !search.IsExhausted() &&
               m_nElapsed < m_nStageBudget && ContinueRun();
    };
    // The signals are read before each look, for an end that comes after it to end the wait at once.
    for (CAutoBestFirst::Signals seen = search.GetSignals(); open(); seen = search.GetSignals()) {
        const Clock::time_point now = Clock::now();
        if (now >= until)
            return true;
        if (m_nElapsed != shown && m_nElapsed >= kElapsedShownFrom) {
            shown = m_nElapsed;
            ShowStatusWith(FormatElapsed(shown));
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count() + 1;
        search.WaitForEnd(seen, static_cast<DWORD>(std::min<long long>(kSolutionPoll, left)));
    }
    return false;
}

CString CAutoEngine::FormatElapsed(int seconds)
{
    CString text;
    if (seconds < kElapsedShownFrom)
        return text;
    const int hours = seconds / 3600;
    const int minutes = seconds % 3600 / 60;
    if (hours == 0)
        text.Format(L"\n%s: %d:%.2d.}", static_cast<LPCTSTR>(GetPhrase(kElapsedPhrase)), minutes, seconds % 60);
    else
        text.Format(L"\n%s: %d:%.2d:%.2d.}", static_cast<LPCTSTR>(GetPhrase(kElapsedPhrase)), hours, minutes,
                    seconds % 60);
    return text;
}

int CAutoEngine::AutoFindSolutionThread(CVantorAppThread* owner, CAutoBestFirst* queue)
{
    const CVantorAppThreadAddRemoveToMap entry(owner);
    SetThreadName(GetCurrentThreadId(), "[Client] AutoFindSolutionThread");
    queue->GetEngine()->SearchLoop(queue);
    // The search of the problem is over, whatever ended it: its entries go now, on every worker at
    // once, instead of one by one on the waiting thread once all have ended.
    queue->ReleaseLeft();
    return 0;
}

int CAutoEngine::GetWorkerCount() const
{
    if (m_nWorkers > 0)
        return m_nWorkers;
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    // One processor stays with the user interface.
    return std::max(1, static_cast<int>(info.dwNumberOfProcessors) - 1);
}

bool CAutoEngine::ContinueRun()
{
    // The searches ask it too; their threads' queues are not the run's to serve.
    if (GetCurrentThreadId() != m_modelThread)
        return !IsRunStopRequested();
    MSG message{};
    while (PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE)) {
        // The main frame still has to learn of the lost connection.
        if (message.message == WM_APP_SHARING_CONNECTION_LOST) {
            RequestRunStop();
            break;
        }
        if (!PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
            break;
        // The thread's own loop must still see the quit, which ends the run too.
        if (message.message == WM_QUIT) {
            RequestRunStop();
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        TranslateMessage(&message);
        if (message.message == WM_SYSCOMMAND && (message.wParam & kSystemCommandMask) == SC_CLOSE) {
            RequestRunStop();
            break;
        }
        if (RouteRunMessage(message))
            DispatchMessage(&message);
    }
    return !IsRunStopRequested();
}

bool CAutoEngine::RouteRunMessage(MSG& message)
{
    const UINT id = message.message;
    if (id == WM_COMMAND && LOWORD(message.wParam) == kConfigurationCommand)
        return false;
    const bool child = message.hwnd != nullptr && GetParent(message.hwnd) != nullptr;
    if (id >= WM_NCMOUSEFIRST && id <= WM_NCMOUSELAST)
        return !child;
    const bool keyboard = id >= WM_KEYFIRST && id <= WM_KEYLAST;
    const bool mouse = child && ((id >= WM_MOUSEFIRST && id <= WM_CLIENTMOUSELAST) || id == WM_SETCURSOR);
    if (keyboard || mouse) {
        // The pane's own controls keep their input, so that Stop stays usable.
        HWND pane = m_pView->GetSolverWindow();
        if (message.hwnd != pane && !IsChild(pane, message.hwnd))
            message.hwnd = pane;
    }
    return message.hwnd != nullptr || (!keyboard && !mouse);
}

void CAutoEngine::OnHelpAnswer(int id)
{
    if (id == kFirstProblemAnswer)
        m_pView->SelectViolationRow(1);
}
