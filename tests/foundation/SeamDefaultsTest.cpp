// What the foundation's seams answer before start-up installs them: each default once, answering
// safely, so that a program or test that has not installed a seam yet never crashes in it.

#include "foundation/color/ColorServices.h"
#include "foundation/color/DataColor.h"
#include "foundation/data/DataEnumsServices.h"
#include "foundation/data/DataObjModel.h"
#include "foundation/data/DataObjServices.h"
#include "foundation/data/DataObjs.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeObjModel.h"
#include "foundation/data/UtilMessageDlg.h"
#include "foundation/data/DataStringID.h"
#include "foundation/log/UtilLogWindows.h"
#include "foundation/text/DataPhraseServices.h"
#include "foundation/threads/UtilLockedWindows.h"
#include "foundation/threads/UtilWaitable.h"
#include "platform/win/sync/Wait.h"

#include "tests/support/SeamDefaultCases.h"

#include <gtest/gtest.h>

namespace {

// Stands for an object of the model, which the defaults never look into.
struct UnseenObject {
    int unused = 0;
};

// Gives the same address on each call, but no CObj lies there. The reference may only be passed to
// code that does not read through it, and a default that did so would break this test's ground.
CObj& Unseen()
{
    static UnseenObject object;
    return *reinterpret_cast<CObj*>(&object);
}

// Done as soon as it is asked.
class FinishedWaitable final : public CWaitable {
public:
    bool IsValid() override { return true; }
    // Reports the first handle as signalled at once, whatever time is allowed.
    DWORD MsgWait(DWORD /*milliseconds*/, DWORD /*wakeMask*/) override { return WAIT_OBJECT_0; }
    bool IsPending() override { return false; }
};

// Each case returns true when the default answers as expected. They hold only while nothing in the
// same process has installed the seams, so no start-up code may run before them.
TEST(FoundationSeamDefaults, EachSeamAnswersSafelyBeforeItIsInstalled)
{
    test::ExpectSafeDefaults({
        {"phrases", [] { return GetDataPhrase(3433).IsEmpty() && GetDataProgramPhrase(3433).IsEmpty(); }},
        {"days of the week", [] { return GetDataEnumsServices().daysList == nullptr; }},
        {"theme colours", [] { return CDataColor(7, 0).GetRgb() == 0u; }},
        {"channel mix",
         [] {
             // Lightening by 50 has to hand back the very same colour: without an installed mix
             // the channels stay as they are instead of turning to zero.
             CDataColor color(0x123456);
             color.Lighten(50);
             return color.GetRgb() == 0x123456u;
         }},
        {"objects by identifier", [] { return GetDataObjServices().FindObject(L"T1", -1) == nullptr; }},
        {"property values", [] { return GetDataObjServices().GetListValue(Unseen(), 1).IsEmpty(); }},
        {"references' objects",
         [] {
             // The result of GetCachedLinks is used without a null check, so the default must give
             // an empty list and not null. For a date, the answer for "none" is any status other
             // than valid.
             const CDataObjModel& model = GetDataObjModel();
             return model.GetKind(Unseen()) == -1 && model.GetName(Unseen()).IsEmpty()
                    && model.GetCachedLinks(Unseen())->IsEmpty() && model.GetDayDate(Unseen()).GetStatus() != COleDateTime::valid;
         }},
        {"tree models' objects",
         [] {
             // The row must be made even though the default model knows no tree nodes for its
             // object, and with null and 0 as the tree's own arguments.
             CDataTree tree(nullptr, 0);
             CDataTree::Node* row = tree.InsertObjectItem(&Unseen(), nullptr, nullptr, false);
             return row != nullptr && GetDataTreeObjModel().GetTreeNodes(Unseen()).IsEmpty();
         }},
        {"log windows", [] { return GetLogWindows() == nullptr; }},
        {"busy window",
         [] {
             // A wait that is over from the start has to give kDone with no window to show and
             // null for the optional arguments.
             FinishedWaitable finished;
             return finished.WaitWithBusyWindow(CString(), nullptr, nullptr, nullptr, 1000, false) == CWaitable::kDone;
         }},
        {"message box", [] { return ShowMessageDlg(L"text", CDataStringID(), kMessageOk) == 0; }},
        {"locked windows' drawing",
         [] {
             // These members are null by default, so a caller has to test them before calling
             // through them.
             const CUtilLockedWindowServices& services = GetUtilLockedWindowServices();
             return services.setRedraw == nullptr && services.paintProgress == nullptr;
         }},
    });
}

}  // namespace
