/*
 * Checks the exchange of clipboard text with other X clients in both directions. Text put by the
 * program is read back through xclip or a bare xcb connection, and text owned by xclip or by a
 * scripted SelectionOwner is read through ClipboardText or pasted into an edit control. The
 * display has one clipboard selection for all its clients, so each test first sets the owner it
 * needs, and a SelectionOwner plays its part while its object lives. Several tests also measure
 * time, to tell a refusal from a wait that ran out. Checks that need xclip are left out where it
 * is not installed.
 */
#include "platform/ui/shell/Clipboard.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/x11/X11Clipboard.h"
#include "platform/ui/x11/X11SelectionReader.h"
#include "platform/win/NativeText.h"
#include "tests/platform/x11/DisplayChecks.h"
#include "tests/platform/x11/SelectionOwner.h"
#include "tests/platform/x11/VirtualDisplay.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ui/ClipboardText.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

using namespace x11::test;

namespace {

using Clock = std::chrono::steady_clock;

// The characters are chosen by how they encode: the accented letters exist in Latin-1, the Greek
// and Hebrew ones do not, and the last lies beyond the 16-bit range and takes four bytes in UTF-8.
constexpr wchar_t kScripts[] = L"Latin \u00E9t\u00E9\r\nGreek \u03B1\u03B2\u03B3\r\nHebrew \u05E9\u05DC\u05D5\u05DD "
                               L"\U0001F600";

// About 2 MiB of lines, more than one property of the display takes.
std::wstring LargeText()
{
    std::wstring text;
    for (int line = 0; text.size() < 2u << 20; ++line)
        text += L"line " + std::to_wstring(line) + L" \u03A9\r\n";
    return text;
}

std::string WithLineFeeds(const std::wstring& text)
{
    std::wstring lines;
    for (const wchar_t each : text) {
        // Every carriage return is dropped, not just those before a line feed, which comes to the
        // same for these texts because they use it in line ends alone.
        if (each != L'\r')
            lines += each;
    }
    return WideToUtf8(lines);
}

// Another program copies the text (UTF-8 with line feeds), owning the selection until it loses it.
// xclip takes the selection once it has left the shell.
void CopyElsewhere(const std::string& text)
{
    const ScratchFolder folder;
    const std::string file = (folder.Path() / "copied.txt").string();
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // xclip opens it.
    std::ofstream(file, std::ios::binary) << text;
    const xcb_window_t before = ClipboardOwner();
    // xclip stays in the background to serve the selection; sending its output to /dev/null keeps
    // it from holding the command's output open.
    ASSERT_EQ(RunCommand("xclip -selection clipboard -i '" + file + "' >/dev/null 2>&1").status, 0);
    // A new owner is recognised by a window other than the one before. A failed assertion here
    // leaves just this helper, and the calling test goes on.
    ASSERT_TRUE(PumpUntil([&] { return ClipboardOwner() != before; }));
}

std::wstring PastedIntoAnEdit()
{
    ScriptedWindow host;
    const HWND window = host.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{10, 10, 400, 300});
    const HWND edit = CreateWindowEx(0, kEditClassName, L"", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL,
        0, 0, 380, 280, window, nullptr, nullptr, nullptr);
    // A limit of zero raises the edit's text limit to its maximum; with the default one the large
    // text would be cut short.
    SendMessage(edit, EM_LIMITTEXT, 0, 0);
    SendMessage(edit, WM_PASTE, 0, 0);
    // One character more than the length makes room for the terminating null, and the resize then
    // keeps what was copied: a text of 5 uses a buffer of 6 and ends at 5.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLength(edit)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowText(edit, text.data(), static_cast<int>(text.size()))));
    DestroyWindow(window);
    return text;
}

// The next event of the kind on the connection, within the time.
xcb_generic_event_t* NextEvent(xcb_connection_t* connection, int kind, std::chrono::milliseconds patience)
{
    const auto deadline = Clock::now() + patience;
    pollfd watched{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (Clock::now() < deadline) {
        // Events of other kinds are freed and lost to later calls. The event returned belongs to
        // the caller, who frees it.
        while (xcb_generic_event_t* const event = xcb_poll_for_event(connection)) {
            // The top bit marks an event sent by another client, as the answer to a selection
            // request is: 31 arrives as 159, and the mask brings it back to 31.
            if ((event->response_type & 0x7F) == kind)
                return event;
            std::free(event);
        }
        // The wait sleeps at most 20 milliseconds at a time, so the deadline is looked at
        // regularly even when nothing arrives.
        poll(&watched, 1, 20);
    }
    return nullptr;
}

// Another client asks for the clipboard's text, takes the INCR announcement and waits for the first
// chunk, then pauses before it takes that chunk: whether a second chunk comes after the pause.
bool ChunkComesAfterPause(std::chrono::milliseconds pause)
{
    xcb_connection_t* const connection = xcb_connect(nullptr, nullptr);
    const xcb_screen_t* const screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    // Without this mask the server would not report the property changes by which chunks are
    // noticed.
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
        XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    const xcb_atom_t property = AtomNamed(connection, "SLOW_READER");
    xcb_convert_selection(connection, window, AtomNamed(connection, "CLIPBOARD"), AtomNamed(connection, "UTF8_STRING"),
        property, XCB_CURRENT_TIME);
    // xcb buffers requests, so without the flush the conversion might never reach the server while
    // the code waits for its answer.
    xcb_flush(connection);
    const auto take = [&] {
        // The 1 asks the server to delete the property once it is read to its end, and in an INCR
        // transfer that deletion tells the owner to write the next chunk. The length counts units
        // of four bytes, so up to 4 MiB are read at once.
        std::free(xcb_get_property_reply(connection,
            xcb_get_property(connection, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 20), nullptr));
    };
    const auto chunkArrives = [&](std::chrono::milliseconds patience) {
        for (;;) {
            auto* const event = reinterpret_cast<xcb_property_notify_event_t*>(
                NextEvent(connection, XCB_PROPERTY_NOTIFY, patience));
            if (!event)
                return false;
            // Taking a chunk reports a change too, with the state deleted, so a new value is asked
            // for explicitly.
            const bool arrived = event->atom == property && event->state == XCB_PROPERTY_NEW_VALUE;
            std::free(event);
            if (arrived)
                return true;
        }
    };
    bool second = false;
    // The owner writes the announcement before it sends this answer, so the notice of that write
    // is dropped during the wait and cannot pass for the first chunk.
    if (xcb_generic_event_t* const answered = NextEvent(connection, XCB_SELECTION_NOTIFY, std::chrono::seconds(2))) {
        std::free(answered);
        take();  // the announcement
        if (chunkArrives(std::chrono::seconds(2))) {
            std::this_thread::sleep_for(pause);
            take();
            second = chunkArrives(std::chrono::seconds(1));
        }
    }
    xcb_disconnect(connection);
    return second;
}

}  // namespace

// The thread that copied waits in RunCommand while xclip reads: the display thread serves the copy.
TEST(X11ClipboardTest, TextCopiedInTheProgramReadsBackInOtherPrograms)
{
    if (!Needed("xclip"))
        GTEST_SKIP() << "xclip is not installed";
    for (const std::wstring& text : {std::wstring(kScripts), LargeText()}) {
        SCOPED_TRACE(text.size());
        PutClipboardText(text);
        const CommandResult read = RunCommand("xclip -selection clipboard -o");
        EXPECT_EQ(read.status, 0);
        // Compared inside EXPECT_TRUE so that a mismatch prints a size and not megabytes of text.
        EXPECT_TRUE(read.output == WithLineFeeds(text)) << "read back " << read.output.size() << " bytes";
    }
    PutClipboardText(kScripts);
    const CommandResult latin1 = RunCommand("xclip -selection clipboard -o -t STRING");
    // Each character outside Latin-1 becomes one question mark: three for the Greek letters, four
    // for the Hebrew ones and one for the last character.
    EXPECT_EQ(latin1.output, "Latin \xE9t\xE9\nGreek ???\nHebrew ???? ?");
    // The targets are sorted because their order does not matter here; turning line ends into
    // spaces leaves the space at the end of the expected text.
    const CommandResult targets = RunCommand("xclip -selection clipboard -o -t TARGETS | sort | tr '\\n' ' '");
    EXPECT_EQ(targets.output, "STRING TARGETS TEXT UTF8_STRING text/plain;charset=utf-8 ");
}

TEST(X11ClipboardTest, TextCopiedInOtherProgramsPastesWithTheProgramsLineEnds)
{
    if (!Needed("xclip"))
        GTEST_SKIP() << "xclip is not installed";
    for (const std::wstring& text : {std::wstring(kScripts), LargeText()}) {
        SCOPED_TRACE(text.size());
        // The program owns the clipboard first, so a paste that missed the change of owner would
        // show this text.
        PutClipboardText(L"the program's own");
        CopyElsewhere(WithLineFeeds(text));
        const std::wstring pasted = PastedIntoAnEdit();
        EXPECT_TRUE(pasted == text) << "pasted " << pasted.size() << " characters of " << text.size();
    }
}

TEST(X11ClipboardTest, APasteWithoutAnAnswerGivesNothingInTimeAndServesSentMessages)
{
    DisownClipboard();
    auto started = Clock::now();
    EXPECT_EQ(ClipboardText(), std::nullopt);
    EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(1000)) << "no owner: the server says so at once";

    ScriptedWindow target([](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        return message == WM_USER ? std::optional<LRESULT>(42) : std::nullopt;
    });
    const HWND window = target.Create(nullptr, WS_POPUP);
    const SelectionOwner silent(SelectionOwner::Way::Silent);
    std::atomic<Clock::rep> answered = 0;
    started = Clock::now();
    // SendMessage to a window of another thread returns when that thread handles the message. The
    // window's thread is inside ClipboardText by then, so a time before the paste ended proves
    // that the wait served it.
    std::thread worker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        if (SendMessage(window, WM_USER, 0, 0) == 42)
            answered = Clock::now().time_since_epoch().count();
    });
    EXPECT_EQ(ClipboardText(), std::nullopt);
    const auto ended = Clock::now();
    worker.join();
    // The lower bound shows that the silent owner was really waited for, the upper one that the
    // wait ends.
    EXPECT_GE(ended - started, std::chrono::milliseconds(1900));
    EXPECT_LT(ended - started, std::chrono::milliseconds(3000));
    EXPECT_NE(answered, 0) << "the worker's message was served";
    EXPECT_LT(answered, ended.time_since_epoch().count()) << "while the paste waited";
    DestroyWindow(window);
}

TEST(X11ClipboardTest, AHostileOwnerGivesAnEmptyPasteAndTheNextOwnerIsRead)
{
    // The stream's chunks are 8 MiB; the chunk that passes the bound is the last the owner writes.
    const struct {
        const char* name;
        SelectionOwner::Way way;
        int chunks;
    } cases[] = {
        {"a property of another type", SelectionOwner::Way::WrongType, 0},
        {"an INCR stream that passes the largest paste", SelectionOwner::Way::EndlessStream, 9},
        {"more chunks than announced", SelectionOwner::Way::PassesAnnounced, 3},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        {
            const SelectionOwner hostile(each.way);
            const auto started = Clock::now();
            EXPECT_EQ(ClipboardText(), std::nullopt);
            // Ending before the longest read allowed shows that the content was turned down and
            // the time did not simply run out.
            EXPECT_LT(Clock::now() - started, X11SelectionReader::kLongestRead) << "refused, not given up";
            EXPECT_EQ(hostile.Chunks(), each.chunks);
        }
        if (Needed("xclip")) {
            CopyElsewhere("honest");
            EXPECT_EQ(ClipboardText(), L"honest");
        }
    }
}

TEST(X11ClipboardTest, AnOwnerWhoseChunksKeepComingIsReadPastThePatienceForOne)
{
    const SelectionOwner slow(SelectionOwner::Way::SlowStream);
    const auto started = Clock::now();
    const std::optional<std::wstring> pasted = ClipboardText();
    // The whole read outlasts the patience and still succeeds, so the patience applies to each
    // chunk anew.
    EXPECT_GT(Clock::now() - started, X11SelectionReader::kPatience);
    EXPECT_EQ(pasted, std::wstring(SelectionOwner::kSlowChunks * SelectionOwner::kSlowChunkBytes, L'x'));
}

TEST(X11ClipboardTest, AReaderThatStopsTakingChunksIsDroppedAndOthersAreStillServed)
{
    PutClipboardText(LargeText());
    // Without a pause the second chunk comes, which shows that the pause alone makes the
    // difference in the next check.
    EXPECT_TRUE(ChunkComesAfterPause(std::chrono::milliseconds(0)));
    EXPECT_FALSE(ChunkComesAfterPause(X11Clipboard::kReaderPatience + std::chrono::milliseconds(500)));
    if (Needed("xclip")) {
        EXPECT_TRUE(RunCommand("xclip -selection clipboard -o").output == WithLineFeeds(LargeText()));
    }
}

// Asked of the owner's list of conversions, without reading the text.
TEST(X11ClipboardTest, TextIsAvailableWhileAnOwnerOffersIt)
{
    PutClipboardText(L"ours");
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    // Emptying leaves a clipboard that was taken over but offers no text, a case apart from the
    // one below where nobody owns it.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT)) << "emptied";
    DisownClipboard();
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT)) << "no owner";
    {
        const SelectionOwner refusing(SelectionOwner::Way::WrongType);
        EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT)) << "an owner that lists no conversions";
    }
    if (Needed("xclip")) {
        CopyElsewhere("theirs");
        EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    }
}
