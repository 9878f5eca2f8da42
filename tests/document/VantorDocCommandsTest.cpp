/*
 * Checks whether the document enables a command, given what the calling thread shows and what the
 * document and its school allow. Show copies a described state into the fixture's thread object
 * and the school's departments, and IsCommandEnabled is then asked on that thread. A table covers
 * the combinations of window, view, page, mode, tab, connection and permission. Separate tests
 * cover a read-only file, the school's switches and a worker thread. A state must be shown before
 * a command is asked for, since the answer depends on it.
 */
#include "document/VantorDoc.h"

#include "model/ObjProperty.h"
#include "model/institution/LangVocabulary.h"
#include "model/institution/ObjSchool.h"
#include "tests/document/TestAppThreads.h"
#include "tests/document/TestTimetableFiles.h"
#include "tests/support/ui/UiTestSupport.h"
#include "platform/ui/windows/WindowLifetime.h"

#include <gtest/gtest.h>

#include <thread>

namespace test {
namespace {

// What the calling thread shows when a command is asked for.
struct CommandThreadState {
    const char* name;
    bool mainWnd;
    bool view;
    // The defaults describe an unconnected user on the timetable page in interactive mode, so a
    // state names further values only up to the last one that differs. The initialisers are
    // positional, and reordering these fields would silently change the states below.
    int page = CVantorThreadView::kPageTimetable;
    int mode = CVantorThreadView::kModeInteractive;
    bool report = false;
    int tab = 0;
    bool connected = false;
    int permission = 0;
    const wchar_t* departments = L"";
};

const CommandThreadState kNoMainWindow{"no main window", false, false};
const CommandThreadState kNoMainWindowConnected{"no main window, connected", false, false, 1, 0, false, 0, true, 1};
const CommandThreadState kWithoutView{"main window without view", true, false, 1, 0, false, 0, true, 2, L"North"};
// This state and the next two differ only in connection and permission. Command 282 is off here,
// on when connected with permission 1, and off again with permission 2.
const CommandThreadState kEditing{"editing", true, true};
const CommandThreadState kConnected{"connected editor", true, true, 1, 0, false, 0, true, 1};
const CommandThreadState kViewOnly{"view-only user", true, true, 1, 0, false, 0, true, 2};
const CommandThreadState kViewOnlyReport{"view-only user on a report", true, true, 2, 0, true, 0, true, 2};
const CommandThreadState kReport{"report", true, true, 2, 0, true};
const CommandThreadState kReportsEmpty{"reports page without a report", true, true, 2, 0, false};
const CommandThreadState kDepartments{"department user", true, true, 1, 0, false, 0, true, 1, L"North"};
const CommandThreadState kAutomatic{"automatic mode", true, true, 1, 1};
// Differs from kAutomatic only in the active tab, 6 instead of 0, and that alone turns command
// 3360 from disabled to enabled. With permission 2 on the same tab it is disabled again, so the
// permission outweighs the tab.
const CommandThreadState kAutomaticConstraints{"automatic mode, constraints tab", true, true, 1, 1, false, 6};
const CommandThreadState kDailyChanges{"daily changes", true, true, 1, 2};
const CommandThreadState kViewOnlyAutomaticConstraints{
    "view-only user in the automatic mode, constraints tab", true, true, 1, 1, false, 6, true, 2};

struct CommandCase {
    // A reference is enough because the states are constants of this namespace, defined above the
    // table and living as long as it does.
    const CommandThreadState& state;
    UINT command;
    bool enabled;
};

const CommandCase kCommandCases[] = {
    // Without a main window: the answers without a view, and no sharing.
    {kNoMainWindow, 282, false},
    {kNoMainWindowConnected, 282, false},
    {kNoMainWindow, 2965, true},
    {kNoMainWindow, 3932, true},
    {kNoMainWindow, 3939, true},
    {kNoMainWindow, 3360, true},
    // A main window without a view enables everything, even for a view-only user of departments.
    {kWithoutView, 282, true},
    {kWithoutView, 2965, true},
    {kWithoutView, 3932, true},
    {kWithoutView, 3934, true},
    {kWithoutView, 99999, true},
    {kEditing, 282, false},
    {kConnected, 282, true},
    {kViewOnly, 282, false},
    {kEditing, 2965, true},
    {kViewOnly, 2965, false},
    {kViewOnly, 2964, false},
    {kViewOnly, 3922, false},
    {kViewOnly, 3908, false},
    {kViewOnly, 3924, false},
    {kViewOnly, 3360, false},
    {kViewOnly, 3423, false},
    {kViewOnly, 3863, true},
    {kViewOnly, 20438, true},
    {kViewOnlyReport, 3939, true},
    {kViewOnlyReport, 5772, true},
    {kViewOnlyReport, 3934, false},
    {kReport, 3934, true},
    {kReport, 3938, true},
    {kReport, 3924, false},
    {kReport, 3360, false},
    {kReportsEmpty, 3939, false},
    {kEditing, 3939, false},
    {kDepartments, 3932, false},
    {kDepartments, 5431, false},
    {kDepartments, 3924, true},
    {kDepartments, 3933, true},
    {kEditing, 3932, true},
    {kAutomatic, 3360, false},
    {kAutomatic, 3361, false},
    {kAutomaticConstraints, 3360, true},
    {kAutomaticConstraints, 3717, true},
    {kAutomaticConstraints, 3926, false},
    {kViewOnlyAutomaticConstraints, 3360, false},
    {kAutomatic, 3924, false},
    {kAutomatic, 5431, false},
    {kAutomatic, 2965, true},
    {kDailyChanges, 3924, true},
    {kDailyChanges, 3360, true},
    {kEditing, 3433, true},
    {kEditing, 3863, true},
};

class DocCommandsTest : public testing::Test {
protected:
    DocCommandsTest()
    {
        // The thread enters the map before the document is requested, and the destructor undoes
        // this in reverse: window, document, then the thread's entry.
        m_map.Enter(m_thread);
        m_document = GetOrCreateDocument(TimetableDesc(L"", L""), nullptr);
        m_window = m_script.Create();
    }
    ~DocCommandsTest() override
    {
        DestroyWindow(m_window);
        LeaveDocument(m_thread);
        m_map.Leave(m_thread);
    }

    // Each field is written on each call, so nothing of an earlier state leaks into the next row
    // of the table. The departments go to the school of m_document, where an empty text replaces a
    // name such as North left by the row before.
    void Show(const CommandThreadState& state)
    {
        m_thread.m_mainWnd = state.mainWnd ? m_window : nullptr;
        m_thread.m_hasView = state.view;
        m_thread.m_page = state.page;
        m_thread.m_mode = state.mode;
        m_thread.m_hasReport = state.report;
        m_thread.m_activeTab = state.tab;
        m_thread.m_connected = state.connected;
        m_thread.m_permission = state.permission;
        m_document->GetSchool()->m_creatorDepartments.FromText(state.departments, 0, 0, false, false);
    }
    // A switch is a property of the school's vocabulary, found through the id of its phrase, so
    // the value is stored under the mapped property id and not under the phrase id.
    void SetSwitch(UINT phraseId, const wchar_t* value)
    {
        m_document->GetSchool()->m_vocabulary.SetPropertyValue(
            CObjProperty(CLangVocabulary::PropertyOfPhrase(phraseId), CObjPropertyValue(value)));
    }

    TestThreadMap m_map;
    TestAppThread m_thread;
    CVantorDoc* m_document = nullptr;
    ScriptedWindow m_script;
    HWND m_window = nullptr;
};

TEST_F(DocCommandsTest, EachCommandFollowsTheStateOfTheDocumentAndTheThread)
{
    for (const CommandCase& c : kCommandCases) {
        Show(c.state);
        EXPECT_EQ(m_document->IsCommandEnabled(c.command), c.enabled) << c.state.name << ", command " << c.command;
    }
}

TEST_F(DocCommandsTest, AReadOnlyFileDisablesWhatChangesTheTimetable)
{
    CVantorFileDesc desc = TimetableDesc(L"", L"");
    desc.m_bReadOnly = true;
    // A second document is built directly from the description, with the read-only flag already
    // set, while the thread state still comes from Show. kEditing carries no view-only permission,
    // so the refusals below are due to the file.
    CVantorDoc readOnly(desc, nullptr);
    Show(kEditing);
    EXPECT_FALSE(readOnly.IsCommandEnabled(3908));
    EXPECT_FALSE(readOnly.IsCommandEnabled(3924));
    EXPECT_FALSE(readOnly.IsCommandEnabled(3360));
    EXPECT_TRUE(readOnly.IsCommandEnabled(3863));
    Show(kWithoutView);
    // Without a view even a read-only file leaves the command enabled, the same rule the table
    // shows for a view-only user.
    EXPECT_TRUE(readOnly.IsCommandEnabled(3908));
}

TEST_F(DocCommandsTest, TheInstitutionsSwitchesTurnTheAutomaticAndTheChangesOff)
{
    // Both switches are set to 0 before any state is shown. In the table 3863 is enabled for both
    // users of the loop and 3433 for the editing one, so their refusal here comes from the
    // switches.
    SetSwitch(6206, L"0");
    SetSwitch(3865, L"0");
    for (const CommandThreadState* state : {&kEditing, &kViewOnly}) {
        Show(*state);
        EXPECT_FALSE(m_document->IsCommandEnabled(3433)) << state->name;
        EXPECT_FALSE(m_document->IsCommandEnabled(3438)) << state->name;
        EXPECT_FALSE(m_document->IsCommandEnabled(3863)) << state->name;
        EXPECT_FALSE(m_document->IsCommandEnabled(6527)) << state->name;
    }
    Show(kWithoutView);
    EXPECT_TRUE(m_document->IsCommandEnabled(6527));
}

TEST_F(DocCommandsTest, AWorkerOfAWindowIsAnsweredAsAThreadWithoutAView)
{
    Show(kViewOnly);
    // Each result starts as the opposite of what is expected, so a worker that never stored its
    // answers would fail the test.
    bool sharing = true;
    bool undo = false;
    bool paste = false;
    std::thread worker([&] {
        // This object is given the window's thread object and lives until the lambda ends, so the
        // three questions are asked while the worker is tied to it.
        CVantorAppThreadAddRemoveToMap registered(&m_thread);
        sharing = m_document->IsCommandEnabled(282);
        undo = m_document->IsCommandEnabled(2965);
        paste = m_document->IsCommandEnabled(3360);
    });
    // The join must come before the results are read, because the worker writes them through
    // references to these locals. Asked on the window's own thread, 2965 and 3360 would be
    // disabled for the view-only user; the worker gets the answers of a thread without a main
    // window.
    worker.join();
    EXPECT_FALSE(sharing);
    EXPECT_TRUE(undo);
    EXPECT_TRUE(paste);
}

}  // namespace
}  // namespace test
