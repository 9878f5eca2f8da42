// What the object model's seams answer before start-up installs them: each default once, answering
// safely, so that a program or test that has not installed a seam yet never crashes in it.

#include "model/dates/TimeOfDayText.h"
#include "model/seams/ObjAppThread.h"
#include "model/seams/ObjInstitution.h"
#include "model/seams/ObjQuantityView.h"
#include "model/seams/ObjScheduleModel.h"
#include "model/seams/ObjTreeControls.h"
#include "model/seams/ObjTreeDocument.h"
#include "model/seams/ObjUndoJournal.h"
#include "model/seams/ObjViewsNotifier.h"
#include "model/Obj.h"
#include "platform/mfc/values/OleDateTime.h"
#include "foundation/data/ObjKinds.h"

#include "tests/support/SeamDefaultCases.h"

#include <gtest/gtest.h>

namespace {

// Holds only while nothing else in the process has left a seam installed, as the getters read
// shared state.
TEST(ModelSeamDefaults, EachSeamAnswersSafelyBeforeItIsInstalled)
{
    // Each case pairs a name for the failure message with a check that returns true for the
    // expected default. Most getters may give null, and the question about periods has to accept
    // that null and still say yes.
    test::ExpectSafeDefaults({
        {"the institution", [] { return GetCurrentSchool() == nullptr && ArePeriodsAllowed(GetCurrentSchool()); }},
        {"schedule data",
         [] {
             CObj teacher(kKindTeacher);
             // This getter returns a reference, so callers cannot test for null; the default has
             // to be a real object that counts 0 cells and has no schedule.
             CObjScheduleModel& model = GetScheduleModel();
             return model.CountCells(teacher) == 0 && model.GetDateSchedule(COleDateTime(), false, true) == nullptr;
         }},
        {"the undo journal", [] { return GetCurrentUndo() == nullptr; }},
        {"the views",
         [] {
             // The call passes the address of a local value, which has to be still 0 afterwards:
             // with no views installed, nothing is written through it.
             int slot = 0;
             NotifyViews(1, {&slot});
             return slot == 0;
         }},
        {"quantity columns", [] { return GetCurrentQuantityView() == nullptr; }},
        {"the trees' document", [] { return GetCurrentTreeDocument() == nullptr; }},
        {"the application thread", [] { return GetCurrentAppThread() == nullptr; }},
        {"tree controls", [] { return GetTreeControls() == nullptr; }},
        {"the clock setting", [] { return ParseTimeOfDay(L"8:30") == 510; }},
    });
}

}  // namespace
