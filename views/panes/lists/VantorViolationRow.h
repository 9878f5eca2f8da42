#pragma once
// One row of the side pane's violations list, without the grid: what it shows of an engine instance,
// taken on the list's thread, so that a filter pass on a working thread reads only its own copy and
// never the engine's instances, which a refill or a run may replace meanwhile. Also the rules the list
// sorts, colours and filters its rows by.

#include "foundation/data/DataObjs.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <array>

class CVantorViolationRow {
public:
    // The categories, each a bit of the Type filter's mask.
    enum Category : int {
        kFullyScheduled = 1,
        kNotFullyScheduled = 2,
        kViolated = 4,
        kCritical = 8,
        kFulfilled = 16,
        kIgnored = 32,
    };
    static constexpr int kDefaultMask = kCritical | kNotFullyScheduled | kViolated;
    // The constraint kind that schedules the activities themselves.
    static constexpr int kSchedulingKind = 0;
    using Score = std::array<int, 5>;

    // Ignored: 32; fulfilled: 1 for the scheduling kind, else 16; otherwise the scheduling kind 10, and
    // another kind 12 with a most severe count, else 4.
    static int CategoryOf(bool ignored, bool scheduling, const Score& score);
    // The total of the counts with the direction's sign: "0" below 1, "±n" both ways, "+n" or "-n" one way
    // (the sign after the number right to left), empty for neither.
    static CString ViolationText(const Score& score, bool tooMany, bool tooFew, bool rightToLeft);

    int GetCategory() const { return CategoryOf(ignored, kind == kSchedulingKind, score); }
    CString GetViolationText(bool rightToLeft) const { return ViolationText(score, tooMany, tooFew, rightToLeft); }
    // The colour of the Viol. cell's box: grey ignored, then red to cream by the most severe count,
    // green fulfilled.
    COLORREF GetStatusColor() const;
    // The mask takes its category, and with objects one of its resources is related to them.
    bool PassesFilter(const CDataObjs& objects, int mask) const;

    // Ascending Viol. order: the active before the ignored, the scheduling kind first, larger counts
    // first level by level, then the kind and the resources' text in natural order.
    static int CompareViolations(const CVantorViolationRow& first, const CVantorViolationRow& second);
    // Ascending Resources order: activities, sets, the other kinds by kind, then the text.
    static int CompareResources(const CVantorViolationRow& first, const CVantorViolationRow& second);

    Score score{};  // the raw counts, most severe first
    bool tooMany = false;
    bool tooFew = false;
    bool ignored = false;
    int kind = kSchedulingKind;  // the constraint kind
    CString resourceText;
    CDataObjs resources;

private:
    int ResourceGroup() const;
};
