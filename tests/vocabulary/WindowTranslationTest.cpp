/*
 * Runs the window walk and the language switch on scripted windows. MainWindowContext names the
 * window the switch starts from, NoticeLog collects the language notices that arrive, and the
 * fixture supplies the English vocabulary and a known direction and code. A test that expects
 * notices must store its main window in the context before it calls SwitchLanguageCode, because
 * the context answers null until then.
 */
#include "vocabulary/WindowTranslation.h"

#include "platform/gdi/Brush.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/mfc/WinApp.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ui/UiTestSupport.h"
#include "vocabulary/LangThreadContext.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The main window that the switch starts from; no orientation, no institution.
class MainWindowContext final : public CLangThreadContext {
public:
    MainWindowContext() { SetLangThreadContext(this); }
    ~MainWindowContext() override { SetLangThreadContext(nullptr); }
    MainWindowContext(const MainWindowContext&) = delete;
    MainWindowContext& operator=(const MainWindowContext&) = delete;

    int GetThreadOrientation() const override { return -1; }
    const CLangPhrases* GetInstitutionPhrases() const override { return nullptr; }
    HWND GetThreadMainWindow() const override { return main; }

    HWND main = nullptr;
};

// The language notices each window got, as (window, lParam), from any thread.
class NoticeLog {
public:
    // The returned handler records a language notice and answers 0; for other messages it gives no
    // result. It keeps a pointer to this log, so the log must outlive the windows that use it,
    // which is why the tests declare it before them.
    ScriptedWindow::Handler Handler(std::function<void(HWND)> also = {})
    {
        return [this, also](HWND window, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            if (message != WM_APP_LANGUAGE_CHANGED)
                return std::nullopt;
            {
                std::lock_guard<std::mutex> held(m_lock);
                m_notices.emplace_back(window, lParam);
            }
            // The lock is released by now. The callback may destroy windows, and a notice that
            // re-entered this handler under the lock would lock a non-recursive mutex twice.
            if (also)
                also(window);
            return 0;
        };
    }
    std::vector<std::pair<HWND, LPARAM>> Notices()
    {
        // The caller gets a copy, which it can search without holding the lock.
        std::lock_guard<std::mutex> held(m_lock);
        return m_notices;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> held(m_lock);
        m_notices.clear();
    }

private:
    std::mutex m_lock;
    std::vector<std::pair<HWND, LPARAM>> m_notices;
};

std::wstring TextOf(HWND window)
{
    wchar_t text[64] = {};
    ::GetWindowText(window, text, 64);
    return text;
}

class WindowTranslationTest : public testing::Test {
protected:
    void TearDown() override
    {
        // The theme lets go of the brush before it is deleted, so it is never left with a dead
        // handle.
        SetThemeBackgroundBrush(nullptr);
        if (m_brush != nullptr)
            ::DeleteObject(m_brush);
    }

    // The order of these members matters: the folder exists before VANTOR_HOME names it, the
    // variable is set before the application is made, and the vocabulary needs the application.
    // Destruction runs the other way.
    ScratchFolder m_home;
    ScopedEnvironment m_environment{{{"VANTOR_HOME", m_home.Path().c_str()}}};
    CWinApp m_app{L"TranslationTest"};
    test::EnglishVocabulary m_vocabulary{m_app};
    // Each test starts left to right with code 1, so a first switch to a right-to-left code counts
    // as a change.
    ScopedValue<bool> m_rightToLeft{g_bRightToLeft, false};
    ScopedValue<int> m_code{g_nLanguageCode, 1};
    HBRUSH m_brush = ::CreateSolidBrush(RGB(10, 20, 30));
};

TEST_F(WindowTranslationTest, ChildrenComeFirstEachGetsThePhraseOfItsIdAndEveryClassTheThemeBrush)
{
    ScriptedWindow parentWindow;
    ScriptedWindow saveButton;
    ScriptedWindow keptLabel;
    ScriptedWindow inner;
    const HWND parent = parentWindow.Create(nullptr, WS_POPUP, RECT{0, 0, 200, 100});
    const HWND save = saveButton.Create(parent, WS_CHILD, RECT{0, 0, 50, 20}, 3908);
    // Id 3908 has a phrase in the loaded vocabulary and 62999 has none, so the two children cover
    // both outcomes.
    const HWND kept = keptLabel.Create(parent, WS_CHILD, RECT{0, 30, 50, 50}, 62999);
    const HWND deepest = inner.Create(kept, WS_CHILD, RECT{0, 0, 10, 10}, 0);
    ::SetWindowText(save, L"x");
    ::SetWindowText(kept, L"Keep me");

    // The lambda captures nothing and reaches the list only because it is static; clearing it
    // matters when the test is repeated in one process.
    static std::vector<HWND> visits;
    visits.clear();
    EXPECT_TRUE(ForEachWindowChildrenFirst(parent, [](HWND window, LPARAM user) {
        visits.push_back(window);
        return user == 5;
    }, 5));
    // The button has no children and goes first, the label waits for the window inside it, and the
    // parent comes last.
    EXPECT_EQ(visits, (std::vector<HWND>{save, deepest, kept, parent}));

    SetThemeBackgroundBrush(m_brush);
    ApplyPhraseTexts(parent);
    EXPECT_EQ(TextOf(save), L"Save");
    EXPECT_EQ(TextOf(kept), L"Keep me") << "an id without a phrase keeps its text";
    // The label matched no phrase, yet its class still got the brush.
    EXPECT_EQ(::GetClassLongPtr(kept, GCLP_HBRBACKGROUND), reinterpret_cast<ULONG_PTR>(m_brush));
    ::DestroyWindow(parent);
}

TEST_F(WindowTranslationTest, TheSwitchSetsTheDirectionAndTellsEveryWindowOfEveryThreadWhetherItChanged)
{
    MainWindowContext context;
    NoticeLog log;
    UiThread other;
    ScriptedWindow otherWindow(log.Handler());
    HWND otherHandle = nullptr;
    // A window belongs to the thread that creates it, so it has to be created through the other
    // thread to test the reach of the switch.
    other.Run([&] { otherHandle = otherWindow.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50}); });
    ScriptedWindow mainWindow(log.Handler());
    ScriptedWindow child(log.Handler());
    const HWND main = mainWindow.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 200});
    const HWND save = child.Create(main, WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 20}, 3908);
    context.main = main;

    // Codes 2 and 0 are right to left, 5 and 1 left to right; changed is the lParam expected in
    // the notice. From the fixture's left to right, 2 turns the direction (1), 0 keeps it (0), 5
    // turns it back (1) and 1 keeps it (0).
    const struct {
        int code;
        bool rightToLeft;
        LPARAM changed;
    } switches[] = {{2, true, 1}, {0, true, 0}, {5, false, 1}, {1, false, 0}};
    for (const auto& step : switches) {
        // The search below takes a window's first notice, which without this would be one from an
        // earlier step.
        log.Clear();
        SwitchLanguageCode(step.code);
        EXPECT_EQ(g_nLanguageCode, step.code);
        EXPECT_EQ(g_bRightToLeft, step.rightToLeft) << "code " << step.code;
        const auto notices = log.Notices();
        for (const HWND window : {save, main, otherHandle}) {
            const auto found = std::find_if(
                notices.begin(), notices.end(), [window](const auto& notice) { return notice.first == window; });
            ASSERT_NE(found, notices.end()) << "code " << step.code;
            EXPECT_EQ(found->second, step.changed) << "code " << step.code;
        }
        EXPECT_EQ(TextOf(save), L"Save") << "the loaded vocabulary stays: code " << step.code;
    }
    // DestroyWindow works only on the thread that created the window.
    other.Run([&] { ::DestroyWindow(otherHandle); });
    ::DestroyWindow(main);
}

TEST_F(WindowTranslationTest, AWindowDestroyedDuringTheWalkEndsIt)
{
    MainWindowContext context;
    NoticeLog log;
    ScriptedWindow last(log.Handler());
    ScriptedWindow destroyed(log.Handler());
    // A new top-level window goes above the earlier ones, so creating them in this order puts the
    // main window first, the one to be destroyed next and this one last.
    const HWND lastHandle = last.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50});
    const HWND destroyedHandle = destroyed.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50});
    ScriptedWindow mainWindow(log.Handler([&](HWND) {
        if (::IsWindow(destroyedHandle))
            ::DestroyWindow(destroyedHandle);
    }));
    context.main = mainWindow.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 200});
    // The case is tested only if the window about to vanish is the one that follows the main
    // window, so that order is asserted first.
    ASSERT_EQ(::GetWindow(context.main, GW_HWNDNEXT), destroyedHandle);

    SwitchLanguageCode(2);
    const auto notices = log.Notices();
    // The main window's handler destroys its neighbour, and the walk stops there: the last window
    // gets no notice although it still exists.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].first, context.main);
    EXPECT_TRUE(::IsWindow(lastHandle));
    ::DestroyWindow(context.main);
    ::DestroyWindow(lastHandle);
}

TEST_F(WindowTranslationTest, WithoutAMainWindowTheSwitchOnlySetsTheCodeAndTheDirection)
{
    NoticeLog log;
    ScriptedWindow window(log.Handler());
    const HWND handle = window.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50});
    // Code 0 turns the direction from the fixture's left to right, a change that would be
    // announced if there were a main window; the visible window's empty log shows that nothing was
    // sent.
    SwitchLanguageCode(0);
    EXPECT_EQ(g_nLanguageCode, 0);
    EXPECT_TRUE(g_bRightToLeft);
    EXPECT_TRUE(log.Notices().empty());
    ::DestroyWindow(handle);
}

}  // namespace
