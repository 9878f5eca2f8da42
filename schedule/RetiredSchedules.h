#pragma once
// Schedules that their set let go, to be destroyed by the threads about to read the days again, side
// by side: a large timetable's schedules take a fifth of its reading to destroy, most of it waiting
// on memory, and their pieces' memory serves the reading that follows once all of them are gone.

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

class CSchedSchedules;
class CSchedule;

class CRetiredSchedules {
public:
    // Takes the set's schedules, which its objects hold no longer.
    explicit CRetiredSchedules(CSchedSchedules& schedules);
    CRetiredSchedules(const CRetiredSchedules&) = delete;
    CRetiredSchedules& operator=(const CRetiredSchedules&) = delete;
    ~CRetiredSchedules();

    // Destroys schedules that no other caller has taken until none is left, and returns once every
    // one is destroyed.
    void Destroy();

private:
    std::vector<std::unique_ptr<CSchedule>> m_schedules;
    std::atomic<std::size_t> m_next = 0;
    std::atomic<std::size_t> m_destroyed = 0;
};
