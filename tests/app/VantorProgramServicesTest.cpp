#include "app/VantorProgramServices.h"

#include "controls/message/IntelliHelpSchedWindow.h"
#include "document/VantorDocPart.h"
#include "foundation/data/DataStringID.h"
#include "foundation/data/UtilMessageDlg.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "reports/RepUserData.h"
#include "schedule/seams/SchedMessageWindow.h"
#include "tests/support/FileTestFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test {
namespace {

// The schedule model's messages reach the message window only while the program's services stand, and
// nothing is left pointing at them after.
TEST(VantorProgramServices, TheScheduleModelsMessagesShowInTheMessageWindowWhileTheServicesStand)
{
    FileTestFolder folder;
    {
        CVantorProgramServices services;
        EXPECT_NE(dynamic_cast<CIntelliHelpSchedWindow*>(GetSchedMessageWindow()), nullptr);
    }
    EXPECT_EQ(GetSchedMessageWindow(), nullptr);
}

// A document made while the services stand keeps the user's report rows in the reports' own part.
TEST(VantorProgramServices, DocumentsKeepTheirReportRowsInTheReportsPart)
{
    FileTestFolder folder;
    {
        CVantorProgramServices services;
        EXPECT_EQ(GetDocPartFactories().reportRows, &CRepUserData::MakeForDocument);
    }
    EXPECT_EQ(GetDocPartFactories().reportRows, nullptr);
}

// With no one to answer, the layer's box answers its default button at once, and refuses a button set
// it does not know with 0.
TEST(VantorProgramServices, TheProgramsOwnButtonSetsShowOKAndTheOthersTheirOwn)
{
    FileTestFolder folder;
    CVantorProgramServices services;
    const struct {
        const char* name;
        UINT style;
        int answer;
    } cases[] = {
        {"button set 7", 7 | MB_ICONEXCLAMATION, IDOK},
        {"button set 8", 8, IDOK},
        {"Yes and No", MB_YESNO | MB_ICONEXCLAMATION, IDYES},
        {"Retry and Cancel, the second the default", MB_RETRYCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {"a set no box knows", 9, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        EXPECT_EQ(ShowMessageDlg(L"Saved.", CDataStringID(L"Vantor"), c.style), c.answer);
        testing::internal::GetCapturedStderr();
    }
}

}  // namespace
}  // namespace test

namespace test {
namespace {

std::vector<std::string>& UpperServiceSteps()
{
    static std::vector<std::string> steps;
    return steps;
}

// The layers above the shell install theirs in the order given after the shell's own, and remove them
// in the reverse order while the shell's message box is still there.
TEST(VantorProgramServices, TheUpperLayersInstallInOrderAfterTheShellAndGoFirst)
{
    FileTestFolder folder;
    UpperServiceSteps().clear();
    SetUpperServices({
        {[] { UpperServiceSteps().push_back(ShowMessageDlg(L"", CDataStringID(L""), kMessageOk) == IDOK ? "first, box" : "first"); },
            [] { UpperServiceSteps().push_back(ShowMessageDlg(L"", CDataStringID(L""), kMessageOk) == IDOK ? "-first, box" : "-first"); }},
        {[] { UpperServiceSteps().push_back("second"); }, [] { UpperServiceSteps().push_back("-second"); }},
    });
    { CVantorProgramServices services; }
    SetUpperServices({});
    { CVantorProgramServices services; }
    EXPECT_EQ(UpperServiceSteps(), (std::vector<std::string>{"first, box", "second", "-second", "-first, box"}));
}

}  // namespace
}  // namespace test
