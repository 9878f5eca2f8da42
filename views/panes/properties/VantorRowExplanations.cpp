/*
 * Puts together what a balloon says about a clicked row and works out how long it stays. Wording
 * is fetched by phrase number at each call, and durations grow with the length of the text above a
 * fixed minimum. A scheduled value gets a heading and an introduced body, or an empty balloon when
 * there is nothing to say. Cell rows are mapped to the activities' properties by their offset
 * within a range of ids. Nothing is kept between calls.
 */
#include "views/panes/properties/VantorRowExplanations.h"

#include "foundation/data/ObjPropertyIds.h"
#include "views/panes/properties/VantorPropertyRows.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <array>
#include <utility>

namespace row_explanations {

namespace {

namespace rows = property_rows;

constexpr UINT kScheduledPhrase = 2579;
constexpr UINT kCustomPropertyPhrase = 6169;
constexpr UINT kWithoutResourcePhrase = 6049;
constexpr UINT kResourcesIntro = 6114;
constexpr int kMillisecondsPerCharacter = 55;
constexpr int kDescriptionMinimum = 4000;
constexpr int kScheduledMinimum = 6000;
constexpr int kScheduledExtra = 2000;

// The introduction of a scheduled value by the row's property.
constexpr std::array<std::pair<int, UINT>, 10> kIntroductions{{
    {kPropDays, 6119},
    {142, 6119},
    {187, 6119},
    {kPropPeriods, 6124},
    {kPropWeeks, 6118},
    {kPropTerms, 6117},
    {kPropStartTime, 6122},
    {kPropEndTime, 6123},
    {kPropFromDate, 6120},
    {kPropToDate, 6121},
}};

}  // namespace

// Up to 72 characters the minimum of 4000 holds (72 * 55 = 3960); 100 characters stay for 5500.
int DescriptionTime(const CString& body)
{
    return std::max(kDescriptionMinimum, kMillisecondsPerCharacter * body.GetLength());
}

CString CustomPropertyText()
{
    return GetPhrase(kCustomPropertyPhrase);
}

CBalloon ScheduledWith(const CString& caption, int propId, const CString& value, int code)
{
    CString heading = caption;
    // Cuts the caption at its first bracket, so "Rooms (2)" becomes "Rooms" before the scheduled
    // phrase is added in brackets of its own.
    if (const int open = heading.Find(L" ("); open >= 0)
        heading = heading.Left(open);
    heading += L" (" + GetPhrase(kScheduledPhrase) + L")";
    CString body;
    if (!value.IsEmpty()) {
        const auto intro = std::ranges::find(kIntroductions, propId, &std::pair<int, UINT>::first);
        body = GetPhrase(intro != kIntroductions.end() ? intro->second : kResourcesIntro);
        // A comma or semicolon marks a list, which starts on a new line and gets no full stop; a
        // single value continues the introduction's sentence.
        const bool list = value.Find(L',') >= 0 || value.Find(L';') >= 0;
        body += list ? L"\n" + value : L" " + value + L".";
    }
    if (code == kCellsWithoutResource)
        body += (body.IsEmpty() ? CString() : CString(L"\n\n")) + GetPhrase(kWithoutResourcePhrase);
    // kNoExplanation suppresses the balloon even when there is a value.
    if (body.IsEmpty() || code == kNoExplanation)
        return {};
    // Only the value's length counts, not the heading or introduction: 100 characters give 5500 +
    // 2000 = 7500, while up to 72 stay at 6000.
    return {heading + L"\r" + body,
            std::max(kScheduledMinimum, kMillisecondsPerCharacter * value.GetLength() + kScheduledExtra)};
}

// Each range must keep the order of its target ids. Row 105 is kCellChosenFirst + 2 and so gives
// kPropActivityTeachers + 2.
int ActivityResourceOf(int propId)
{
    if (propId >= kPropCellChoicesFirst && propId <= kPropCellChoicesLast)
        return kPropActivityTeachers + propId - kPropCellChoicesFirst;
    if (propId >= kPropChosenMainTeachers && propId <= kPropChosenObservers)
        return kPropMainTeachers + propId - kPropChosenMainTeachers;
    if (propId >= rows::kCellChosenFirst && propId <= rows::kCellChosenLast)
        return kPropActivityTeachers + propId - rows::kCellChosenFirst;
    if (propId >= rows::kCellChosenMainTeachers && propId <= rows::kCellChosenObservers)
        return kPropMainTeachers + propId - rows::kCellChosenMainTeachers;
    return 0;
}

}  // namespace row_explanations
