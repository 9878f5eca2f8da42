// The start-up splash with the clock moved by hand in a fresh home: centred, topmost and closing after
// a second and a half; held open while its language list is dropped and closing a second after;
// paused and resumed by Enter, closed by Escape; the stored language matched, or English chosen and
// stored; on a first start the style question, whose answer is shown at once and stored as it
// closes; the title's face falling back to Arial; and the shell's seam showing it only when enabled.
#include "views/dialogs/VantorDlgSplash.h"

#include "app/VantorSplash.h"
#include "controls/WindowPlacement.h"
#include "controls/message/IntelliHelpDlg.h"
#include "controls/message/IntelliHelpView.h"
#include "graphics/GrfxTextSize.h"
#include "graphics/theme/ThemeColors.h"
#include "platform/ui/messages/Hooks.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/support/ScopedValue.h"
#include "tests/views/dialogs/TestDialogs.h"
#include "views/dialogs/VantorDialogServices.h"
#include "vocabulary/LanguageNames.h"

#include <set>

namespace test {
namespace {

class ScriptedSplash : public ScriptedModal<CVantorDlgSplash, ScriptedSplash> {
public:
    ScriptedSplash() { PrepareSplash(); }
    bool IsOpen() const { return ::IsWindow(m_hWnd) && IsWindowVisible(); }
    // The language list's chosen labels.
    std::vector<CString> ChosenLanguages()
    {
        std::vector<CString> chosen;
        CCtrlTree* const tree = GetLanguageDrop().GetDropTree();
        for (HTREEITEM item = tree->GetRootItem(); item != nullptr; item = CCtrlTree::GetNextSiblingItem(item, false)) {
            if (tree->GetCheck(item))
                chosen.push_back(tree->GetItemText(item, 0));
        }
        return chosen;
    }
};

// A run's steps each see the splash still open; one that ends it is the last to run, and a splash
// still open after the last step ends the run with kStuck.
class VantorDlgSplashTest : public DialogsTest {
protected:
    // As start-up fills them.
    VantorDlgSplashTest()
    {
        g_programLanguage.GetChoiceLists().Fill();
        RegisterIntelliHelpClass();
    }

    CString StoredLanguage() { return m_app.GetProfileString(L"Options", L"Language", L"(none)"); }
    int StoredInt(const wchar_t* name) { return static_cast<int>(m_app.GetProfileInt(L"Options", name, -1)); }

    ScopedValue<bool> m_firstStart{g_bStyleMigrated, false};
    ScopedValue<int> m_theme{CurrentThemeId, 6};
    ScopedValue<int> m_imageStyle{CurrentImageStyle, 1};
};

TEST_F(VantorDlgSplashTest, ItShowsTopmostInTheMiddleOfTheWorkAreaAndClosesAfterOneAndAHalfSeconds)
{
    ScriptedSplash splash;
    CRect place;
    DWORD exStyle = 0;
    bool buttonsShown = true;
    CRect drop;
    bool openBefore = false;
    const INT_PTR result = splash.Run({[&](ScriptedSplash& open) {
                                           open.GetWindowRect(&place);
                                           exStyle = open.GetExStyle();
                                           buttonsShown = open.GetOkButton().IsWindowVisible() || open.GetCancelButton().IsWindowVisible();
                                           open.GetLanguageDrop().GetField().GetWindowRect(&drop);
                                           open.ScreenToClient(&drop);
                                           Pass(1499);
                                       },
                                       [&](ScriptedSplash& open) {
                                           openBefore = open.IsOpen();
                                           Pass(1);
                                       }});
    EXPECT_EQ(result, IDOK);
    CRect area;
    GetMonitorWorkArea(&area, nullptr);
    EXPECT_EQ(place.Size(), CSize(475, 258));
    EXPECT_NEAR(place.CenterPoint().x, area.CenterPoint().x, 1);
    EXPECT_NEAR(place.CenterPoint().y, area.CenterPoint().y, 1);
    EXPECT_NE(exStyle & WS_EX_TOPMOST, 0U);
    EXPECT_NE(exStyle & WS_EX_TOOLWINDOW, 0U) << "no task bar button";
    EXPECT_FALSE(buttonsShown);
    EXPECT_EQ(drop.right, 475 - 4) << "the drop-down at its ideal width against the right edge";
    EXPECT_EQ(drop.top, 258 - 45);
    EXPECT_EQ(drop.Height(), 41);
    EXPECT_GT(drop.Width(), 0);
    EXPECT_TRUE(openBefore);
}

TEST_F(VantorDlgSplashTest, WhileTheLanguageListIsDroppedItStaysAndASecondAfterTheListClosesItCloses)
{
    ScriptedSplash splash;
    std::vector<bool> open;
    const auto note = [&](ScriptedSplash& shown) { open.push_back(shown.IsOpen()); };
    splash.Run({[&](ScriptedSplash& shown) {
                    shown.GetLanguageDrop().ShowDropDown(true, 0, 0, 0, 0, false);
                    Pass(5000);
                },
                [&](ScriptedSplash& shown) {
                    note(shown);
                    shown.GetLanguageDrop().ShowDropDown(false, 0, 0, 0, 0, false);
                    Pass(999);
                },
                [&](ScriptedSplash& shown) {
                    note(shown);
                    Pass(1);
                }});
    EXPECT_EQ(open, (std::vector<bool>{true, true}));
}

TEST_F(VantorDlgSplashTest, EnterStopsTheCountdownUntilItIsPressedAgainAndEscapeClosesAtOnce)
{
    ScriptedSplash splash;
    std::vector<bool> open;
    std::vector<bool> paused;
    const auto note = [&](ScriptedSplash& shown) {
        open.push_back(shown.IsOpen());
        paused.push_back(shown.IsPaused());
    };
    const INT_PTR result = splash.Run({[&](ScriptedSplash& shown) { PressKey(shown.m_hWnd, VK_RETURN); },
                [&](ScriptedSplash& shown) {
                    note(shown);
                    Pass(20000);
                },
                [&](ScriptedSplash& shown) {
                    note(shown);
                    PressKey(shown.m_hWnd, VK_RETURN);
                },
                [&](ScriptedSplash& shown) {
                    note(shown);
                    Pass(2999);
                },
                [&](ScriptedSplash& shown) {
                    note(shown);
                    Pass(1);
                }});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(open, (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(paused, (std::vector<bool>{true, true, false, false}));

    ScriptedSplash escaped;
    EXPECT_EQ(escaped.Run({[&](ScriptedSplash& shown) { PressKey(shown.m_hWnd, VK_ESCAPE); }}), IDOK);
}

TEST_F(VantorDlgSplashTest, TheStoredLanguageIsChosenAndALanguageOfNoItemGivesEnglishWhichIsStored)
{
    struct Case {
        const wchar_t* stored;
        const wchar_t* chosen;
    };
    for (const Case& c : {Case{L"english", L"english"}, Case{L"Klingon", L"English"}}) {
        m_app.WriteProfileString(L"Options", L"Language", c.stored);
        ScriptedSplash splash;
        std::vector<CString> chosen;
        splash.Run({[&](ScriptedSplash& shown) {
            chosen = shown.ChosenLanguages();
            shown.EndDialog(IDOK);
        }});
        ASSERT_EQ(chosen.size(), 1U) << CStringA(c.stored);
        EXPECT_EQ(GetLanguageBaseName(chosen[0]), L"English");
        EXPECT_EQ(StoredLanguage(), c.chosen) << "a match is left as it was stored";
    }
}

// The message window that is up, null when none is.
CIntelliHelpDlg* FindSplashQuestion()
{
    CIntelliHelpDlg* question = nullptr;
    ::EnumChildWindows(
        nullptr,
        [](HWND candidate, LPARAM found) -> BOOL {
            auto* const dialog = dynamic_cast<CIntelliHelpDlg*>(CWnd::FromHandlePermanent(candidate));
            if (dialog == nullptr)
                return TRUE;
            *reinterpret_cast<CIntelliHelpDlg**>(found) = dialog;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&question));
    return question;
}

// Where the hook sends word, once, that the question is shown: polling for it would hold off the
// paint that lays it out, which comes only when nothing is posted.
HWND g_splashLooker = nullptr;

LRESULT TellOfShownQuestion(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && wParam == PM_REMOVE && g_splashLooker != nullptr) {
        if (CIntelliHelpDlg* const question = FindSplashQuestion(); question != nullptr && question->IsWindowVisible()) {
            ::PostMessage(g_splashLooker, WM_APP + 1, 0, 0);
            g_splashLooker = nullptr;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// What the test saw of the question while it was up.
struct SplashQuestion {
    CString title;
    int width = 0;
    bool splashRepainted = false;
    COLORREF splashBackground = 0;
    int themeWhileOpen = 0;
    int imageStyleWhileOpen = -1;
};

TEST_F(VantorDlgSplashTest, AFirstStartAsksTheStyleAndAnAnswerIsShownAtOnceAndStoredWhenTheQuestionCloses)
{
    g_bStyleMigrated = true;
    ScriptedSplash splash;
    SplashQuestion seen;
    bool questionBefore = true;
    // The splash's own steps stop while the question's loop runs; a window of the test answers it.
    ScriptedWindow looker([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_APP + 1)
            return std::nullopt;
        CIntelliHelpDlg* const question = FindSplashQuestion();
        question->GetWindowText(seen.title);
        seen.width = question->width;
        // "Light & Colorful", as a click on its link answers it.
        question->GetView()->SendAnswer(1);
        seen.themeWhileOpen = CurrentThemeId;
        seen.imageStyleWhileOpen = CurrentImageStyle;
        seen.splashRepainted = splash.GetTitlePicture() != nullptr;
        return 0;
    });
    const HWND lookerWindow = looker.Create();
    const HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, &TellOfShownQuestion, nullptr, GetCurrentThreadId());
    splash.Run({[&](ScriptedSplash&) { Pass(99); },
                [&](ScriptedSplash&) {
                    questionBefore = FindSplashQuestion() != nullptr;
                    g_splashLooker = lookerWindow;
                    Pass(1);
                },
                [&](ScriptedSplash&) { Pass(10); }});
    g_splashLooker = nullptr;
    UnhookWindowsHookEx(hook);
    ::DestroyWindow(lookerWindow);
    EXPECT_FALSE(questionBefore);
    EXPECT_EQ(seen.title, L"Welcome!");
    EXPECT_EQ(seen.width, 300);
    EXPECT_EQ(seen.themeWhileOpen, 1) << "the light theme at once";
    EXPECT_EQ(seen.imageStyleWhileOpen, 0) << "with the colourful icons";
    EXPECT_TRUE(seen.splashRepainted) << "the splash drew its title again in the new colours";
    EXPECT_EQ(StoredInt(L"Style"), 1);
    EXPECT_EQ(StoredInt(L"ImageStyle"), 0);
}

TEST_F(VantorDlgSplashTest, TheTitleTakesTrebuchetMSThenTahomaAndWithoutBothArial)
{
    struct Case {
        std::set<CString> usable;
        const wchar_t* face;
    };
    const Case cases[] = {{{L"Trebuchet MS", L"Tahoma", L"Arial"}, L"Trebuchet MS"},
                          {{L"Tahoma", L"Arial"}, L"Tahoma"},
                          {{L"Arial"}, L"Arial"},
                          {{}, L"Arial"}};
    for (const Case& c : cases)
        EXPECT_EQ(CVantorDlgSplash::ChooseTitleFace([&](const CString& face) { return c.usable.contains(face); }), c.face);

    // Painted, the title takes the face the program's fonts allow, in a picture of the whole client area.
    ScriptedSplash splash;
    CString face;
    CSize picture;
    splash.Run({[&](ScriptedSplash& shown) {
        shown.UpdateWindow();
        face = shown.GetTitleFace();
        if (const Gdiplus::Bitmap* const title = shown.GetTitlePicture())
            picture = CSize(static_cast<int>(const_cast<Gdiplus::Bitmap*>(title)->GetWidth()),
                            static_cast<int>(const_cast<Gdiplus::Bitmap*>(title)->GetHeight()));
        shown.EndDialog(IDOK);
    }});
    EXPECT_EQ(face, CVantorDlgSplash::ChooseTitleFace(&IsFontUsable));
    EXPECT_EQ(picture, CSize(475, 258));
}

int g_splashShown = 0;

void CountSplash()
{
    ++g_splashShown;
}

TEST_F(VantorDlgSplashTest, TheShellShowsTheSplashOnlyWhenEnabledAndThroughTheDialogsOnce)
{
    g_splashShown = 0;
    SetSplashShower(&CountSplash);
    SetSplashEnabled(false);
    ShowSplash();
    EXPECT_EQ(g_splashShown, 0) << "not enabled";
    SetSplashEnabled(true);
    ShowSplash();
    EXPECT_EQ(g_splashShown, 1);
    SetSplashShower(nullptr);
    ShowSplash();
    EXPECT_EQ(g_splashShown, 1) << "nothing shows it";

    // The dialogs' shower runs the splash modally; a second asked for meanwhile does not show.
    InstallVantorDialogs();
    CVantorDlgSplash* shown = nullptr;
    bool secondShown = true;
    ScriptedWindow closer([&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_APP + 1)
            return std::nullopt;
        shown = CVantorDlgSplash::GetShown();
        if (shown == nullptr || !shown->IsWindowVisible()) {
            ::PostMessage(window, WM_APP + 1, 0, 0);
            return 0;
        }
        const HWND first = shown->m_hWnd;
        ShowSplash();
        secondShown = CVantorDlgSplash::GetShown()->m_hWnd != first;
        shown->EndDialog(IDOK);
        return 0;
    });
    const HWND closerWindow = closer.Create();
    ::PostMessage(closerWindow, WM_APP + 1, 0, 0);
    ShowSplash();
    ::DestroyWindow(closerWindow);
    RemoveVantorDialogs();
    SetSplashEnabled(false);
    EXPECT_NE(shown, nullptr);
    EXPECT_FALSE(secondShown);
    EXPECT_EQ(CVantorDlgSplash::GetShown(), nullptr) << "forgotten once closed";
}

}  // namespace
}  // namespace test
