#pragma once
// The statistics of an object's scheduled cells over a selection of days, weeks and terms, as the
// schedules add them up (ObjScheduleModel.h). Slot 0 counts the object's time once however its cells
// overlap; slots 1 and 2 split its cells by its part in their activities, named (1) or open to it (2),
// so that together they count every cell. Beside the figures, the choice details: what the cells used
// and where they lie, kept only once some cell gives them.

#include "foundation/data/DataEnumsQty.h"
#include "foundation/data/DataObjChoices.h"
#include "foundation/data/DataObjs.h"
#include "model/quantities/ObjQuantity.h"

#include <array>
#include <memory>

// The minutes that a period's covered minutes are counted against, 0 for a period that counts
// nothing; the process objects supply it (document/ProcessObjects.cpp).
extern int (*const g_periodSpreadLength)(const CDataObj& period);

// The objects of each resource kind that the cells chose (a list's default element counting those
// they took without naming them), and the dates, times of day, days, weeks and terms they lie on,
// with the counters of lesson numbers.
class CSchedStatsChoices : public CDataObjChoices {
public:
    CSchedStatsChoices() = default;
    CSchedStatsChoices(const CSchedStatsChoices& other);
    CSchedStatsChoices& operator=(const CSchedStatsChoices& other);

    // The lesson counters take no part.
    void Add(const CSchedStatsChoices& other);
    void Subtract(const CSchedStatsChoices& other);

    CDataEnumsQty m_dates;  // whole days of the dates of dated days
    CDataEnumsQty m_times;  // the starts and ends, in minutes since midnight
    CDataObjs m_days;
    CDataObjs m_weeks;
    CDataObjs m_terms;
    int m_lessonBase = 0;        // a manual lesson number that restarts the count
    int m_lessonCorrection = 0;  // cells left out of the count
};

class CSchedObjectStats {
public:
    enum : int { kFigureUnits = 0, kFigureNamedCells = 1, kFigureOpenCells = 2 };
    static constexpr int kSlots = 3;

    CSchedObjectStats() = default;
    // Copies take the figures and the details; the stamp belongs to the cache entry and stays.
    CSchedObjectStats(const CSchedObjectStats& other);
    CSchedObjectStats& operator=(const CSchedObjectStats& other);
    virtual ~CSchedObjectStats() = default;

    // No minutes and no periods in any slot.
    bool IsEmpty() const;
    // The slot's minutes, the periods it covers as a count with a part of one in 1440ths, and its cells
    // as the fourth figure.
    CObjQuantity GetQuantity(int slot) const;
    CObjQuantity GetTotalQuantity() const { return GetQuantity(kFigureUnits); }
    CObjQuantity GetSplitQuantity() const { return GetQuantity(kFigureNamedCells) + GetQuantity(kFigureOpenCells); }
    // Whether any cell was counted.
    bool HasData() const;

    // Slot by slot, the periods as sets, and the choice details, made where the other has some.
    void Add(const CSchedObjectStats& other);
    void Subtract(const CSchedObjectStats& other);

    // Null without details unless create is set.
    CSchedStatsChoices* GetChoices(bool create);
    const CSchedStatsChoices* GetChoices() const { return m_choices.get(); }
    // The details, or empty ones when there are none.
    const CSchedStatsChoices& GetChoiceDetails() const;
    void DeleteChoices() { m_choices.reset(); }

    std::array<int, kSlots> m_minutes{};
    // Each period covered, with the minutes covered as its quantity.
    std::array<CDataObjs, kSlots> m_periods;
    std::array<int, kSlots> m_cells{};
    int m_stamp = -1;  // the change count of the week or term when its sum was made; -1 never

private:
    std::unique_ptr<CSchedStatsChoices> m_choices;
};
