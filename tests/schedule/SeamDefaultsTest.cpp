// What the schedule model's seams answer before start-up installs them: each default once, answering
// safely, so that a program or test that has not installed a seam yet never crashes in it.

#include "schedule/cells/SchedDocument.h"
#include "schedule/conflicts/SchedConflict.h"
#include "schedule/conflicts/SchedConflictsOrder.h"
#include "schedule/seams/SchedCellColorView.h"
#include "schedule/seams/SchedMessageWindow.h"

#include "tests/support/SeamDefaultCases.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ScheduleSeamDefaults, EachSeamAnswersSafelyBeforeItIsInstalled)
{
    test::ExpectSafeDefaults({
        {"the thread's document", [] { return GetSchedDocument() == nullptr; }},
        {"the view's cell colours", [] { return GetCellColorView() == nullptr; }},
        {"the message window",
         [] {
             ShowSchedMessageModeless(CSchedMessageParams{});
             return ShowSchedMessage(CSchedMessageParams{}) == 0;
         }},
        {"the order of conflicts",
         [] {
             CSchedConflict* found[] = {new CSchedConflict(), new CSchedConflict()};
             found[0]->m_nCode = 9;
             found[1]->m_nCode = 1;
             std::vector<CSchedConflict*> records{found[0], found[1]};
             SortConflicts(records);
             const bool kept = records[0] == found[0] && records[1] == found[1];
             for (CSchedConflict* record : found)
                 record->Release();
             return kept;
         }},
    });
}

}  // namespace
