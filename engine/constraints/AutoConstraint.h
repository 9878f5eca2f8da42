#pragma once
// A compiled constraint kind: it turns a group's pattern into values, item by item, by the scope it
// is computed over, and keeps a memo of every pattern's value in trees of bit patterns that the
// position enumeration walks. A kind overrides its measure and builds its memo in its constructor;
// the memo is only read afterwards, so every worker may share it. Its type code 0 is the scheduling
// kind.

#include "engine/patterns/AutoBitTree.h"
#include "engine/patterns/AutoCompiled.h"
#include "platform/mfc/values/String.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class CAutoBitPattern;
class CAutoBitTreeWalker;
class CAutoLesPattern;
class CAutoPattern;
class CAutoSlotGrid;
class CAutoValueArray;
class CConstraint;

class CAutoConstraint : public CAutoCompiledConstraint {
public:
    enum Scope : int {
        kScopeCells = 2,
        kScopeTotal = 4,
        kScopeDays = 8,
        kScopeWeightedDays = 16,
        kScopeDayPattern = 32,
        kScopeLessonPattern = 64,
        kScopeSlotNamePattern = 128,
        kScopeNone = 256,
    };
    // Scopes measured by the days, lessons or slot names that the lessons use.
    static constexpr bool IsPatternScope(int scope)
    {
        return scope == kScopeDayPattern || scope == kScopeLessonPattern || scope == kScopeSlotNamePattern;
    }
    // A memo over wider patterns would take 2 to the width of measures and trees.
    static constexpr int kMostMemoBits = 20;
    static constexpr int kNoValue = 32000;
    static constexpr int kCaptionCount = 7;
    // Item key -1: patterns measured without an item.
    using Memo = std::map<int, std::map<int, std::unique_ptr<CAutoBitTree>>>;

    CAutoConstraint(const CAutoSlotGrid* grid, int typeCode, int scope, int dayCompression, int side);
    CAutoConstraint(const CAutoConstraint&) = delete;
    CAutoConstraint& operator=(const CAutoConstraint&) = delete;
    virtual ~CAutoConstraint();

    // What a day adds to the one value of the total and weighted days scopes, or the days' parts added
    // up, their flags counted: the values measured (wrapping as the week's sum does), whether any was
    // measured, and whether some of the day's lessons but not all are left undefined.
    struct DayPart {
        int value = 0;
        int measured = 0;
        int undetermined = 0;

        void Add(const DayPart& other);
        void Subtract(const DayPart& other);
    };
    static constexpr bool IsDayPartScope(int scope) { return scope == kScopeTotal || scope == kScopeWeightedDays; }

    // The values of the pattern (none: the items as they start), the datum handed to the measures.
    void ComputeValues(CAutoValueArray& out, const CAutoPattern* pattern, int datum) const;
    // For those scopes, one day's part from its bits closed up (null: the pattern has no such day), and
    // the value of the week that its days' parts add up to, as ComputeValues gives them.
    DayPart MeasureDayPart(int day, const CAutoLesPattern* bits, int datum) const;
    int ValueOfDayParts(const DayPart& week) const;
    // For the days scopes, the value of one day from its bits closed up (null: the pattern has no such
    // day), as ComputeValues gives it.
    int MeasureDayValue(int day, const CAutoLesPattern* bits, int datum, bool& undetermined) const;
    virtual int MeasurePeriodPattern(const CAutoBitPattern& pattern, int datum) const;
    virtual int MeasureDayPattern(const CAutoBitPattern& pattern, int datum) const;
    virtual int MeasureDay(int day, const CAutoLesPattern& bits, int datum) const;
    virtual int MeasureCell(int day, int period, int bit, int datum) const;

    // The kind's name, with "Min." or "Max." for a one-sided kind.
    CString GetDisplayName() const;
    // The document's kind of the same type code gives the name; it is told when this one goes.
    void BindDocumentConstraint(CConstraint* constraint);
    void DetachDocumentConstraint() override { m_pDocConstraint = nullptr; }

    // The captions from their phrases (0: none), the fifth and the item's with a trailing blank.
    void LoadCaptions(const std::array<UINT, kCaptionCount>& phrases, UINT itemPhrase);

    void RecordPattern(int key, uint32_t pattern, int value);
    // Every pattern of the scope measured once; a kind wider than the memo's bound builds no trees,
    // and its values lie between 0 and its width.
    void BuildValueMemo();
    void ClearValueMemo();
    const Memo& GetValueMemo() const { return m_memo; }
    // The tree of the value at the key; null when no pattern gives it there.
    const CAutoBitTree* FindTree(int value, int key) const;
    int GetSmallestValue() const { return m_smallestValue; }
    int GetLargestValue() const { return m_largestValue; }
    int GetLargestTotal() const;
    int GetPatternWidth() const { return m_patternWidth; }
    // The next pattern from value, nearest first from the count of changes, that the walker's groups
    // accept and that differs from current; false when there is none or the run stops.
    bool FindNextValue(CAutoBitTreeWalker& walker, uint32_t& value, uint32_t current, int& count) const;

    // 1: days are measured closed up, as the gap and late-start kinds do.
    int GetMode() const { return m_dayCompression; }
    // 0 both limits, 1 a minimum, 2 a maximum.
    int GetDirection() const { return m_side; }

    // The engine, or a grid of a test or a benchmark.
    const CAutoSlotGrid* m_pGrid;
    int m_typeCode;
    int m_scope;
    int m_dayCompression;
    int m_side;
    // Items start as no value, and an item measured as 32000 has none.
    bool m_noValue = false;
    CString m_strName;
    std::array<CString, kCaptionCount> m_captions;
    // Only the kinds whose items are days or cells caption one.
    CString m_itemCaption;
    bool m_hasItemCaption = false;

private:
    // The values of every pattern of the width, in the order of its bits from bit 0, into trees made
    // to their final size.
    void RecordInTreeOrder(const std::vector<int>& values);

    CConstraint* m_pDocConstraint = nullptr;
    Memo m_memo;
    int m_patternWidth = 1;
    int m_smallestValue = kNoValue;
    int m_largestValue = kNoValue;
};
