#pragma once
// One compiled constraint applied to one group: it measures the group's pattern under a move with
// the constraint and scores the values against its allowed and desirable values per item key. The
// workers score their own moves at once on shared instances: every read here changes nothing; only
// Recompute, on the model's thread, moves the instance in its set's problem queue.

#include "engine/patterns/AutoBitPattern.h"
#include "engine/patterns/AutoCompiled.h"
#include "engine/constraints/AutoConstraint.h"
#include "engine/AutoInstanceValues.h"
#include "engine/patterns/AutoScore.h"
#include "foundation/data/DataObjs.h"
#include "platform/mfc/values/String.h"

#include <cstdint>
#include <map>
#include <memory>

class CAutoCellsDelAdd;
class CAutoConstraints;
class CAutoGroup;
class CAutoPattern;
class CAutoValueArray;
class CConstInstance;
class CInstanceValues;

class CAutoConstraintInstance : public CAutoCompiledInstance {
public:
    // GetCategory's answers for the panes, each a bit or two of the violations list's filter.
    enum Category : int {
        kCategoryScheduled = 1,
        kCategoryViolated = 4,
        kCategoryNotScheduled = 10,
        kCategoryCritical = 12,
        kCategoryMet = 16,
        kCategoryIgnored = 32,
    };

    explicit CAutoConstraintInstance(int index) : m_nIndex(index) {}
    CAutoConstraintInstance(const CAutoConstraintInstance&) = delete;
    CAutoConstraintInstance& operator=(const CAutoConstraintInstance&) = delete;
    // Leaves its document instance; the group and records may be gone already.
    virtual ~CAutoConstraintInstance();

    // Loaded within the constraint's value range; key -1 also takes the accepted score.
    CAutoInstanceValues& AddValues(int key, const CInstanceValues& values);
    const CAutoInstanceValues* GetValues(int key) const;
    void ClearValues();
    void SetSkipUndefined(bool skip);
    bool HasMarkedLimits(int key) const;
    void Exclude() { m_excluded = 1; }
    void Include() { m_excluded = 0; }
    // Whether an object of the group passes the selection test of the list.
    bool ConcernsSelection(const CDataObjs& selection) const;

    // The group's values under the move (null: as it stands).
    void Evaluate(CAutoValueArray& out, const CAutoCellsDelAdd* move) const;
    CAutoScore ScoreOfValue(int value, bool undetermined, bool& above, bool& below, int key, bool weighted) const;
    // Of every item, or of the one at index when it is not -1.
    CAutoScore ScoreOfValues(const CAutoValueArray& values, bool& above, bool& below, int index, bool weighted) const;
    CAutoScore ComputeScore(const CAutoCellsDelAdd* move) const;
    // The score of the timetable as it stands, with the directions of its breaches; weighted as the
    // run scores it, or in the raw amounts that the panes show.
    CAutoScore ComputeViolation(bool weighted, bool& tooMany, bool& tooFew) const;
    // The same from the group's lesson pattern under the move, built already in the constraint's mode.
    CAutoScore ScoreOfLessons(const CAutoPattern& lessons) const;
    // Whether its score adds up its days' scores in day order, each day measured on its own lessons
    // (the cells scope adding up the day's cells).
    bool IsScoredByDays() const;
    // So scored, under its group's lessons of one time scale: one day's score from its lessons (null
    // for none).
    CAutoScore ScoreOfDay(int day, const CAutoLesPattern* lessons) const;
    // Whether it scores one value that its days' parts add up to, each day measured on its own lessons
    // (the total and weighted days scopes); so scored, one day's part and the score of the week's.
    bool IsValuedByDays() const;
    CAutoConstraint::DayPart MeasureDayPart(int day, const CAutoLesPattern* lessons) const;
    CAutoScore ScoreOfDayParts(const CAutoConstraint::DayPart& week) const;
    bool IsActive(const CAutoScore& score) const;
    // Ignored when not active; otherwise by the scheduling kind or not, met, and for the others
    // critical only with a most severe count.
    int GetCategory() const;
    // The current score into the problem queue, or out of it at zero.
    void Recompute();

    CAutoInstanceStatus MeasureStatus(int key) override;
    void DetachDocumentInstance() override { m_pDocInstance = nullptr; }

    int m_nID = 0;
    int m_excluded = 0;
    CAutoGroup* m_pGroup = nullptr;
    CAutoConstraint* m_pConstraint = nullptr;
    // Null for an instance the engine made itself, or once the document's is gone.
    CConstInstance* m_pDocInstance = nullptr;
    // The variant of the document instance.
    int m_nIndex;
    std::map<int, std::unique_ptr<CAutoInstanceValues>> m_values;
    CAutoScore m_ignored;
    int m_datum = 0;
    CString m_strText;
    // The set that owns it and keeps its problem queue.
    CAutoConstraints* m_pSet = nullptr;

private:
    // The item's own values, or else the default ones; null when neither is loaded.
    const CAutoInstanceValues* GetItemValues(int key) const;
    // The day's lessons closed up as the constraint measures them.
    CAutoLesPattern CompressDay(int day, const CAutoLesPattern& lessons) const;
};

// Instances by id, the same on every run; instances of one id (made by hand) by address.
struct CAutoInstanceOrder {
    bool operator()(const CAutoConstraintInstance* a, const CAutoConstraintInstance* b) const
    {
        return a->m_nID != b->m_nID ? a->m_nID < b->m_nID : a < b;
    }
};
