#pragma once
// One kind of the user's constraints (gaps, late starts, cells per day, ...): its texts, icon, the
// object kinds it applies to, and the kinds it stands for (a composite kind stands for its parts).
// The document's constraints own one of each; its kinds never change. The engine's constraints
// compiled from a kind register with it and are told when it goes.

#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"
#include "vocabulary/GrfxImage.h"

#include <set>
#include <vector>

class CAutoCompiledConstraint;

// The kind ids; 12 and 14 have keywords but no kind.
enum ConstraintKind : int {
    kConstraintScheduling = 0,
    kConstraintGaps = 1,
    kConstraintWeeklyGaps = 2,
    kConstraintDailyGaps = 3,
    kConstraintGapSize = 4,
    kConstraintLateStarts = 5,
    kConstraintWeeklyLateStarts = 6,
    kConstraintLateStartSize = 7,
    kConstraintLessonsPerDay = 8,
    kConstraintLessonsPerWeek = 9,
    kConstraintAdjacency = 10,
    kConstraintLessonRange = 11,
    kConstraintFirstLesson = 12,
    kConstraintLastLesson = 13,
    kConstraintFreeDays = 14,
    kConstraintFilledDays = 15,
    kConstraintFilledLessons = 16,
    kConstraintGapOfDaysSize = 17,
};

// How a kind's value texts show their numbers.
enum ConstraintUnit : int {
    kUnitNumber = 0,
    kUnitPeriod = 1,  // 1-based period numbers, shown as period names
    kUnitLastLesson = 2,
};

class CConstraint {
public:
    // Whether the id has a kind.
    static bool Exists(int id);
    // kUnitNumber for an id without a kind.
    static int UnitOf(int id);
    // The kind of the id, which must have one; its texts in the current language.
    explicit CConstraint(int id);
    ~CConstraint();
    CConstraint(const CConstraint&) = delete;
    CConstraint& operator=(const CConstraint&) = delete;

    // Appends the kinds it stands for: itself, or a composite kind's parts.
    void GetKinds(std::vector<int>& kinds) const;
    bool AppliesTo(int objKind) const { return m_objKinds.contains(objKind); }

    void AddCompiledConstraint(CAutoCompiledConstraint* compiled) { m_compiled.insert(compiled); }
    void RemoveCompiledConstraint(CAutoCompiledConstraint* compiled) { m_compiled.erase(compiled); }

    int m_id = -1;
    int m_tag = -1;
    int m_unit = kUnitNumber;
    UINT m_namePhrase = 0;
    UINT m_descriptionPhrase = 0;
    CString m_name;
    CString m_description;
    CString m_violation;
    CGrfxImage m_image;
    std::set<int> m_objKinds;

private:
    std::vector<int> m_standsFor;
    std::set<CAutoCompiledConstraint*> m_compiled;  // not owned
};
