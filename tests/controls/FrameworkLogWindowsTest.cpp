#include "controls/FrameworkLogWindows.h"

#include "graphics/theme/ThemeColors.h"
#include "foundation/log/UtilLog.h"
#include "foundation/log/UtilLogParam.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/document/TestAppThreads.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/gdi/PixelMaps.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <span>
#include <string>

namespace {

constexpr COLORREF kScreenshotFill = RGB(0x20, 0x90, 0x40);

// The framework's answer installed for the test, with the calling thread as an application thread.
class FrameworkLogWindowsTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetTheme(1, 0);
        InstallFrameworkLogWindows();
        m_threads.Enter(m_thread);
    }
    void TearDown() override
    {
        m_threads.Leave(m_thread);
        SetLogWindows(nullptr);
    }

    static bool Write(CUtilLog& log, std::initializer_list<CUtilLogParam> parameters)
    {
        return log.WriteFormatted(0, L"Tester", std::span(parameters.begin(), parameters.size()));
    }
    std::string ReadLog() const
    {
        std::ifstream in(m_home.Path() / "Log" / "Log.htm", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The echoes waiting for the window, their texts taken over and deleted.
    static std::vector<CString> Echoes(HWND window)
    {
        std::vector<CString> echoes;
        MSG message;
        while (::PeekMessage(&message, window, WM_APP_LOG_ECHO, WM_APP_LOG_ECHO, PM_REMOVE)) {
            const std::unique_ptr<CString> text(reinterpret_cast<CString*>(message.wParam));
            echoes.push_back(*text);
        }
        return echoes;
    }

    ScratchFolder m_home;
    ScopedEnvironment m_environment{{{"VANTOR_HOME", m_home.Path().c_str()}}};
    test::TestThreadMap m_threads;
    test::TestAppThread m_thread;
};

TEST_F(FrameworkLogWindowsTest, TheHeaderOfAnHtmlLogTakesTheThemesWindowAndTextColours)
{
    {
        CUtilLog log(L"Log\\", false, 2, nullptr, true);
        ASSERT_TRUE(Write(log, {L"Started"}));
    }
    const COLORREF back = GetThemeColor(THEME_WINDOW);
    const COLORREF text = GetThemeColor(THEME_TEXT);
    char style[96];
    std::snprintf(style, sizeof style, "body { background-color: #%.2x%.2x%.2x; color: #%.2x%.2x%.2x; }",
        GetRValue(back), GetGValue(back), GetBValue(back), GetRValue(text), GetGValue(text), GetBValue(text));
    EXPECT_NE(ReadLog().find(style), std::string::npos) << style;
}

TEST_F(FrameworkLogWindowsTest, AnEchoReachesTheCallingThreadsMainWindowAndIsDroppedWithoutOne)
{
    ScriptedWindow main;
    m_thread.m_mainWnd = main.Create(nullptr, WS_POPUP, RECT{0, 0, 100, 100});
    {
        CUtilLog log(L"Log\\", true, 2, nullptr, true);
        ASSERT_TRUE(Write(log, {L"Echoed entry"}));
    }
    const std::vector<CString> echoes = Echoes(m_thread.m_mainWnd);
    ASSERT_EQ(echoes.size(), 1u);
    EXPECT_NE(echoes[0].Find(L"Echoed entry"), -1);

    const HWND window = m_thread.m_mainWnd;
    m_thread.m_mainWnd = nullptr;
    EXPECT_FALSE(GetLogWindows()->PostEcho(std::make_unique<CString>(L"Lost")));
    EXPECT_TRUE(Echoes(window).empty());
    ::DestroyWindow(window);
}

TEST_F(FrameworkLogWindowsTest, AScreenshotWordWritesTheWindowsPicture)
{
    FilledWindow filled(kScreenshotFill);
    const HWND window = filled.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{10, 10, 70, 50});
    DrainMessages();
    const auto word = static_cast<DWORD>(reinterpret_cast<UINT_PTR>(window));
    CUtilLogParam shot(L"screen");
    shot.m_screenshot = word;
    {
        CUtilLog log(L"Log\\", false, 2, nullptr, true);
        ASSERT_TRUE(Write(log, {L"With a picture", shot}));
    }
    std::optional<StraightImage> picture;
    for (const auto& entry : std::filesystem::directory_iterator(m_home.Path() / "Log")) {
        if (entry.path().extension() == ".png")
            picture = ReadPngFile(entry.path());
    }
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 60);
    EXPECT_EQ(picture->height, 40);
    const std::uint8_t* centre = &picture->rgba[(20 * 60 + 30) * 4];
    EXPECT_EQ(centre[0], GetRValue(kScreenshotFill));
    EXPECT_EQ(centre[1], GetGValue(kScreenshotFill));
    EXPECT_EQ(centre[2], GetBValue(kScreenshotFill));
    EXPECT_NE(ReadLog().find("[View Screenshot...]"), std::string::npos);

    ::DestroyWindow(window);
    EXPECT_FALSE(GetLogWindows()->CaptureWindow(word, CString(L"C:\\gone.png"))) << "a window that has gone";
}

}  // namespace
