/*
 * Drags URI lists over windows with a DragSource and checks which files reach them as
 * WM_DROPFILES. DragAcceptFiles makes the top-level X window carry XdndAware, and the tests wait
 * until another connection can read it before they drag. MoveTo and Drop give the window's answers
 * to the source; the message itself comes later, so the tests pump until Receiver has unpacked it
 * into a Dropped. The last test needs no window and calls the list parser directly.
 */
#include "platform/ui/shell/DropFiles.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/x11/X11UriList.h"
#include "platform/win/NativePath.h"
#include "tests/platform/x11/DisplayChecks.h"
#include "tests/platform/x11/DragSource.h"
#include "tests/platform/x11/VirtualDisplay.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

using namespace x11::test;

namespace {

// What the WM_DROPFILES that a window got held.
struct Dropped {
    int drops = 0;
    // Holds the last drop only, as do the point and inClient, while drops counts on.
    std::vector<std::wstring> paths;
    POINT point{};
    bool inClient = false;
};

// The handler keeps a reference, so the Dropped must outlive the window that uses it.
ScriptedWindow::Handler Receiver(Dropped& dropped)
{
    return [&dropped](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_DROPFILES)
            return std::nullopt;
        const auto drop = reinterpret_cast<HDROP>(wParam);
        ++dropped.drops;
        dropped.paths.clear();
        // The index 0xFFFFFFFF asks for the number of files instead of a name.
        const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT index = 0; index < count; ++index) {
            // The length query leaves out the terminating null, which the copy does write. For
            // a.txt it gives 5, the buffer gets 6, and the resize to the returned 5 drops the null
            // again.
            std::wstring path(DragQueryFileW(drop, index, nullptr, 0) + 1, L'\0');
            path.resize(DragQueryFileW(drop, index, path.data(), static_cast<UINT>(path.size())));
            dropped.paths.push_back(path);
        }
        // DragQueryPoint gives FALSE for a point outside the client area.
        dropped.inClient = DragQueryPoint(drop, &dropped.point) != FALSE;
        // Frees the drop, so everything has to be copied out before.
        DragFinish(drop);
        return 0;
    };
}

// The version that the X window's XdndAware names; 0 without it.
std::uint32_t DropVersionOf(unsigned long window)
{
    // A connection of its own sees the property as any other client would, not as the window layer
    // believes it to be.
    xcb_connection_t* const connection = xcb_connect(nullptr, nullptr);
    xcb_get_property_reply_t* const reply = xcb_get_property_reply(connection,
        xcb_get_property(connection, 0, static_cast<xcb_window_t>(window), AtomNamed(connection, "XdndAware"),
            XCB_ATOM_ATOM, 0, 1),
        nullptr);
    // One atom is 4 bytes. A missing property has length 0 and a failed request no reply; both
    // give 0.
    const std::uint32_t version = reply && xcb_get_property_value_length(reply) == 4
                                      ? *static_cast<const std::uint32_t*>(xcb_get_property_value(reply))
                                      : 0;
    std::free(reply);
    xcb_disconnect(connection);
    return version;
}

// A shown top-level window at 100, 100 that takes drops, with the title, found on the display once it
// says it takes them.
struct AcceptingFrame {
    Dropped dropped;
    // Declared after dropped, which its handler refers to, so it is also destroyed first.
    ScriptedWindow script{Receiver(dropped)};
    HWND window = nullptr;
    // The X window's id, which DragSource needs; it is not the HWND.
    unsigned long shown = 0;

    explicit AcceptingFrame(const std::string& title)
    {
        window = script.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{100, 100, 500, 400});
        DragAcceptFiles(window, TRUE);
        // Widens byte by byte, so the title has to be ASCII. The window is looked up by it, and
        // each test uses a title of its own.
        SetWindowText(window, std::wstring(title.begin(), title.end()).c_str());
        // An EXPECT, since gtest's fatal assertions cannot be used in a constructor.
        EXPECT_TRUE(PumpUntil([&] { return (shown = XWindowTitled(title)) != 0 && DropVersionOf(shown) == 5; }));
    }
    ~AcceptingFrame() { DestroyWindow(window); }
};

std::string HostName()
{
    char name[HOST_NAME_MAX + 1] = {};
    // The last byte stays out of reach and zero, so a name that is cut off still ends in a null.
    gethostname(name, sizeof name - 1);
    return name;
}

}  // namespace

TEST(X11DropTest, FilesDroppedOnAWindowThatAcceptsThemArriveInOneDrop)
{
    AcceptingFrame frame("Drops");
    const Dropped& dropped = frame.dropped;
    // The escapes are UTF-8 bytes: %20 is a space, %C3%BC is ü and %C3%9F is ß.
    DragSource source("file:///tmp/drops/a%20b.txt\r\nfile:///tmp/drops/Gr%C3%BC%C3%9Fe.plorx8\r\n");
    EXPECT_EQ(source.MoveTo(frame.shown, POINT{150, 150}), true);
    EXPECT_EQ(source.MoveTo(frame.shown, POINT{230, 170}), true);
    EXPECT_EQ(source.Drop(), true);
    ASSERT_TRUE(PumpUntil([&] { return dropped.drops > 0; }));
    EXPECT_EQ(dropped.drops, 1);
    EXPECT_EQ(dropped.paths,
        (std::vector{WindowsPathFromNative("/tmp/drops/a b.txt"), WindowsPathFromNative("/tmp/drops/Grüße.plorx8")}));
    // The second move counts: 230, 170 on the screen less the window's corner at 100, 100.
    EXPECT_EQ(dropped.point, (POINT{130, 70})) << "the drop point in the window's client area";
    EXPECT_TRUE(dropped.inClient);

    DragAcceptFiles(frame.window, FALSE);
    EXPECT_TRUE(PumpUntil([&] { return DropVersionOf(frame.shown) == 0; })) << "the window no longer takes drops";
}

TEST(X11DropTest, ADropGoesToTheChildThatAcceptsItAndIsRefusedWhereNoneDoes)
{
    Dropped onFrame;
    Dropped onChild;
    ScriptedWindow frame(Receiver(onFrame));
    ScriptedWindow child(Receiver(onChild));
    const HWND window = frame.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{100, 100, 500, 400});
    const HWND inside = child.Create(window, WS_CHILD | WS_VISIBLE, RECT{200, 0, 400, 300});
    // Only the child accepts, yet the property is expected on the top-level window, where a drag
    // source looks for it.
    DragAcceptFiles(inside, TRUE);
    SetWindowText(window, L"Child drops");
    unsigned long shown = 0;
    EXPECT_TRUE(PumpUntil([&] { return (shown = XWindowTitled("Child drops")) != 0 && DropVersionOf(shown) == 5; }))
        << "a window inside it takes drops";

    {
        DragSource source("file:///tmp/one\r\n");
        EXPECT_EQ(source.MoveTo(shown, POINT{150, 150}), false) << "the frame takes none";
        // The child covers 300 to 500 across on the screen, so x 350 is inside it and 150 is not.
        // Its corner is at 300, 100, which makes the drop point 50, 50.
        EXPECT_EQ(source.MoveTo(shown, POINT{350, 150}), true) << "over the child";
        EXPECT_EQ(source.Drop(), true);
    }
    ASSERT_TRUE(PumpUntil([&] { return onChild.drops > 0; }));
    EXPECT_EQ(onChild.paths, std::vector{WindowsPathFromNative("/tmp/one")});
    EXPECT_EQ(onChild.point, (POINT{50, 50}));
    {
        DragSource source("file:///tmp/two\r\n");
        EXPECT_EQ(source.MoveTo(shown, POINT{150, 150}), false);
        EXPECT_EQ(source.Drop(), false) << "refused where it was dropped";
    }
    // The condition is never met, so this pumps for the full time and lets a drop posted by
    // mistake arrive before the counts are read.
    PumpUntil([] { return false; }, 200);
    EXPECT_EQ(onFrame.drops, 0);
    EXPECT_EQ(onChild.drops, 1);
    DestroyWindow(window);
}

TEST(X11DropTest, OnlyLocalFilesOfAUriListAreDropped)
{
    AcceptingFrame frame("Filtered");
    Dropped& dropped = frame.dropped;
    const struct {
        const char* name;
        std::string list;
        bool offersUriList;
        // The answer while moving, which follows the offered type and not the content: a list of
        // web addresses only is accepted here and fails at the drop.
        bool accepted;
        std::vector<std::wstring> paths;  // none: nothing posted
    } cases[] = {
        {"other schemes, hosts and a null are left out",
            "http://example.com/x\r\nfile:///tmp/a%00b\r\nfile://elsewhere.example/c\r\n# note\r\nfile:///tmp/kept\r\n",
            true, true, {WindowsPathFromNative("/tmp/kept")}},
        {"no local file: nothing is posted", "https://example.com/x\r\n", true, true, {}},
        {"plain text is no list of files", "file:///tmp/kept\r\n", false, false, {}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // The frame serves all cases, so the count and paths of the case before must go.
        dropped = Dropped{};
        DragSource source(each.list, each.offersUriList);
        EXPECT_EQ(source.MoveTo(frame.shown, POINT{200, 200}), each.accepted);
        EXPECT_EQ(source.Drop(), !each.paths.empty());
        // Where nothing may come, the wait runs its short time to the end; otherwise it stops at
        // the drop.
        PumpUntil([&] { return dropped.drops > 0; }, each.paths.empty() ? 200 : 5000);
        EXPECT_EQ(dropped.drops, each.paths.empty() ? 0 : 1);
        EXPECT_EQ(dropped.paths, each.paths);
    }
}

TEST(X11DropTest, AUriListGivesItsLocalPathsOrIsRefusedWhole)
{
    const std::string host = HostName();
    const auto many = [](std::size_t uris) {
        std::string list;
        for (std::size_t uri = 0; uri < uris; ++uri)
            list += "file:///f\n";
        return list;
    };
    const struct {
        const char* name;
        std::string list;
        // No value means the whole list is refused, while an empty vector means a valid list
        // without local files. Repeated paths are kept, as the case with kMostUris times /f shows,
        // and %2F decodes to a slash, so /d%2Fe%25 becomes /d/e%.
        std::optional<std::vector<std::string>> paths;
    } cases[] = {
        {"the forms of a local file", "file:/a\r\nFILE:///b\r\nfile://localhost/c\nfile://" + host + "/d%2Fe%25",
            std::vector<std::string>{"/a", "/b", "/c", "/d/e%"}},
        {"other hosts, schemes and broken ones",
            "file://other/a\nhttp:///b\nfile:c\nfile://host\nfile:///%4\nfile:///%G0", std::vector<std::string>{}},
        {"a null in a path, encoded or not", "file:///a%00b\nfile:///c" + std::string(1, '\0') + "d\nfile:///e",
            std::vector<std::string>{"/e"}},
        {"comments and empty lines", "# a comment\r\n\r\nfile:///kept\r\n", std::vector<std::string>{"/kept"}},
        {"as many URIs as a drop takes", many(kMostUris), std::vector<std::string>(kMostUris, "/f")},
        {"one more", many(kMostUris + 1), std::nullopt},
        {"a list too long", "file:///" + std::string(kLargestUriList, 'x'), std::nullopt},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(LocalPathsOfUriList(each.list, host), each.paths);
    }
}
