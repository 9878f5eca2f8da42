/*
 * Drives the rich edit control through window messages and through the CRichEditCtrl wrapper, then
 * reads back its text, selection, formats, undo state and notifications. The fixture owns a host
 * window that parents the controls, and its static helpers turn the messages into plain values.
 * Two parameterised suites run one body over a table of cases, each naming its own test. The
 * streaming tests pass their data through a global string and a read offset, because a stream
 * callback gets only a cookie, so both must be set up again before each transfer.
 */
#include "platform/mfc/controls/RichEditCtrl.h"
#include "platform/richedit/RichEdit.h"
#include "platform/gdi/SystemColors.h"
#include "platform/ui/dialogs/DialogNavigation.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/scrolling/ScrollBars.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/win/processes/ModuleLoading.h"
#include "tests/platform/ui/controls/EditFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// 240 by 80 pixels, small enough for the twenty lines of the scrolling test to overflow it.
constexpr RECT kRichRect{10, 10, 250, 90};

// The helpers take a window handle instead of keeping one, so a test can use several controls at
// once and can mix those made here with those held by a wrapper.
class RichEditTest : public ::testing::Test {
protected:
    // Controls added by one test share the rectangle and differ by id.
    HWND AddRich(std::wstring_view text, UINT_PTR id = 100)
    {
        return m_host.AddEdit(ES_MULTILINE, 0, text, kRichRect, id, kRichEditClassName);
    }

    // Gives the text as the control stores it, with a single '\r' for a paragraph end, where
    // TextOf gives "\r\n". An end of -1 means the end of the text.
    static std::wstring Range(HWND rich, LONG start = 0, LONG end = -1)
    {
        // The length counts a paragraph end as two characters, so the buffer is never shorter than
        // the text with its single '\r'; the one added holds the terminating null.
        std::wstring text(static_cast<std::size_t>(SendMessage(rich, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
        TEXTRANGEW range{CHARRANGE{start, end}, text.data()};
        // The message returns the number of characters copied without the null, and the resize
        // drops the rest of the buffer.
        text.resize(static_cast<std::size_t>(SendMessage(rich, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range))));
        return text;
    }

    // The start may lie beyond the end: 2 and 0 select the same range as 0 and 2.
    static void SetSelection(HWND rich, LONG start, LONG end)
    {
        SendMessage(rich, EM_SETSEL, static_cast<WPARAM>(start), end);
    }

    static bool CanUndo(HWND rich) { return SendMessage(rich, EM_CANUNDO, 0, 0) != 0; }

    // Changes the paragraphs that the selection touches. A failed ASSERT_TRUE leaves only this
    // helper, so the calling test still runs on.
    static void SetRightToLeft(HWND rich)
    {
        PARAFORMAT2 format;
        // The mask names the attributes to change; without its bit the effect below would be
        // ignored, and alignment and indents stay as they were.
        format.dwMask = PFM_RTLPARA;
        format.wEffects = PFE_RTLPARA;
        ASSERT_TRUE(SendMessage(rich, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format)));
    }

    // In the result dwMask holds the attributes that are uniform over the selection, so a missing
    // bit means mixed text and the matching effect bit says nothing.
    static CHARFORMAT2W SelectionFormat(HWND rich)
    {
        CHARFORMAT2W format;
        SendMessage(rich, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
        return format;
    }

    // 300 by 120 pixels, which leaves room below kRichRect for the plain edit of the copying test.
    EditHost m_host{RECT{16000, 16000, 16300, 16120}};
};

// What the print code does with a title field: a fresh search from the start of the text, the
// match replaced without undo, and its place recorded to put the field back afterwards.
struct Replacement {
    // Doubles as the text to put back, so the case of the match itself is not kept.
    std::wstring find;
    LONG start = -1;
    // The start plus the length of the new text, not of the match, since this is the range to
    // select when the old text returns.
    LONG end = -1;
};

// Returns false when nothing matches, having moved only the selection. Otherwise it adds one
// record to made, whose positions hold for the text as it stands right after this replacement.
bool ReplaceFirst(CRichEditCtrl& rich, const std::wstring& find, const std::wstring& by, std::vector<Replacement>& made)
{
    // Without this the search would begin at the last replacement, because its start is read back
    // from the selection.
    rich.SetSel(0, 0);
    CHARRANGE selection;
    rich.GetSel(selection);
    // From the selection's start to the end of the text; the empty range at the end receives the
    // place of the match.
    FINDTEXTEXW search{CHARRANGE{selection.cpMin, -1}, find.c_str(), CHARRANGE{}};
    if (rich.FindText(FR_DOWN, &search) < 0)
        return false;
    rich.SetSel(search.chrgText);
    made.push_back(Replacement{find, search.chrgText.cpMin, search.chrgText.cpMin + static_cast<LONG>(by.size())});
    // FALSE keeps the replacement out of the undo history, so the user's typing stays the step
    // that Undo reaches.
    rich.ReplaceSel(by.c_str(), FALSE);
    return true;
}

// Each replacement shifts the text behind it, so a recorded range fits only the text of its own
// moment. Walking the records backwards brings those moments back one by one.
TEST_F(RichEditTest, ReplacementsFoundAfreshArePutBackInReverseOrder)
{
    CRichEditCtrl rich;
    ASSERT_TRUE(rich.Attach(AddRich(L"a cAt")));
    rich.SetSel(-1, -1);
    // Types at the end, behind both matches, so that the undoable step has to move when the text
    // before it changes length.
    SetSelection(rich.m_hWnd, 5, 5);
    SendMessage(rich.m_hWnd, WM_CHAR, L's', 0);
    ASSERT_TRUE(rich.CanUndo());

    std::vector<Replacement> made;
    ASSERT_TRUE(ReplaceFirst(rich, L"a", L"<title>", made));
    EXPECT_EQ(Range(rich.m_hWnd), L"<title> cAts");
    ASSERT_TRUE(ReplaceFirst(rich, L"a", L"<time>", made));
    EXPECT_EQ(Range(rich.m_hWnd), L"<title> c<time>ts");
    // The search ignores case, and "<title> c<time>ts" holds no "a" of either case.
    EXPECT_FALSE(ReplaceFirst(rich, L"a", L"-", made));
    EXPECT_TRUE(rich.CanUndo());

    // The second record covers 9 to 15, "<time>", and gives "<title> cats"; the first covers 0 to
    // 7, "<title>", and gives "a cats". In the other order the range 9 to 15 would no longer fit.
    for (auto step = made.rbegin(); step != made.rend(); ++step) {
        rich.SetSel(step->start, step->end);
        rich.ReplaceSel(step->find.c_str(), FALSE);
    }
    // The "A" of "cAts" comes back as the "a" that was searched for.
    EXPECT_EQ(Range(rich.m_hWnd), L"a cats");
    // The typing before them still undoes exactly, at the place it has moved to.
    EXPECT_TRUE(rich.Undo());
    EXPECT_EQ(Range(rich.m_hWnd), L"a cat");
    // The window came from the host, so the wrapper lets go of it before its destructor would
    // destroy it.
    rich.Detach();
}

// In "Cat cat concat" the three matches stand at 0, 4 and 11, and the last is only the end of a
// word.
TEST_F(RichEditTest, FindsByCaseWordAndDirection)
{
    const HWND rich = AddRich(L"Cat cat concat");
    struct Case {
        WPARAM flags;
        // Without FR_DOWN the search runs backwards, so cpMin is the higher position and cpMax the
        // limit towards the start.
        CHARRANGE from;
        LONG found;
    };
    // From 5 with FR_WHOLEWORD only the end of "concat" remains, so nothing is found. The range 5
    // to 13 also fails, since the match at 11 ends at 14 and must lie wholly inside. Backwards
    // from 14 the nearest match is 11, or 4 when whole words are asked for.
    const Case cases[] = {
        {FR_DOWN, {0, -1}, 0},
        {FR_DOWN | FR_MATCHCASE, {0, -1}, 4},
        {FR_DOWN | FR_WHOLEWORD, {1, -1}, 4},
        {FR_DOWN | FR_WHOLEWORD | FR_MATCHCASE, {5, -1}, -1},
        {FR_DOWN, {5, -1}, 11},
        {FR_DOWN, {5, 13}, -1},
        {0, {14, 0}, 11},
        {FR_WHOLEWORD, {14, 0}, 4},
    };
    for (const Case& test : cases) {
        FINDTEXTEXW find{test.from, L"cat", CHARRANGE{}};
        EXPECT_EQ(SendMessage(rich, EM_FINDTEXTEXW, test.flags, reinterpret_cast<LPARAM>(&find)), test.found)
            << test.flags << " from " << test.from.cpMin;
        EXPECT_EQ(find.chrgText.cpMin, test.found);
        // A miss sets both ends to -1; a hit ends three characters on, the length of "cat".
        EXPECT_EQ(find.chrgText.cpMax, test.found < 0 ? -1 : test.found + 3);
    }
}

// One case of the key tests. The text after is in the control's own form, with '\r' for a
// paragraph end, because it is compared with Range.
struct Editing {
    const char* name;
    bool rightToLeft;
    std::wstring text;
    LONG caret;
    std::vector<EditKey> keys;
    std::wstring after;
    // Ordered from low to high, whichever end the caret is at.
    std::pair<DWORD, DWORD> selection;
};

class RichEditKeysTest : public RichEditTest, public ::testing::WithParamInterface<Editing> {};

// Runs each case on a fresh control holding a single paragraph, so that setting the direction
// reaches the whole text wherever the caret is.
TEST_P(RichEditKeysTest, KeysEditTheParagraph)
{
    const Editing& test = GetParam();
    const HWND rich = AddRich(test.text);
    if (test.rightToLeft)
        SetRightToLeft(rich);
    // Press is given no window, so the control takes the focus before the keys are sent.
    SetFocus(rich);
    SetSelection(rich, test.caret, test.caret);
    m_host.Press(test.keys);
    EXPECT_EQ(Range(rich), test.after);
    EXPECT_EQ(SelectionOf(rich), test.selection);
}

const EditKey kLeft{VK_LEFT};
const EditKey kRight{VK_RIGHT};
// The members after the key are Shift, Ctrl and the character that the key types.
const EditKey kShiftLeft{VK_LEFT, true};
const EditKey kShiftRight{VK_RIGHT, true};
// Carries its character too, because a real press delivers a key message and then a character
// message.
const EditKey kBack{VK_BACK, false, false, L'\b'};
const EditKey kUndo{'Z', false, true};
const EditKey kRedo{'Y', false, true};

// In a right-to-left paragraph Left moves forward: from 0 two presses reach 2, and Shift+Right
// goes back to 1, selecting 1 to 2. A Backspace then removes that one letter and leaves the caret
// at 1. Letters typed in a row form one undo step, so a single undo takes away both "x" and "y",
// and a single redo brings back "12". Enter adds one '\r', which moves the caret from 1 to 2.
const Editing kEditing[] = {
    {"ArrowsLeftToRight", false, L"abcd", 0, {kRight, kRight, kShiftLeft}, L"abcd", {1, 2}},
    {"ArrowsRightToLeft", true, L"\x05D0\x05D1\x05D2\x05D3", 0, {kLeft, kLeft, kShiftRight}, L"\x05D0\x05D1\x05D2\x05D3", {1, 2}},
    {"BackspaceOfASelection", true, L"\x05D0\x05D1\x05D2\x05D3", 0, {kLeft, kLeft, kShiftRight, kBack}, L"\x05D0\x05D2\x05D3", {1, 1}},
    {"BackspaceBeforeTheCaret", false, L"abcd", 3, {kBack, kBack}, L"ad", {1, 1}},
    {"TypingUndoneAndRedone", false, L"ab", 2, {EditKey{'X', false, false, L'x'}, EditKey{'Y', false, false, L'y'}, kUndo}, L"ab", {2, 2}},
    {"TypingRedone", true, L"\x05D0", 1, {EditKey{'1', false, false, L'1'}, EditKey{'2', false, false, L'2'}, kUndo, kRedo},
        L"\x05D0" L"12", {3, 3}},
    {"BackspaceUndone", true, L"\x05D0\x05D1", 2, {kBack, kUndo}, L"\x05D0\x05D1", {2, 2}},
    {"EnterMakesAParagraph", true, L"\x05D0\x05D1", 1, {EditKey{VK_RETURN, false, false, L'\r'}}, L"\x05D0\r\x05D1", {2, 2}},
};

// The case's name becomes the end of the test's name, so names must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Paragraphs, RichEditKeysTest, ::testing::ValuesIn(kEditing),
    [](const auto& info) { return std::string(info.param.name); });

// How a Backspace reaches the control: pressed (its key, then the character that translating the
// key queued), its key message alone (as a view routes it) or its character alone.
enum class Arrival { Pressed, KeyAlone, CharacterAlone };

// control and character matter only to Arrival::Pressed; the other two arrivals send fixed
// messages.
struct Backspacing {
    const char* name;
    // Sent in this order, and followed by as many undos.
    std::vector<Arrival> arrivals;
    bool control = false;
    wchar_t character = L'\b';  // what the pressed key types: 0x7F with Ctrl here, '\b' from X
    bool readOnly = false;
    // May run backwards, as 8 to 4 does in one case.
    CHARRANGE selection;
    std::wstring after;
    // The selection must end up empty, so one number stands for both of its ends.
    LONG caret;
};

// GoogleTest finds this by argument-dependent lookup and prints the name when a case fails,
// instead of the bytes of the structure.
void PrintTo(const Backspacing& test, std::ostream* out)
{
    *out << test.name;
}

class RichEditBackspaceTest : public RichEditTest, public ::testing::WithParamInterface<Backspacing> {};

// A pressed Backspace reaches the control as two messages and must delete once, yet either message
// alone must delete as well. A key and a character sent apart therefore count as two Backspaces.
TEST_P(RichEditBackspaceTest, DeletesOncePerBackspaceAndUndoes)
{
    const Backspacing& test = GetParam();
    const std::wstring before = L"one two three";
    const HWND rich = AddRich(before);
    SendMessage(rich, EM_SETREADONLY, test.readOnly, 0);
    SetFocus(rich);
    SetSelection(rich, test.selection.cpMin, test.selection.cpMax);
    for (const Arrival arrival : test.arrivals) {
        if (arrival == Arrival::Pressed)
            m_host.Press({EditKey{VK_BACK, false, test.control, test.character}});
        else if (arrival == Arrival::KeyAlone)
            SendMessage(rich, WM_KEYDOWN, VK_BACK, 1);
        else
            SendMessage(rich, WM_CHAR, L'\b', 1);
    }
    EXPECT_EQ(Range(rich), test.after);
    EXPECT_EQ(SelectionOf(rich), std::make_pair(static_cast<DWORD>(test.caret), static_cast<DWORD>(test.caret)));
    // A Backspace refused by a read-only control must leave no undo step behind.
    EXPECT_EQ(CanUndo(rich), !test.readOnly);
    // With read-only lifted, unchanged text below shows that there was nothing to undo, not that
    // the undo was refused.
    SendMessage(rich, EM_SETREADONLY, FALSE, 0);
    // One undo for each arrival. In the read-only cases these calls find nothing to undo and must
    // leave the text alone.
    for (std::size_t step = 0; step < test.arrivals.size(); ++step)
        SendMessage(rich, EM_UNDO, 0, 0);
    EXPECT_EQ(Range(rich), before);
}

// In "one two three" the second word covers 4 to 7 and the third starts at 8. From 7 a plain
// Backspace removes the "o" at 6. Ctrl from 8 removes "two " back to 4, and a second time "one "
// back to 0. Ctrl from 6, inside the word, removes only "tw". Over a selection Ctrl makes no
// difference: 9 to 11 loses just "hr".
const Backspacing kBackspacing[] = {
    {"Pressed", {Arrival::Pressed}, false, L'\b', false, {7, 7}, L"one tw three", 6},
    {"PressedTwice", {Arrival::Pressed, Arrival::Pressed}, false, L'\b', false, {7, 7}, L"one t three", 5},
    {"KeyAlone", {Arrival::KeyAlone}, false, L'\b', false, {7, 7}, L"one tw three", 6},
    {"CharacterAlone", {Arrival::CharacterAlone}, false, L'\b', false, {7, 7}, L"one tw three", 6},
    {"KeyThenCharacterSentApart", {Arrival::KeyAlone, Arrival::CharacterAlone}, false, L'\b', false, {7, 7},
        L"one t three", 5},
    {"PressedOverASelection", {Arrival::Pressed}, false, L'\b', false, {4, 8}, L"one three", 4},
    {"KeyAloneOverASelection", {Arrival::KeyAlone}, false, L'\b', false, {8, 4}, L"one three", 4},
    {"ControlAfterASpace", {Arrival::Pressed}, true, 0x7F, false, {8, 8}, L"one three", 4},
    {"ControlAsXTypesIt", {Arrival::Pressed}, true, L'\b', false, {8, 8}, L"one three", 4},
    {"ControlInsideAWord", {Arrival::Pressed}, true, 0x7F, false, {6, 6}, L"one o three", 4},
    {"ControlTwice", {Arrival::Pressed, Arrival::Pressed}, true, 0x7F, false, {8, 8}, L"three", 0},
    {"ControlOverASelection", {Arrival::Pressed}, true, 0x7F, false, {9, 11}, L"one two tee", 9},
    {"ReadOnlyPressed", {Arrival::Pressed}, false, L'\b', true, {7, 7}, L"one two three", 7},
    {"ReadOnlyKeyAlone", {Arrival::KeyAlone}, false, L'\b', true, {7, 7}, L"one two three", 7},
    {"ReadOnlyCharacterAlone", {Arrival::CharacterAlone}, false, L'\b', true, {7, 7}, L"one two three", 7},
    {"ReadOnlyControl", {Arrival::Pressed}, true, 0x7F, true, {8, 8}, L"one two three", 8},
};

INSTANTIATE_TEST_SUITE_P(Arrivals, RichEditBackspaceTest, ::testing::ValuesIn(kBackspacing),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RichEditTest, NewParagraphsKeepTheDirection)
{
    const HWND rich = AddRich(L"\x05D0");
    SetRightToLeft(rich);
    SetSelection(rich, 1, 1);
    // The caret moves into the new paragraph, so the format read next is that one's and not the
    // first one's.
    SendMessage(rich, WM_CHAR, L'\r', 0);
    PARAFORMAT2 format;
    // The returned mask must name the direction, or the effect checked on the next line would mean
    // nothing.
    EXPECT_NE(SendMessage(rich, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format)) & PFM_RTLPARA, 0U);
    EXPECT_EQ(format.wEffects & PFE_RTLPARA, PFE_RTLPARA);
}

// Follows one copy into three controls: another rich edit keeps the formats, a plain edit gets
// only text, and text copied again from the plain edit reaches a rich edit without formats.
TEST_F(RichEditTest, CopiesKeepFormatsBetweenRichEditsAndBecomeTextInAnEdit)
{
    const HWND source = AddRich(L"bold\rplain", 100);
    const HWND target = AddRich(L"", 101);
    const HWND edit = m_host.AddEdit(ES_MULTILINE, 0, L"", RECT{10, 95, 200, 115}, 102);
    SetSelection(source, 0, 4);
    CHARFORMAT2W bold;
    // CFM_COLOR with CFE_AUTOCOLOR absent from dwEffects makes the control use crTextColor rather
    // than the system's text colour.
    bold.dwMask = CFM_BOLD | CFM_COLOR;
    bold.dwEffects = CFE_BOLD;
    bold.crTextColor = RGB(200, 0, 0);
    ASSERT_TRUE(SendMessage(source, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&bold)));
    SetSelection(source, 0, -1);
    SendMessage(source, WM_COPY, 0, 0);

    SendMessage(target, WM_PASTE, 0, 0);
    EXPECT_EQ(Range(target), L"bold\rplain");
    SetSelection(target, 0, 4);
    const CHARFORMAT2W pasted = SelectionFormat(target);
    EXPECT_EQ(pasted.dwMask & (CFM_BOLD | CFM_COLOR), CFM_BOLD | CFM_COLOR);
    // CFE_AUTOCOLOR is in the mask so that a paste that lost the red for the automatic colour
    // fails here.
    EXPECT_EQ(pasted.dwEffects & (CFE_BOLD | CFE_AUTOCOLOR), CFE_BOLD);
    EXPECT_EQ(pasted.crTextColor, RGB(200, 0, 0));
    // 3 to 7 covers the bold "d", the paragraph end and the plain "pl", so bold is not uniform and
    // its bit must be missing.
    SetSelection(target, 3, 7);
    EXPECT_EQ(SelectionFormat(target).dwMask & CFM_BOLD, 0U) << "mixed over the selection";

    SendMessage(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(TextOf(edit), L"bold\r\nplain");
    // Text that another window put on the clipboard comes without the formats kept before.
    SendMessage(edit, EM_SETSEL, 0, -1);
    SendMessage(edit, WM_COPY, 0, 0);
    const HWND other = AddRich(L"", 103);
    SendMessage(other, WM_PASTE, 0, 0);
    EXPECT_EQ(Range(other), L"bold\rplain");
    SetSelection(other, 0, 4);
    EXPECT_EQ(SelectionFormat(other).dwEffects & CFE_BOLD, 0U);
}

// Also fixes what counts as a change: a new range, not a new message.
TEST_F(RichEditTest, SelectionChangesAreToldOnceEachOnlyWhenAsked)
{
    const HWND rich = AddRich(L"abc");
    SetSelection(rich, 1, 2);
    EXPECT_EQ(m_host.Count(EN_SELCHANGE), 0);
    // The bit is added to the mask in force, because the message replaces the whole mask.
    const auto mask = static_cast<DWORD>(SendMessage(rich, EM_GETEVENTMASK, 0, 0));
    SendMessage(rich, EM_SETEVENTMASK, 0, static_cast<LPARAM>(mask | ENM_SELCHANGE));
    m_host.ClearNotifications();
    SetSelection(rich, 0, 2);
    EXPECT_EQ(m_host.Count(EN_SELCHANGE), 1);
    SetSelection(rich, 0, 2);
    SetSelection(rich, 2, 0);
    EXPECT_EQ(m_host.Count(EN_SELCHANGE), 1) << "the same range again";
    // Replaces 0 to 2 with "xyz", so the selection collapses to a caret at 3 and one more change
    // is told.
    SendMessage(rich, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"xyz"));
    EXPECT_EQ(m_host.Count(EN_SELCHANGE), 2);
    SetFocus(rich);
    // Left moves the caret from 3 to 2 and Shift+Left selects 1 to 2: two changes, four in all.
    m_host.Press({kLeft, kShiftLeft});
    EXPECT_EQ(m_host.Count(EN_SELCHANGE), 4);
    EXPECT_EQ(m_host.Count(EN_CHANGE), 0) << "ENM_CHANGE was not asked for";
}

// Collects what the control writes and supplies what it reads. WriteToString only appends, so it
// must be cleared before each stream out.
std::string g_streamed;
// Must not pass the size of g_streamed, or the subtraction in ReadFromString would wrap round;
// StreamIn sets it to 0 together with the string.
std::size_t g_read = 0;

// The count is in bytes for every format, so UTF-16 text is kept as raw bytes as well. Returning 0
// lets the control go on.
DWORD WriteToString(DWORD_PTR, LPBYTE buffer, LONG count, LONG* handled)
{
    g_streamed.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(count));
    *handled = count;
    return 0;
}

// Hands over at most count bytes. With 10 bytes left and 4 asked for, the calls give 4, 4, 2 and
// then 0, and a call that gives nothing ends the stream.
DWORD ReadFromString(DWORD_PTR, LPBYTE buffer, LONG count, LONG* handled)
{
    const std::size_t given = std::min(static_cast<std::size_t>(count), g_streamed.size() - g_read);
    std::copy_n(g_streamed.data() + g_read, given, buffer);
    g_read += given;
    *handled = static_cast<LONG>(given);
    return 0;
}

// The cookie doubles as the error code, so a test picks the failure through the EDITSTREAM it
// passes. No byte is ever handed over.
DWORD FailToRead(DWORD_PTR cookie, LPBYTE, LONG, LONG* handled)
{
    *handled = 0;
    return static_cast<DWORD>(cookie);
}

// Returns the control's count of characters read and leaves the error in stream.dwError. The data
// is taken by value, so a caller may pass g_streamed itself: it is copied before the global is
// assigned.
LRESULT StreamIn(HWND rich, std::string rtf, EDITSTREAM& stream, WPARAM format = SF_RTF)
{
    g_streamed = std::move(rtf);
    g_read = 0;
    stream.pfnCallback = &ReadFromString;
    return SendMessage(rich, EM_STREAMIN, format, reinterpret_cast<LPARAM>(&stream));
}

// A round trip by RTF into a second control, then one by Unicode text within that control.
TEST_F(RichEditTest, StreamsRtfOutAndInAgain)
{
    const HWND source = AddRich(L"", 100);
    EDITSTREAM in;
    const std::string rtf = R"({\rtf1{\fonttbl{\f0 Arial;}}\pard\qc{\b centred}\par\pard\rtlpar\qr \u1506?\u1489? 42})";
    // "centred" is 7 characters, the paragraph end 1, the two letters 2 and " 42" 3, which makes
    // 13.
    EXPECT_EQ(StreamIn(source, rtf, in), 13);
    EXPECT_EQ(in.dwError, 0U);
    EXPECT_EQ(Range(source), L"centred\r\x05E2\x05D1 42");

    g_streamed.clear();
    EDITSTREAM out{0, 0, &WriteToString};
    EXPECT_EQ(SendMessage(source, EM_STREAMOUT, SF_RTF, reinterpret_cast<LPARAM>(&out)), 13);
    const std::string written = g_streamed;
    const HWND copy = AddRich(L"", 101);
    EDITSTREAM again;
    EXPECT_EQ(StreamIn(copy, written, again), 13);
    EXPECT_EQ(Range(copy), Range(source));
    // Position 8 is the first of the second paragraph, after seven letters and the paragraph end.
    SetSelection(copy, 8, 8);
    PARAFORMAT2 paragraph;
    SendMessage(copy, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&paragraph));
    EXPECT_EQ(paragraph.wEffects & PFE_RTLPARA, PFE_RTLPARA);
    EXPECT_EQ(paragraph.wAlignment, PFA_RIGHT);
    SetSelection(copy, 0, 7);
    EXPECT_EQ(SelectionFormat(copy).dwEffects & CFE_BOLD, CFE_BOLD);

    g_streamed.clear();
    EDITSTREAM text{0, 0, &WriteToString};
    SendMessage(copy, EM_STREAMOUT, SF_TEXT | SF_UNICODE, reinterpret_cast<LPARAM>(&text));
    EDITSTREAM plain;
    // Streaming in replaces the text; had it been added, the result would hold it twice.
    StreamIn(copy, g_streamed, plain, SF_TEXT | SF_UNICODE);
    EXPECT_EQ(Range(copy), L"centred\r\x05E2\x05D1 42");
}

// Two kinds of failure end differently: a callback that fails before giving anything leaves the
// old text, while damaged RTF replaces it with what was read before the damage.
TEST_F(RichEditTest, AFailedReadKeepsTheTextItHad)
{
    const HWND rich = AddRich(L"before");
    // The cookie 5 comes back as FailToRead's result and must arrive unchanged in dwError.
    EDITSTREAM failing{5, 0, &FailToRead};
    EXPECT_EQ(SendMessage(rich, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&failing)), 0);
    EXPECT_EQ(failing.dwError, 5U);
    EXPECT_EQ(Range(rich), L"before");

    // Each string gives "kept" and then breaks: groups nested ten thousand deep, a picture group
    // that is never closed, a number of forty digits, and another unclosed group.
    const std::string hostile[] = {
        R"({\rtf1 kept)" + std::string(10000, '{') + "lost" + std::string(10000, '}') + "}",
        R"({\rtf1 kept{\pict\pngblip\picw10\pich10 89504e470d0a)",
        R"({\rtf1 kept\fs1234567890123456789012345678901234567890 lost})",
        R"({\rtf1 kept{\b)",
    };
    for (const std::string& rtf : hostile) {
        EDITSTREAM stream;
        // The four characters counted are "kept". The message shows only the start of the string,
        // as the first one holds twenty thousand braces.
        EXPECT_EQ(StreamIn(rich, rtf, stream), 4) << rtf.substr(0, 40);
        EXPECT_EQ(stream.dwError, kRtfReadError);
        EXPECT_EQ(Range(rich), L"kept");
    }
}

// cbSize tells the control which version of the structure it was given, so a size that fits
// neither must be refused without a partial change.
TEST_F(RichEditTest, FormatsOfAWrongSizeAreRefused)
{
    const HWND rich = AddRich(L"text");
    SetSelection(rich, 0, -1);
    CHARFORMAT2W format;
    format.dwMask = CFM_BOLD;
    format.dwEffects = CFE_BOLD;
    format.cbSize = sizeof(CHARFORMATW) + 4;
    EXPECT_FALSE(SendMessage(rich, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format)));
    EXPECT_EQ(SelectionFormat(rich).dwEffects & CFE_BOLD, 0U);
    // The older, shorter structure begins with the same members, so its size is accepted even for
    // this larger variable.
    format.cbSize = sizeof(CHARFORMATW);
    EXPECT_TRUE(SendMessage(rich, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format)));
    EXPECT_EQ(SelectionFormat(rich).dwEffects & CFE_BOLD, CFE_BOLD);

    PARAFORMAT2 paragraph;
    paragraph.cbSize = 100;
    paragraph.dwMask = PFM_ALIGNMENT;
    paragraph.wAlignment = PFA_CENTER;
    EXPECT_FALSE(SendMessage(rich, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&paragraph)));
    // A refused request reports an empty mask.
    EXPECT_EQ(SendMessage(rich, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&paragraph)), 0);
    paragraph.cbSize = sizeof(PARAFORMAT);
    // With the older size the mask covers only that structure's members, which is PFM_ALL.
    EXPECT_EQ(static_cast<DWORD>(SendMessage(rich, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&paragraph))), PFM_ALL);
}

TEST_F(RichEditTest, ChangesAreToldWhenAskedAndKeepToTheLimitAndReadOnly)
{
    const HWND rich = AddRich(L"");
    SetFocus(rich);
    m_host.Press(TypedKeys(L"ab"));
    EXPECT_EQ(m_host.Count(EN_CHANGE), 0);
    // Replaces the whole mask, so selection changes stay untold; each of the two letters typed
    // next gives one EN_CHANGE.
    SendMessage(rich, EM_SETEVENTMASK, 0, ENM_CHANGE);
    m_host.Press(TypedKeys(L"cd"));
    EXPECT_EQ(m_host.Count(EN_CHANGE), 2);
    EXPECT_EQ(m_host.Count(EN_SELCHANGE), 0);

    SendMessage(rich, EM_EXLIMITTEXT, 0, 6);
    // Four characters stand already, so the limit of 6 lets "e" and "f" in and stops "g" and "h".
    m_host.Press(TypedKeys(L"efgh"));
    EXPECT_EQ(Range(rich), L"abcdef");
    SendMessage(rich, EM_SETSEL, 0, 0);
    SendMessage(rich, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L"<"));
    EXPECT_EQ(Range(rich), L"<abcdef") << "a program's replacement is not typing";

    SendMessage(rich, EM_SETREADONLY, TRUE, 0);
    // Zero restores the default limit, so read-only alone is left to stop the "x".
    SendMessage(rich, EM_EXLIMITTEXT, 0, 0);
    m_host.Press(TypedKeys(L"x"));
    m_host.Press({kBack, kUndo});
    EXPECT_EQ(Range(rich), L"<abcdef");
    EXPECT_NE(GetWindowLongPtr(rich, GWL_STYLE) & ES_READONLY, 0);

    // Each call returns the colour it replaces. A wParam of 0 sets the given colour; 1 goes back
    // to the system's window colour, and so returns the one just set.
    EXPECT_EQ(static_cast<COLORREF>(SendMessage(rich, EM_SETBKGNDCOLOR, 0, RGB(1, 2, 3))), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(static_cast<COLORREF>(SendMessage(rich, EM_SETBKGNDCOLOR, 1, 0)), RGB(1, 2, 3));
}

TEST_F(RichEditTest, ScrollsToTheCaretWithItsBar)
{
    std::wstring lines;
    for (int line = 0; line < 20; ++line)
        lines += L"line " + std::to_wstring(line) + L"\r";
    const HWND rich = m_host.AddEdit(ES_MULTILINE | WS_VSCROLL | ES_AUTOVSCROLL, 0, lines, kRichRect, 100, kRichEditClassName);
    SCROLLINFO info{.fMask = SIF_ALL};
    ASSERT_TRUE(GetScrollInfo(rich, SB_VERT, &info));
    EXPECT_EQ(info.nPos, 0);
    // nMax is the last unit of the range, hence the 1 added; a range larger than a page leaves
    // something to scroll.
    EXPECT_GT(info.nMax + 1, static_cast<int>(info.nPage));
    SetSelection(rich, -1, -1);
    // Each line ends in a single '\r', so the string's length is also the last position in the
    // control.
    SetSelection(rich, static_cast<LONG>(lines.size()), static_cast<LONG>(lines.size()));
    ASSERT_TRUE(GetScrollInfo(rich, SB_VERT, &info));
    // The bar is at its end when position and page together reach the range: with nMax 99 and a
    // page of 40, at position 60.
    EXPECT_EQ(info.nPos + static_cast<int>(info.nPage), info.nMax + 1) << "the last line shown";
    SendMessage(rich, WM_VSCROLL, SB_TOP, 0);
    ASSERT_TRUE(GetScrollInfo(rich, SB_VERT, &info));
    EXPECT_EQ(info.nPos, 0);
}

TEST_F(RichEditTest, ADoubleClickSelectsTheWord)
{
    const HWND rich = AddRich(L"alpha beta");
    SendMessage(rich, WM_LBUTTONDBLCLK, 0, MAKELPARAM(4, 6));
    // The point falls within "alpha", and the space after the word is not selected.
    EXPECT_EQ(SelectionOf(rich), (std::pair<DWORD, DWORD>{0, 5}));
}

// The control is made with no width or height, as a holder of text, and must still load, select
// and replace.
TEST_F(RichEditTest, AControlMadeWithAnEmptyRectangleEditsAsAnother)
{
    CRichEditCtrl rich;
    CWnd host;
    ASSERT_TRUE(host.Attach(m_host.Window()));
    ASSERT_TRUE(rich.Create(ES_MULTILINE, RECT{}, &host, 100));
    EDITSTREAM in;
    // "header line" is 11 characters, the paragraph end 1 and "footer" 6, which makes 18.
    EXPECT_EQ(StreamIn(rich.m_hWnd, R"({\rtf1 header line\par footer})", in), 18);
    rich.SetSel(7, 11);
    rich.ReplaceSel(L"LINE", TRUE);
    // The replacement leaves a caret behind it, not a selected "LINE".
    EXPECT_EQ(rich.GetSelText(), CString(L""));
    rich.SetSel(0, -1);
    EXPECT_EQ(rich.GetSelText(), CString(L"header LINE\rfooter"));
    // One more than the 18 characters stored, as the paragraph end counts as "\r\n" here.
    EXPECT_EQ(rich.GetTextLength(), 19);
    rich.DestroyWindow();
    // The host's window is only borrowed, so it is detached before the wrapper's destructor would
    // destroy it.
    host.Detach();
}

// "\r\n" and "\n" both become one '\r' on the way in: 3, 3 and 5 letters with two ends make 13, or
// 15 when each end counts as two.
TEST_F(RichEditTest, TextCountsParagraphEndsAsLineEnds)
{
    const HWND rich = AddRich(L"one\r\ntwo\nthree");
    EXPECT_EQ(Range(rich), L"one\rtwo\rthree");
    EXPECT_EQ(TextOf(rich), L"one\r\ntwo\r\nthree");
    GETTEXTLENGTHEX counted{GTL_USECRLF, 1200};
    EXPECT_EQ(SendMessage(rich, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&counted), 0), 15);
    counted.flags = GTL_DEFAULT;
    EXPECT_EQ(SendMessage(rich, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&counted), 0), 13);
    EXPECT_EQ(SendMessage(rich, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, DLGC_WANTALLKEYS);
}

TEST(RichEditLibraryTest, LoadingTheLibraryFindsTheLayersClasses)
{
    // The name is accepted in either case, with or without its extension, and with a path.
    for (const LPCWSTR name : {L"Msftedit.dll", L"RICHED20.DLL", L"riched32", L"C:\\Windows\\System32\\msftedit.dll"}) {
        const HMODULE module = LoadLibraryW(name);
        // A null module is reported, but the loop goes on, so one run shows every name that fails.
        EXPECT_NE(module, nullptr) << name;
        EXPECT_TRUE(FreeLibrary(module));
    }
    EXPECT_EQ(LoadLibraryW(L"Richedit.dll"), nullptr);
    EXPECT_TRUE(AfxInitRichEdit2());
    for (const LPCWSTR name : {kRichEditClassName, kRichEdit20ClassName}) {
        const HWND window = CreateWindowEx(0, name, L"x", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        EXPECT_NE(window, nullptr) << name;
        DestroyWindow(window);
    }
}

}  // namespace
