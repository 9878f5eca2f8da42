#pragma once
// The combinations window of the engine's tests: it keeps what the search posts, from any thread, and
// answers with the search id it is given; the enrolment it is asked for is counted.

#include "engine/combinations/SchedCombinationsWindow.h"
#include "foundation/data/DataObjs.h"

#include <condition_variable>
#include <chrono>
#include <mutex>
#include <vector>

namespace test {

class TestCombinationsWindow final : public CSchedCombinationsWindow {
public:
    int GetSearchId() override { return m_searchId; }
    void PostProgress(int level, int searchId) override
    {
        std::lock_guard lock(m_lock);
        m_progress.emplace_back(level, searchId);
        m_changed.notify_all();
    }
    void PostCombinationFound(const CSchedCombinationFound& found) override
    {
        std::lock_guard lock(m_lock);
        m_found.push_back(found);
    }
    void AttachSearch(CSchedCombinations& search) override { m_attached = &search; }
    void DetachSearch(CSchedCombinations& search) override
    {
        if (m_attached == &search)
            m_attached = nullptr;
    }
    void RunEnrollment(CDataObjs& students, const RECT& /*rect*/, const CDataObjs& /*objects*/) override
    {
        m_enrolled.push_back(students.GetCount());
    }

    // Waits for the end message: false when it does not come within a minute.
    bool WaitForEnd()
    {
        std::unique_lock lock(m_lock);
        return m_changed.wait_for(lock, std::chrono::minutes(1), [this] {
            return !m_progress.empty() && m_progress.back().first == -1;
        });
    }
    bool HasEnded() const
    {
        std::lock_guard lock(m_lock);
        return !m_progress.empty() && m_progress.back().first == -1;
    }
    std::vector<CSchedCombinationFound> Found() const
    {
        std::lock_guard lock(m_lock);
        return m_found;
    }
    std::vector<std::pair<int, int>> Progress() const
    {
        std::lock_guard lock(m_lock);
        return m_progress;
    }

    int m_searchId = 7;
    CSchedCombinations* m_attached = nullptr;
    std::vector<int> m_enrolled;

private:
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<std::pair<int, int>> m_progress;
    std::vector<CSchedCombinationFound> m_found;
};

}  // namespace test
