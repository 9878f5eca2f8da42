/*
 * Rebuilds the shared weekday tree from nothing on each call, so that filling it again in another
 * language replaces the names and heading instead of adding to them.
 */
#include "model/dates/WeekdayChoices.h"

#include "foundation/data/DataEnums.h"
#include "foundation/text/DataPhraseServices.h"

namespace {

constexpr UINT kDaysOfTheWeekPhrase = 3874;
constexpr int kDaysPerWeek = 7;

}  // namespace

CDataTree g_WeekdayChoices(nullptr, 0);

void FillWeekdayChoices()
{
    g_WeekdayChoices.ClearAll(false);
    g_WeekdayChoices.RemoveAllColumns();
    g_WeekdayChoices.AddColumn(0, GetDataPhrase(kDaysOfTheWeekPhrase));
    for (int day = 0; day < kDaysPerWeek; ++day) {
        CDataTreeNode* row = g_WeekdayChoices.InsertItem(CDataEnums::GetWeekdayName(day, false), TVI_ROOT, TVI_LAST,
                                                         nullptr, false);
        // FindWeekdayByText returns this number, so it must stay 0 for Sunday.
        row->GetItem().SetData(static_cast<DWORD>(day));
    }
}
