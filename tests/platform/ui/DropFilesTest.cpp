#include "platform/ui/input/Activation.h"
#include "platform/ui/shell/DropFiles.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/win/GlobalMemory.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/TestDisplay.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What a window read of each drop it got, before it finished it.
struct ReadDrop {
    HWND window;
    UINT count;
    std::vector<std::wstring> paths;
    POINT point;
    BOOL inClient;
};

class DropFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        frame = frameScript.Create(nullptr, WS_VISIBLE, RECT{17000, 17000, 17400, 17300});
        child = childScript.Create(frame, WS_CHILD | WS_VISIBLE, RECT{200, 100, 300, 200});
        SetActiveWindow(frame);
        PumpUntilIdle();
    }
    void TearDown() override
    {
        DestroyWindow(frame);
        PumpUntilIdle();
    }

    ScriptedWindow::Handler Reader()
    {
        return [this](HWND window, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            if (message != WM_DROPFILES)
                return std::nullopt;
            const auto drop = reinterpret_cast<HDROP>(wParam);
            ReadDrop read{window, DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0), {}, {}, FALSE};
            for (UINT index = 0; index < read.count; ++index) {
                std::wstring path(DragQueryFileW(drop, index, nullptr, 0) + 1, L'\0');
                path.resize(DragQueryFileW(drop, index, path.data(), static_cast<UINT>(path.size())));
                read.paths.push_back(path);
            }
            read.inClient = DragQueryPoint(drop, &read.point);
            DragFinish(drop);
            drops.push_back(read);
            return 0;
        };
    }

    std::vector<ReadDrop> drops;
    ScriptedWindow frameScript{Reader()};
    ScriptedWindow childScript{Reader()};
    HWND frame = nullptr;
    HWND child = nullptr;
};

}  // namespace

TEST_F(DropFilesTest, AFrameThatAcceptsFilesGetsTheDropInTheProgramsForm)
{
    DragAcceptFiles(frame, TRUE);
    const std::size_t blocks = GlobalBlocksInUse();
    const std::vector<std::string> dropped{"/home/user/a b.txt", "/home/user/Gr\xC3\xBC\xC3\x9F" "e.plorx8"};
    EXPECT_EQ(ui::test::DropFiles(POINT{17050, 17040}, dropped), frame);
    PumpUntilIdle();
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].window, frame);
    EXPECT_EQ(drops[0].count, 2u);
    const std::vector<std::wstring> expected{L"\\home\\user\\a b.txt", L"\\home\\user\\Gr\u00FC\u00DFe.plorx8"};
    EXPECT_EQ(drops[0].paths, expected);
    EXPECT_EQ(drops[0].point, (POINT{50, 40}));
    EXPECT_TRUE(drops[0].inClient);
    EXPECT_EQ(GlobalBlocksInUse(), blocks) << "DragFinish freed the drop";
}

TEST_F(DropFilesTest, ADropGoesToTheAcceptingWindowNearestThePoint)
{
    DragAcceptFiles(frame, TRUE);
    DragAcceptFiles(child, TRUE);
    ui::test::DropFiles(POINT{17210, 17120}, {"/tmp/x.csv"});
    PumpUntilIdle();
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].window, child);
    EXPECT_EQ(drops[0].point, (POINT{10, 20}));

    // A child that no longer accepts passes the drop to the frame around it.
    DragAcceptFiles(child, FALSE);
    EXPECT_EQ(GetWindowLongPtr(child, GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
    EXPECT_EQ(ui::test::DropFiles(POINT{17210, 17120}, {"/tmp/x.csv"}), frame);
    PumpUntilIdle();
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_EQ(drops[1].point, (POINT{210, 120}));
}

TEST_F(DropFilesTest, NothingComesWithoutAnAcceptingWindowOrAPath)
{
    EXPECT_EQ(ui::test::DropFiles(POINT{17050, 17040}, {"/tmp/a.txt"}), nullptr);
    DragAcceptFiles(frame, TRUE);
    const std::string tooLong(kLongestDroppedPath + 1, 'x');
    EXPECT_EQ(ui::test::DropFiles(POINT{17050, 17040}, {}), nullptr);
    EXPECT_EQ(ui::test::DropFiles(POINT{17050, 17040}, {"", std::string("/tmp/a\0b", 8), "/" + tooLong}), nullptr);
    PumpUntilIdle();
    EXPECT_TRUE(drops.empty());

    // The paths that are left come alone.
    ui::test::DropFiles(POINT{17050, 17040}, {std::string("/tmp/a\0b", 8), "/tmp/kept"});
    PumpUntilIdle();
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].paths, (std::vector<std::wstring>{L"\\tmp\\kept"}));
}

TEST(DropFiles, ABufferTakesThePathCutToIt)
{
    EXPECT_EQ(ui::test::DropFiles(POINT{-30000, -30000}, {"/a"}), nullptr) << "no window there";
    ScriptedWindow script;
    const HWND window = script.Create(nullptr, WS_VISIBLE, RECT{18000, 18000, 18100, 18100});
    DragAcceptFiles(window, TRUE);
    const std::string longPath = "/" + std::string(1500, 'd');
    ASSERT_EQ(ui::test::DropFiles(POINT{18010, 18010}, {longPath}), window);
    MSG message{};
    ASSERT_TRUE(PeekMessage(&message, window, WM_DROPFILES, WM_DROPFILES, PM_REMOVE));
    const auto drop = reinterpret_cast<HDROP>(message.wParam);
    std::wstring buffer(1024, L'?');
    EXPECT_EQ(DragQueryFileW(drop, 0, buffer.data(), 1024), 1023u);
    EXPECT_EQ(buffer.substr(0, 4), L"\\ddd");
    EXPECT_EQ(buffer[1023], L'\0');
    EXPECT_EQ(DragQueryFileW(drop, 0, nullptr, 0), 1501u);
    EXPECT_EQ(DragQueryFileW(drop, 1, buffer.data(), 1024), 0u) << "past the last path";
    DragFinish(drop);
    EXPECT_EQ(DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0), 0u) << "a finished drop reads as none";
    DestroyWindow(window);
}
