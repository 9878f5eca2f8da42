#pragma once
// For the shell's tests of document windows: a main frame built and shown on the test's thread as its
// application thread builds it, the application's template making child frames with a view that
// records what the frames ask of it, the message boxes recorded, and the password dialog answering
// as scripted.

#include "app/VantorApp.h"
#include "app/VantorFilePassword.h"
#include "app/VantorMainFrame.h"
#include "app/VantorPlainView.h"
#include "app/VantorProgramServices.h"
#include "tests/app/TestRegisteredThread.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/FileTestFolder.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <vector>

// What the test view answers, and what it was asked, for every view of the test.
struct TestViewScript {
    bool fullScreen = false;
    std::optional<RECT> sidePane;  // on the screen; none while the pane is hidden
    std::vector<int> resizes;
    int wizards = 0;
    CString notice;
    CString message;
    int messageTime = 0;
    int hides = 0;
    int frameSizes = 0;
    bool destroyedWhileClosing = false;
    std::vector<UINT> commands;  // of kTestViewCommands
};
// The commands the test view takes: the frame's Send Email, which the frame handles too, and Save.
inline constexpr UINT kTestViewCommands[] = {5534, 3908};
extern TestViewScript g_testViewScript;

class CTestFrameView : public CVantorPlainView {
    DECLARE_DYNCREATE(CTestFrameView)

public:
    bool IsFullScreen() const override { return g_testViewScript.fullScreen; }
    void OnFrameSize(UINT, int, int) override { ++g_testViewScript.frameSizes; }
    bool GetSidePaneRect(RECT& screen) const override;
    void ResizeSidePane(int delta, int) override { g_testViewScript.resizes.push_back(delta); }
    void SetTabBarNotice(const CString& text, const CString&) override { g_testViewScript.notice = text; }
    void ShowTabBarMessage(const CString& message, int milliseconds) override;
    void StartNewFileWizard() override { ++g_testViewScript.wizards; }
    void HideDocumentWindows() override { ++g_testViewScript.hides; }

protected:
    CTestFrameView() = default;
    void OnDestroy();
    void OnViewCommand(UINT command) { g_testViewScript.commands.push_back(command); }

    DECLARE_MESSAGE_MAP()
};

namespace test {

struct RecordedBox {
    CString text;
    CString caption;
    UINT style;
};

// The dialogs answer in turn as scripted, a missing answer cancelling; the retry flags of the
// questions asked.
class ScriptedPasswords final : public CVantorPasswordDialogs {
public:
    ScriptedPasswords() { SetPasswordDialogs(this); }
    ~ScriptedPasswords() { SetPasswordDialogs(nullptr); }
    ScriptedPasswords(const ScriptedPasswords&) = delete;
    ScriptedPasswords& operator=(const ScriptedPasswords&) = delete;

    bool AskPassword(const PasswordQuestion& question, CString& password) override;
    bool AskFileName(const FileNameQuestion&, CString&, CString&) override { return false; }

    std::deque<std::optional<CString>> m_answers;
    std::vector<bool> m_retries;
};

class DocumentWindowTest : public testing::Test {
public:
    static std::vector<RecordedBox>& Boxes();

protected:
    DocumentWindowTest();
    ~DocumentWindowTest() override;

    CVantorMainFrame& Frame() { return *m_frame; }
    CVantorUIThread& Thread() { return m_owner.m_thread; }
    CString Path(const wchar_t* name) const { return m_folder.Path(name).c_str(); }
    // A timetable without a password, whose institution holds a teacher unless empty.
    void WriteTimetable(const wchar_t* name, bool empty = false) const;
    // The descriptor of a file given with the empty password, which the user is not asked for.
    static CVantorFileDesc WithoutPassword(const CString& path);
    // Opened under the empty password and shown, as the File commands do.
    void Open(const wchar_t* name);

    FileTestFolder m_folder;
    CVantorApp m_app;
    // As start-up makes them: the vocabulary finds its phrases' icons through the services.
    CVantorProgramServices m_services;
    EnglishVocabulary m_vocabulary{m_app};
    RegisteredThread m_owner;
    ScriptedPasswords m_passwords;
    CVantorMainFrame* m_frame = nullptr;
};

}  // namespace test
