#pragma once
// A period list (kind 14): the periods that apply together, and the days they apply on, all days or
// those of its day selection (days, weekdays and a date range). Its parent is its time scale, its
// children are its periods.

#include "foundation/data/DataObj.h"
#include "model/Obj.h"
#include "model/SchedFilter.h"

#include <vector>

class CObjLesson;
class CObjProperty;

class CObjDayLessons : public CObj {
public:
    // m_allDays.
    enum : int { kSpecificDays = 0, kAllDays = 1 };

    // The time scale becomes the only parent; none for the empty reference. Starts expanded in trees.
    explicit CObjDayLessons(const CDataObj& timeScale);

    // 48 the days, 49 the further objects, 186 the weekdays, 221 and 222 the dates of the selection.
    void* GetMemberPtr(int propId) override;
    // Deleting the list deletes each of its periods; undeleting it leaves them. Entered dates keep
    // their days, from the first moment of the first to the last moment of the last.
    void OnPropertyChanged(int propId) override;
    // Also while its time scale is deleted.
    bool IsDeleted() override;

    // The name: "Periods for" all days, or for what the day selection says.
    void UpdateName();
    // The periods whose own deleted mark is clear, in their order.
    std::vector<CObjLesson*> GetLivePeriods();
    // Whether such a period other than the one left out has the property's value.
    bool HasPeriodWithValue(const CObjProperty& value, const CObj* leftOut = nullptr);
    // The periods whose own mark is clear and that are no break.
    int CountNonBreakPeriods();

    int m_allDays = kAllDays;
    CSchedFilter m_selection;
    bool m_online = false;
    bool m_noSelectionText = false;  // the name found nothing to say of the selection
    bool m_filled = false;
};
