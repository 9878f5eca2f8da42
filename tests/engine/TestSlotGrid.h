#pragma once
// A small grid of places for the engine's value types: one time scale, a number of slots per day, and
// same-name links given by hand.

#include "engine/time/AutoSlotGrid.h"
#include "engine/time/AutoTimeSlot.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace test {

class TestSlotGrid final : public CAutoSlotGrid {
public:
    explicit TestSlotGrid(std::vector<int> lessonsPerDay, int slotNames = 0)
        : m_lessonsPerDay(std::move(lessonsPerDay)), m_slotNames(slotNames)
    {
    }

    int GetTimeScaleCount() const override { return 1; }
    int GetDayCount() const override { return static_cast<int>(m_lessonsPerDay.size()); }
    int GetLessonsPerDay() const override
    {
        int most = 0;
        for (const int lessons : m_lessonsPerDay)
            most = std::max(most, lessons);
        return most;
    }
    int GetSlotNameCount() const override { return m_slotNames; }
    int GetDayWeight(int day) const override { return m_weights.empty() ? 1 : m_weights[static_cast<size_t>(day)]; }
    int GetDayLessonCount(int /*timeScale*/, int day) const override { return m_lessonsPerDay[static_cast<size_t>(day)]; }
    bool HasPeriod(const CAutoTimeSlot& slot) const override { return !m_withoutPeriod.contains(slot.GetKey()); }
    CAutoTimeSlot GetNextSameName(const CAutoTimeSlot& slot) const override { return Linked(m_next, slot); }
    CAutoTimeSlot GetPrevSameName(const CAutoTimeSlot& slot) const override { return Linked(m_prev, slot); }

    // The two slots bear the same name, from on a day before to on a later day.
    void Link(const CAutoTimeSlot& from, const CAutoTimeSlot& to)
    {
        m_next[from.GetKey()] = to;
        m_prev[to.GetKey()] = from;
    }

    std::vector<int> m_lessonsPerDay;
    int m_slotNames = 0;
    // Per day; empty: every day weighs 1.
    std::vector<int> m_weights;
    std::set<uint32_t> m_withoutPeriod;

private:
    static CAutoTimeSlot Linked(const std::map<uint32_t, CAutoTimeSlot>& links, const CAutoTimeSlot& slot)
    {
        const auto found = links.find(slot.GetKey());
        return found != links.end() ? found->second : CAutoTimeSlot();
    }

    std::map<uint32_t, CAutoTimeSlot> m_next;
    std::map<uint32_t, CAutoTimeSlot> m_prev;
};

}  // namespace test
