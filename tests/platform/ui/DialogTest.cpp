/*
 * Runs dialogs from template to closing: placement, fonts, texts, keyboard, focus, default buttons
 * and modal loops. A test passes the address of a DialogScript as the init parameter;
 * ScriptedDialogProcedure keeps it in a window property at WM_INITDIALOG and calls the script from
 * then on, so a script must outlive its dialog. The procedure and the probe controls write into
 * one log, which the fixture clears around each test and from which the tests read order and
 * commands. In modeless dialogs keys are queued first and act when PumpDialog offers them to
 * IsDialogMessageW; a modal dialog pumps for itself.
 */
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/TextMetrics.h"
#include "platform/gdi/TextOutput.h"
#include "platform/ui/input/Activation.h"
#include "platform/ui/dialogs/DialogItems.h"
#include "platform/ui/dialogs/DialogManager.h"
#include "platform/ui/dialogs/DialogNavigation.h"
#include "platform/ui/dialogs/DialogPhrases.h"
#include "platform/ui/dialogs/DialogUnits.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowProperties.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/ui/controls/Button.h"
#include "platform/win/MulDiv.h"
#include "platform/win/Resources.h"
#include "tests/platform/ui/DialogFixtures.h"
#include "tests/support/TextOfThisRun.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/TestDisplay.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <functional>
#include <string>
#include <thread>

namespace {

using DialogScript = std::function<INT_PTR(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)>;

constexpr wchar_t kDialogScriptProperty[] = L"VantorDialogScript";
// Posted or sent to a dialog to run part of a script later than WM_INITDIALOG, when the modal loop
// is already taking messages.
constexpr UINT kDialogTestCall = WM_APP + 40;

// Logs every message, and hands those from WM_INITDIALOG on to the script that its parameter names.
INT_PTR ScriptedDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    DialogLog().push_back(DialogLogEntry{dialog, message, wParam, lParam});
    if (message == WM_INITDIALOG)
        SetProp(dialog, kDialogScriptProperty, reinterpret_cast<HANDLE>(lParam));
    // Messages that come before WM_INITDIALOG find no property, so they are logged and answered
    // FALSE without a script.
    auto* const script = static_cast<DialogScript*>(GetProp(dialog, kDialogScriptProperty));
    return script ? (*script)(dialog, message, wParam, lParam) : FALSE;
}

// Only the address travels to the dialog. The non-const reference keeps a temporary from being
// passed, which would be gone before the first message.
LPARAM ScriptParameter(DialogScript& script)
{
    return reinterpret_cast<LPARAM>(&script);
}

HWND MakeScriptedDialog(WORD id, DialogScript& script, HWND parent = nullptr)
{
    return CreateDialogParamW(nullptr, MAKEINTRESOURCE(id), parent, &ScriptedDialogProcedure, ScriptParameter(script));
}

// Returns the value given to EndDialog, or -1 when the dialog can't be made.
INT_PTR RunScriptedDialog(WORD id, DialogScript& script, HWND owner)
{
    return DialogBoxParamW(nullptr, MAKEINTRESOURCE(id), owner, &ScriptedDialogProcedure, ScriptParameter(script));
}

// The control's rectangle in the dialog's client coordinates.
RECT PlaceInDialog(HWND dialog, HWND control)
{
    RECT place;
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<LPPOINT>(&place), 2);
    return place;
}

// The base units worked out here from the template font, as the dialog manager should.
SIZE BaseUnitsOfFace(const wchar_t* face, int pointSize)
{
    const HDC dc = CreateCompatibleDC(nullptr);
    LOGFONTW description;
    // A negative height asks for the height of the characters without the internal leading. 8
    // points at 96 dots per inch give 8 * 96 / 72 = 10.67, so -11.
    description.lfHeight = -MulDiv(pointSize, GetDeviceCaps(dc, LOGPIXELSY), 72);
    description.lfWeight = FW_NORMAL;
    std::wcsncpy(description.lfFaceName, face, LF_FACESIZE - 1);
    const HFONT font = CreateFontIndirectW(&description);
    const HGDIOBJ before = SelectObject(dc, font);
    const std::wstring letters = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    SIZE extent{};
    GetTextExtentPoint32W(dc, letters.c_str(), static_cast<int>(letters.size()), &extent);
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    // The earlier font is selected again first, so that the new one isn't deleted while the DC
    // still uses it.
    SelectObject(dc, before);
    DeleteObject(font);
    DeleteDC(dc);
    // The width is the average over the 52 letters, rounded: dividing by 26 gives twice the
    // average, and adding 1 before halving rounds it. An extent of 338 gives 13, then 14 / 2 = 7
    // for an average of 6.5.
    return SIZE{(extent.cx / 26 + 1) / 2, metrics.tmHeight};
}

// A horizontal unit is a quarter of the base width, a vertical one an eighth of the base height,
// and MulDiv rounds to the nearest. With a base of 6 by 13, the units 7, 7, 67, 15 become 11, 11,
// 101, 24. Each edge is converted by itself, so a width is the difference of two rounded edges.
RECT ExpectedPixels(RECT units, SIZE base)
{
    return RECT{MulDiv(units.left, base.cx, 4), MulDiv(units.top, base.cy, 8), MulDiv(units.right, base.cx, 4),
        MulDiv(units.bottom, base.cy, 8)};
}

// Takes every message of the thread, letting the dialog have its keys first.
void PumpDialog(HWND dialog)
{
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        // A message that the dialog has used must not be dispatched again, or the control would
        // get the same key as well.
        if (!IsDialogMessageW(dialog, &message)) {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
    }
}

// Keeps the whole wParam, with the id in the low word and the notification code in the high word.
// BN_CLICKED is 0, so a click shows up as the bare id.
std::vector<WPARAM> CommandsOf(HWND dialog)
{
    std::vector<WPARAM> commands;
    for (const DialogLogEntry& entry : DialogLog()) {
        if (entry.window == dialog && entry.message == WM_COMMAND)
            commands.push_back(entry.wParam);
    }
    return commands;
}

std::wstring DialogItemTextOf(HWND dialog, int id)
{
    wchar_t text[64];
    GetDlgItemTextW(dialog, id, text, 64);
    return text;
}

// An empty phrase stands for none, and the control then keeps its template's text. Id 10 has a
// phrase that differs from its template, to show which of the two wins.
std::wstring DialogTestPhrase(int id)
{
    switch (id) {
    case 5001: return L"Na&me:";
    case 10: return L"&Title";
    default: return L"";
    }
}

class DialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterResourceFixtures();
        DialogLog().clear();
    }
    void TearDown() override
    {
        // Messages left in the queue are taken before the log is cleared, since handling them can
        // add entries.
        PumpUntilIdle();
        DialogLog().clear();
    }

    // A member and not a local, so that it is still there for any dialog that a test leaves open
    // until TearDown.
    DialogScript answerFalse = [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; };
};

struct DialogGeometryCase {
    WORD templateId;
    const wchar_t* face;
    std::vector<std::pair<int, RECT>> controlUnits;  // id, and left, top, right, bottom in dialog units
};

}  // namespace

TEST_F(DialogTest, ControlsStandWhereTheirDialogUnitsSayInTheTemplateFont)
{
    const DialogGeometryCase cases[] = {
        {21618, L"MS Shell Dlg", {{1001, RECT{7, 20, 7 + 304, 20 + 174}}, {1002, RECT{3, 204, 3 + 60, 204 + 25}}}},
        {20926, L"Tahoma",
            {{5001, RECT{7, 7, 67, 15}}, {5002, RECT{73, 5, 233, 19}}, {1, RECT{129, 75, 179, 89}},
                {2, RECT{183, 75, 233, 89}}}},
        // The twin's controls at x mirrored across the dialog's 200 units, sizes kept.
        {20660, L"Tahoma", {{5011, RECT{200 - 7 - 60, 7, 200 - 7, 15}}, {5012, RECT{200 - 73 - 120, 5, 200 - 73, 19}}}},
    };
    for (const DialogGeometryCase& each : cases) {
        SCOPED_TRACE(each.templateId);
        const HWND dialog = MakeScriptedDialog(each.templateId, answerFalse);
        ASSERT_NE(dialog, nullptr);
        const SIZE base = BaseUnitsOfFace(each.face, 8);
        // DialogBaseUnits may give no value, which the next check turns into 0 by 0. A base width
        // above 0 makes sure that this can't pass as equal.
        ASSERT_GT(base.cx, 0);
        EXPECT_EQ(DialogBaseUnits(dialog).value_or(SIZE{}), base);
        // The units give edges, not sizes. In the mirrored template, control 5011 with x 7 and
        // width 60 runs from 200 - 7 - 60 = 133 to 193.
        for (const auto& [id, units] : each.controlUnits) {
            SCOPED_TRACE(id);
            const HWND control = GetDlgItem(dialog, id);
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(PlaceInDialog(dialog, control), ExpectedPixels(units, base));
            // Maps the same units through the public call as well, so a program that works out
            // positions with MapDialogRect lands where the template's controls stand.
            RECT mapped = units;
            EXPECT_TRUE(MapDialogRect(dialog, &mapped));
            EXPECT_EQ(mapped, ExpectedPixels(units, base));
        }
        DestroyWindow(dialog);
    }
}

TEST_F(DialogTest, ATwinKeepsTheIdsStylesAndSizesOfItsOriginal)
{
    const HWND original = MakeScriptedDialog(20943, answerFalse);
    const HWND twin = MakeScriptedDialog(20660, answerFalse);
    ASSERT_NE(original, nullptr);
    ASSERT_NE(twin, nullptr);
    for (const int id : {5011, 5012}) {
        const HWND left = GetDlgItem(original, id);
        const HWND right = GetDlgItem(twin, id);
        ASSERT_NE(right, nullptr);
        EXPECT_EQ(GetWindowLongPtr(left, GWL_STYLE), GetWindowLongPtr(right, GWL_STYLE));
        EXPECT_EQ(GetWindowLongPtr(left, GWL_EXSTYLE), GetWindowLongPtr(right, GWL_EXSTYLE));
        RECT a, b;
        GetWindowRect(left, &a);
        GetWindowRect(right, &b);
        EXPECT_EQ(a.right - a.left, b.right - b.left);
        EXPECT_EQ(a.bottom - a.top, b.bottom - b.top);
    }
    // The twin's template already holds mirrored positions. A right-to-left layout style on top of
    // that would mirror them a second time.
    EXPECT_EQ(GetWindowLongPtr(twin, GWL_EXSTYLE) & WS_EX_LAYOUTRTL, 0) << "mirrored once, by its positions";
    DestroyWindow(original);
    DestroyWindow(twin);
}

TEST_F(DialogTest, EveryControlHasTheFontBeforeInitDialogAndTheAnswerDecidesTheFocus)
{
    // A window outside the dialog that holds the focus beforehand, so that a dialog which leaves
    // the focus alone can be told from one that moves it.
    const HWND outside = CreateWindowEx(0, kDialogProbeClass, L"", WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr,
        nullptr, nullptr);
    for (const BOOL answer : {TRUE, FALSE}) {
        SCOPED_TRACE(answer);
        SetFocus(outside);
        DialogLog().clear();
        DialogScript script = [answer](HWND, UINT message, WPARAM, LPARAM) -> INT_PTR {
            return message == WM_INITDIALOG ? answer : FALSE;
        };
        const HWND dialog = MakeScriptedDialog(20926, script);
        ASSERT_NE(dialog, nullptr);
        // 0 stands for "not found yet". That works because the fonts are logged ahead of
        // WM_INITDIALOG, so its real index can't be 0; the assertion after the loop checks this.
        size_t initAt = 0;
        std::vector<HWND> fontedBeforeInit;
        for (size_t at = 0; at < DialogLog().size(); ++at) {
            const DialogLogEntry& entry = DialogLog()[at];
            if (entry.window == dialog && entry.message == WM_INITDIALOG && initAt == 0)
                initAt = at;
            if (entry.message == WM_SETFONT && initAt == 0) {
                fontedBeforeInit.push_back(entry.window);
                EXPECT_EQ(reinterpret_cast<HFONT>(entry.wParam),
                    reinterpret_cast<HFONT>(SendMessage(dialog, WM_GETFONT, 0, 0)));
            }
        }
        ASSERT_NE(initAt, 0u);
        // The comparison includes the order: the controls get their fonts one after the other as
        // listed here, and none is left without.
        EXPECT_EQ(fontedBeforeInit,
            (std::vector<HWND>{GetDlgItem(dialog, 5001), GetDlgItem(dialog, 5002), GetDlgItem(dialog, 1),
                GetDlgItem(dialog, 2)}));
        // TRUE lets the dialog manager move the focus to control 5002; FALSE says that the script
        // has seen to the focus, so it stays where it was.
        EXPECT_EQ(GetFocus(), answer ? GetDlgItem(dialog, 5002) : outside);
        DestroyWindow(dialog);
    }
    DestroyWindow(outside);
}

TEST_F(DialogTest, ACentredDialogOfItsOwnStandsInTheWorkAreaOfItsOwnersMonitor)
{
    // The work areas differ from the monitors, so centring in the wrong one shows: the middle of
    // the primary work area is at y 590, that of the whole monitor at 540.
    const DisplayMonitor primary{RECT{0, 0, 1920, 1080}, RECT{0, 100, 1920, 1080}};
    const DisplayMonitor second{RECT{1920, 0, 3200, 1024}, RECT{1920, 0, 3200, 984}};
    ui::test::SetMonitors({primary, second});
    // Halves the free space with the same integer division for both axes, so an odd remainder must
    // fall on the right and at the bottom.
    const auto centredIn = [](HWND dialog, const RECT& area) {
        RECT frame;
        GetWindowRect(dialog, &frame);
        const LONG width = frame.right - frame.left;
        const LONG height = frame.bottom - frame.top;
        return frame.left == area.left + (area.right - area.left - width) / 2
               && frame.top == area.top + (area.bottom - area.top - height) / 2;
    };
    const HWND own = MakeScriptedDialog(61003, answerFalse);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(centredIn(own, primary.work)) << "no owner: the primary work area";
    DestroyWindow(own);

    // Its left edge at 2000 lies beyond 1920, so the owner stands on the second monitor.
    const HWND owner = CreateWindowEx(0, kDialogProbeClass, L"", WS_POPUP | WS_VISIBLE, 2000, 100, 300, 200, nullptr,
        nullptr, nullptr, nullptr);
    const HWND owned = MakeScriptedDialog(61003, answerFalse, owner);
    ASSERT_NE(owned, nullptr);
    EXPECT_TRUE(centredIn(owned, second.work));
    DestroyWindow(owned);
    DestroyWindow(owner);
    // The monitors are shared by all tests of the process, so the default ones are put back.
    ui::test::SetMonitors(ui::test::DefaultMonitors());
}

TEST_F(DialogTest, AnUnregisteredControlClassLeavesNoWindowBehind)
{
    EXPECT_EQ(MakeScriptedDialog(61001, answerFalse), nullptr);
    EXPECT_EQ(RunScriptedDialog(61001, answerFalse, nullptr), -1);
    EXPECT_EQ(MakeScriptedDialog(60999, answerFalse), nullptr) << "no such template";
    EXPECT_EQ(MakeScriptedDialog(61005, answerFalse), nullptr) << "twins of each other";
    // Without entries the loop would prove nothing. Entries show that windows had been made before
    // the failure, and each of them must be gone by now.
    ASSERT_FALSE(DialogLog().empty());
    for (const DialogLogEntry& entry : DialogLog())
        EXPECT_FALSE(IsWindow(entry.window));
}

TEST_F(DialogTest, ACentredDialogStandsInTheMiddleOfTheScreenOrOfItsParent)
{
    // A memory DC made from no other DC is compatible with the screen and reports its size.
    const HDC screen = CreateCompatibleDC(nullptr);
    const SIZE screenSize{GetDeviceCaps(screen, HORZRES), GetDeviceCaps(screen, VERTRES)};
    DeleteDC(screen);
    const HWND own = MakeScriptedDialog(61003, answerFalse);
    ASSERT_NE(own, nullptr);
    RECT frame;
    GetWindowRect(own, &frame);
    EXPECT_EQ(frame.left, (screenSize.cx - (frame.right - frame.left)) / 2);
    EXPECT_EQ(frame.top, (screenSize.cy - (frame.bottom - frame.top)) / 2);
    DestroyWindow(own);

    const HWND plain = MakeScriptedDialog(20926, answerFalse);
    GetWindowRect(plain, &frame);
    EXPECT_EQ((POINT{frame.left, frame.top}), (POINT{0, 0})) << "not centred without DS_CENTER";
    DestroyWindow(plain);

    // A page larger than its parent starts at the parent's corner rather than above and left of it.
    for (const SIZE parentSize : {SIZE{400, 300}, SIZE{50, 20}}) {
        SCOPED_TRACE(parentSize.cx);
        const HWND parent = CreateWindowEx(0, kDialogProbeClass, L"", WS_POPUP | WS_VISIBLE, 30, 40, parentSize.cx,
            parentSize.cy, nullptr, nullptr, nullptr, nullptr);
        const HWND page = MakeScriptedDialog(61004, answerFalse, parent);
        ASSERT_NE(page, nullptr);
        const RECT place = PlaceInDialog(parent, page);
        const SIZE size{place.right - place.left, place.bottom - place.top};
        // For a page 100 wide, a parent of 400 gives (400 - 100) / 2 = 150. A parent of 50 would
        // give -25, which is raised to 0.
        EXPECT_EQ((POINT{place.left, place.top}),
            (POINT{std::max<LONG>(0, (parentSize.cx - size.cx) / 2), std::max<LONG>(0, (parentSize.cy - size.cy) / 2)}));
        // Destroying the parent takes the page with it, so the page needs no call of its own.
        DestroyWindow(parent);
    }
}

TEST_F(DialogTest, ControlsShowThePhrasesOfTheirIdsElseTheirTemplatesTexts)
{
    // The source is one setting for all dialogs and is looked at while a dialog is being made. It
    // is removed before the last dialog here, which must then show its template's text, and so
    // that later tests don't get these phrases.
    SetDialogPhraseSource(&DialogTestPhrase);
    std::wstring textAtInit;
    DialogScript readAtInit = [&textAtInit](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
        // Reads the text inside WM_INITDIALOG, since a look after creation couldn't tell whether
        // the phrase came before or after it.
        if (message == WM_INITDIALOG)
            textAtInit = DialogItemTextOf(dialog, 5001);
        return FALSE;
    };
    const HWND options = MakeScriptedDialog(20926, readAtInit);
    const HWND keys = MakeScriptedDialog(61002, answerFalse);
    const HWND page = MakeScriptedDialog(21618, answerFalse);
    SetDialogPhraseSource(nullptr);
    const HWND keysWithout = MakeScriptedDialog(61002, answerFalse);
    const struct {
        HWND dialog;
        int id;
        const wchar_t* text;
    } cases[] = {
        {options, 5001, L"Na&me:"},
        {keys, 10, L"&Title"},  // the phrase rather than the template's text
        {keys, 13, L"Ca&&t &Kind"},  // no phrase
        {page, 1002, L"&Details"},
        {keysWithout, 10, L"&Name"},  // no phrases installed
    };
    for (const auto& each : cases)
        EXPECT_EQ(DialogItemTextOf(each.dialog, each.id), each.text) << each.id;
    EXPECT_EQ(textAtInit, L"Na&me:") << "the texts are there when the dialog initialises";
    for (const HWND dialog : {options, keys, page, keysWithout})
        DestroyWindow(dialog);
}

TEST_F(DialogTest, TheDialogClassCanBeCopiedUnderAnotherName)
{
    WNDCLASSEX description;
    // Starts from the registered class's own description, so the copy keeps the procedure and
    // everything else that isn't changed below.
    ASSERT_TRUE(GetClassInfoEx(nullptr, kDialogClassName, &description));
    EXPECT_EQ(description.lpfnWndProc, &DefDlgProcW);
    description.style |= CS_DROPSHADOW;
    const std::wstring copy = TextOfThisRun(L"VantorCopiedDialog");
    description.lpszClassName = copy.c_str();
    ASSERT_NE(RegisterClassEx(&description), 0);
    const HWND window = CreateWindowEx(0, copy.c_str(), L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr,
        nullptr);
    wchar_t name[32];
    // The returned length leaves out the terminator.
    EXPECT_EQ(GetClassNameW(window, name, 32), static_cast<int>(copy.size()));
    EXPECT_EQ(std::wstring(name), copy);
    // 7 characters of room hold 6 and the terminator, so the name is cut to "Vantor" and the
    // result is 6.
    EXPECT_EQ(GetClassNameW(window, name, 7), 6) << "cut to the buffer";
    EXPECT_EQ(std::wstring(name), L"Vantor");
    DestroyWindow(window);
}

TEST_F(DialogTest, TheKeyboardMovesOverTabStopsAndWithinGroups)
{
    const HWND dialog = MakeScriptedDialog(61002, answerFalse);
    ASSERT_NE(dialog, nullptr);
    SetActiveWindow(dialog);
    // Makes control 13 answer as a static text. Its mnemonic then doesn't stop at it but goes on
    // to the next control, which the characters at the end rely on.
    SetProbeDialogCode(GetDlgItem(dialog, 13), DLGC_STATIC);
    SetFocus(GetDlgItem(dialog, 10));
    // Each step starts from the focus that the step before left, so the order of the entries
    // matters.
    const struct {
        std::vector<KeyStroke> strokes;
        int focus;
    } steps[] = {
        {{{VK_TAB, true}, {VK_TAB, false}}, 20},  // past a disabled, a hidden and a plain control
        {{{VK_TAB, true}, {VK_TAB, false}}, 30},
        {{{VK_TAB, true}, {VK_TAB, false}}, 1},
        {{{VK_TAB, true}, {VK_TAB, false}}, 2},
        {{{VK_TAB, true}, {VK_TAB, false}}, 10},  // round again
        {{{VK_SHIFT, true}, {VK_TAB, true}, {VK_TAB, false}, {VK_SHIFT, false}}, 2},
        {{{VK_SHIFT, true}, {VK_TAB, true}, {VK_TAB, false}, {VK_SHIFT, false}}, 1},
    };
    for (const auto& step : steps) {
        for (const KeyStroke& stroke : step.strokes)
            Key(dialog, stroke);
        PumpDialog(dialog);
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), step.focus);
    }
    SetFocus(GetDlgItem(dialog, 20));
    const struct {
        WPARAM key;
        // Right acts as Down and Left as Up. The group of 20, 21 and 22 is a ring: Down from 22
        // comes to 20, and Up from 20 goes to 22.
        int focus;
    } arrows[] = {{VK_DOWN, 21}, {VK_RIGHT, 22}, {VK_DOWN, 20}, {VK_UP, 22}, {VK_LEFT, 21}};
    for (const auto& arrow : arrows) {
        Key(dialog, {arrow.key, true});
        Key(dialog, {arrow.key, false});
        PumpDialog(dialog);
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), arrow.focus) << "key " << arrow.key;
    }
    // 'n' finds "&Name" whatever its case. 'K' belongs to control 13, a static text, and so moves
    // to 20. The 't' in "Ca&&t" follows a doubled ampersand, which is a literal one and no
    // mnemonic, so the focus stays at 20.
    const struct {
        wchar_t character;
        int focus;
    } mnemonics[] = {{L'n', 10}, {L'K', 20}, {L't', 20}};
    for (const auto& mnemonic : mnemonics) {
        Type(dialog, std::wstring(1, mnemonic.character));
        PumpDialog(dialog);
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), mnemonic.focus) << "character " << static_cast<char>(mnemonic.character);
    }
    DestroyWindow(dialog);
}

TEST_F(DialogTest, AnEditThatTheDialogMovesTheFocusToHasItsWholeTextSelected)
{
    using Selections = std::vector<std::pair<int, LPARAM>>;
    // The controls' ids that EM_SETSEL reached since the last look, with the selection's end.
    const auto selections = [] {
        // Empties the log after reading it, so each call reports only what came since the last
        // one; a call left out would change the result of the next.
        Selections found;
        for (const DialogLogEntry& entry : DialogLog()) {
            if (entry.message == EM_SETSEL) {
                EXPECT_EQ(entry.wParam, 0u);
                found.emplace_back(GetDlgCtrlID(entry.window), entry.lParam);
            }
        }
        DialogLog().clear();
        return found;
    };
    // The wParam of WM_INITDIALOG is the control that is to get the focus. The probe is made to
    // answer like an edit at this point, after it exists and before the focus moves, and TRUE lets
    // the dialog manager set the focus.
    DialogScript editFirst = [](HWND, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
        if (message != WM_INITDIALOG)
            return FALSE;
        SetProbeDialogCode(reinterpret_cast<HWND>(wParam), DLGC_HASSETSEL);
        return TRUE;
    };
    const HWND dialog = MakeScriptedDialog(61002, editFirst);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(selections(), (Selections{{10, -1}})) << "the first tab stop";
    SetActiveWindow(dialog);
    SetProbeDialogCode(GetDlgItem(dialog, 20), DLGC_HASSETSEL | DLGC_WANTCHARS);
    // Activating the dialog can log messages of its own, which must not count as part of the first
    // Tab.
    DialogLog().clear();
    const auto tab = [dialog] {
        Key(dialog, {VK_TAB, true});
        Key(dialog, {VK_TAB, false});
        PumpDialog(dialog);
    };
    tab();
    EXPECT_EQ(selections(), (Selections{{20, -1}}));
    tab();
    EXPECT_EQ(selections(), Selections{}) << "control 30 is no edit";
    // With a lParam of TRUE, wParam is the handle of the control to go to and not a direction.
    SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, 20)), TRUE);
    EXPECT_EQ(selections(), (Selections{{20, -1}}));
    const HWND other = CreateWindowEx(0, kDialogProbeClass, L"", WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr,
        nullptr, nullptr);
    // Here the focus comes back to the control by activation and not by a move within the dialog,
    // so its text must not be selected again.
    SetActiveWindow(other);
    SetActiveWindow(dialog);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 20);
    EXPECT_EQ(selections(), Selections{}) << "coming back keeps the user's selection";
    DestroyWindow(other);
    DestroyWindow(dialog);
}

TEST_F(DialogTest, TheSystemClassesOfATemplateMakeTheControlsThatTheKeysWorkOn)
{
    const HWND dialog = MakeScriptedDialog(61007, answerFalse);
    ASSERT_NE(dialog, nullptr);
    const struct {
        int id;
        const wchar_t* className;
    } made[] = {{7101, L"Static"}, {7102, L"Button"}, {7103, L"msctls_progress32"}, {7104, L"msctls_updown32"}, {1, L"Button"}};
    for (const auto& each : made) {
        wchar_t className[32] = {};
        GetClassNameW(GetDlgItem(dialog, each.id), className, 32);
        EXPECT_STREQ(className, each.className) << each.id;
    }
    SetActiveWindow(dialog);
    // The character goes with the key press, so that a key which the dialog doesn't use up can
    // still turn into WM_CHAR.
    const auto press = [dialog](WPARAM key, wchar_t character = 0) {
        Key(dialog, {key, true, false, character});
        Key(dialog, {key, false});
        PumpDialog(dialog);
    };
    // The label's mnemonic goes on to the check box after it; Space clicks it; Enter the default button.
    press('L', L'l');
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 7102);
    press(VK_SPACE, L' ');
    EXPECT_EQ(SendDlgItemMessageW(dialog, 7102, BM_GETCHECK, 0, 0), BST_CHECKED);
    press(VK_RETURN);
    // Just two commands: the click by Space and the default button by Enter. The label's mnemonic
    // only moved the focus and so sends none.
    EXPECT_EQ(CommandsOf(dialog), (std::vector<WPARAM>{MAKEWPARAM(7102, BN_CLICKED), IDOK}));
    DestroyWindow(dialog);
}

TEST_F(DialogTest, EnterPressesTheDefaultButtonAndEscCancels)
{
    const HWND dialog = MakeScriptedDialog(61002, answerFalse);
    ASSERT_NE(dialog, nullptr);
    SetActiveWindow(dialog);
    SetFocus(GetDlgItem(dialog, 20));
    const auto press = [dialog](WPARAM key) {
        Key(dialog, {key, true});
        Key(dialog, {key, false});
        PumpDialog(dialog);
    };
    // 0 means that no default has been set. Enter still sends IDOK in that case, the first entry
    // of the list below.
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), 0);
    press(VK_RETURN);
    SendMessage(dialog, DM_SETDEFID, 30, 0);
    // The answer packs the id into the low word and DC_HASDEFID into the high word, so an id that
    // was set can be told from none.
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELONG(30, DC_HASDEFID));
    press(VK_RETURN);
    press(VK_ESCAPE);
    SendMessage(dialog, WM_CLOSE, 0, 0);
    // In order: Enter without a default, Enter with the default 30, Esc, and WM_CLOSE, which ends
    // in the same command as Esc.
    EXPECT_EQ(CommandsOf(dialog), (std::vector<WPARAM>{IDOK, 30, IDCANCEL, IDCANCEL}));

    // A control that wants every key keeps Tab, Enter and Esc.
    DialogLog().clear();
    const HWND greedy = GetDlgItem(dialog, 10);
    SetProbeDialogCode(greedy, DLGC_WANTCHARS | DLGC_WANTALLKEYS | DLGC_WANTARROWS);
    SetFocus(greedy);
    for (const WPARAM key : {WPARAM(VK_TAB), WPARAM(VK_RETURN), WPARAM(VK_ESCAPE), WPARAM(VK_DOWN)})
        press(key);
    EXPECT_TRUE(CommandsOf(dialog).empty());
    EXPECT_EQ(GetFocus(), greedy);
    // No command and an unmoved focus could also mean that the keys were lost, so the log must
    // show that all four reached the control in order.
    std::vector<WPARAM> keysAtControl;
    for (const DialogLogEntry& entry : DialogLog()) {
        if (entry.window == greedy && entry.message == WM_KEYDOWN)
            keysAtControl.push_back(entry.wParam);
    }
    EXPECT_EQ(keysAtControl, (std::vector<WPARAM>{VK_TAB, VK_RETURN, VK_ESCAPE, VK_DOWN}));
    DestroyWindow(dialog);
}

TEST_F(DialogTest, WithoutASetDefaultEnterPressesTheDefaultPushButtonOfTheDialog)
{
    const HWND dialog = MakeScriptedDialog(61002, answerFalse);
    ASSERT_NE(dialog, nullptr);
    // The same template without this button answers Enter with IDOK. The button's default style
    // alone must now change that to 7200, until DM_SETDEFID names another id, which then wins.
    const HWND button = CreateWindowEx(0, kButtonClassName, L"Apply", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 0, 0,
        50, 14, dialog, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(7200)), nullptr, nullptr);
    ASSERT_NE(button, nullptr);
    SetActiveWindow(dialog);
    SetFocus(GetDlgItem(dialog, 20));
    const auto enter = [dialog] {
        Key(dialog, {VK_RETURN, true});
        Key(dialog, {VK_RETURN, false});
        PumpDialog(dialog);
    };
    enter();
    SendMessage(dialog, DM_SETDEFID, 30, 0);
    enter();
    EXPECT_EQ(CommandsOf(dialog), (std::vector<WPARAM>{7200, 30}));
    DestroyWindow(dialog);
}

TEST_F(DialogTest, TheFocusComesBackAfterTheDialogWasInactive)
{
    const HWND dialog = MakeScriptedDialog(61002, answerFalse);
    const HWND other = CreateWindowEx(0, kDialogProbeClass, L"", WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr,
        nullptr, nullptr);
    SetActiveWindow(dialog);
    // Control 30 isn't the first tab stop, so a dialog that merely started afresh at its first
    // control would fail here.
    SetFocus(GetDlgItem(dialog, 30));
    SetActiveWindow(other);
    SetFocus(other);
    SetActiveWindow(dialog);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 30);
    DestroyWindow(other);
    DestroyWindow(dialog);
}

// An in-place editor that a focus loss ended is hidden while the dialog is inactive: the focus
// comes back to the control it edited for, or to the first tab stop when it stood in the dialog itself.
TEST_F(DialogTest, TheFocusSavedOnAHiddenEditorComesBackToAWindowThatCanTakeIt)
{
    for (const bool insideControl : {true, false}) {
        SCOPED_TRACE(insideControl ? "editor inside control 30" : "editor in the dialog");
        const HWND dialog = MakeScriptedDialog(61002, answerFalse);
        const HWND edited = GetDlgItem(dialog, 30);
        const HWND editor = CreateWindowEx(0, kDialogProbeClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
            insideControl ? edited : dialog, nullptr, nullptr, nullptr);
        const HWND other = CreateWindowEx(0, kDialogProbeClass, L"", WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr,
            nullptr, nullptr);
        SetActiveWindow(dialog);
        SetFocus(editor);
        SetActiveWindow(other);
        SetFocus(other);
        // Hidden only after the dialog has become inactive, so the saved focus still points to the
        // editor and the dialog meets the problem on its return.
        ShowWindow(editor, SW_HIDE);
        SetActiveWindow(dialog);
        // With no control to start from, GetNextDlgTabItem gives the dialog's first tab stop.
        EXPECT_EQ(GetFocus(), insideControl ? edited : GetNextDlgTabItem(dialog, nullptr, FALSE));
        DestroyWindow(other);
        DestroyWindow(dialog);
    }
}

TEST_F(DialogTest, DialogItemsAreReachedByTheirIds)
{
    const HWND dialog = MakeScriptedDialog(61002, answerFalse);
    EXPECT_TRUE(SetDlgItemTextW(dialog, 21, L"Second"));
    wchar_t text[16];
    // The count leaves out the terminator.
    EXPECT_EQ(GetDlgItemTextW(dialog, 21, text, 16), 6u);
    EXPECT_EQ(std::wstring(text), L"Second");
    EXPECT_EQ(GetDlgItemTextW(dialog, 999, text, 16), 0u);
    // The buffer still held "Second" from the call before, so a failed read must empty it and not
    // leave the old text.
    EXPECT_EQ(text[0], L'\0');
    EXPECT_FALSE(SetDlgItemTextW(dialog, 999, L"x"));
    EXPECT_EQ(SendDlgItemMessageW(dialog, 21, WM_GETTEXTLENGTH, 0, 0), 6);
    DestroyWindow(dialog);
}

TEST_F(DialogTest, AModalDialogDisablesItsOwnerUntilJustBeforeItGoes)
{
    const HWND owner = CreateWindowEx(0, kDialogProbeClass, L"", WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr,
        nullptr, nullptr);
    const HWND control = CreateWindowEx(0, kDialogProbeClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, owner,
        nullptr, nullptr, nullptr);
    // A control given as the owner stands for its top-level window.
    for (const HWND given : {owner, control}) {
        // Both start with the wrong answer, so a script that never gets that far fails the checks.
        BOOL enabledInLoop = TRUE;
        BOOL enabledAtDestroy = FALSE;
        DialogScript script = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
            // Posted and not handled on the spot, so that the owner is looked at from inside the
            // modal loop. The Esc queued there then comes back as IDCANCEL and ends the dialog.
            if (message == WM_INITDIALOG)
                PostMessage(dialog, kDialogTestCall, 0, 0);
            if (message == kDialogTestCall) {
                enabledInLoop = IsWindowEnabled(owner);
                Key(dialog, {VK_ESCAPE, true});
                Key(dialog, {VK_ESCAPE, false});
            }
            if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL)
                EndDialog(dialog, IDCANCEL);
            // By WM_DESTROY the owner must be enabled again. A disabled owner couldn't be
            // activated when the dialog goes, and the activation would pass to some other window.
            if (message == WM_DESTROY)
                enabledAtDestroy = IsWindowEnabled(owner);
            return FALSE;
        };
        EXPECT_EQ(RunScriptedDialog(61002, script, given), IDCANCEL);
        EXPECT_FALSE(enabledInLoop) << (given == owner ? "owner" : "control");
        EXPECT_TRUE(enabledAtDestroy);
        EXPECT_TRUE(IsWindowEnabled(owner));
        // Only the top-level window is disabled, so the child's own state must be as before.
        EXPECT_TRUE(IsWindowEnabled(control));
    }
    DestroyWindow(owner);
}

TEST_F(DialogTest, TheModalLoopServesAnotherThreadsSendMessage)
{
    std::thread worker;
    DialogScript script = [&](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
        // SendMessage from another thread waits until the dialog's thread takes the message, which
        // happens only if the modal loop serves sent messages; otherwise this test would hang.
        if (message == WM_INITDIALOG)
            worker = std::thread([dialog] { SendMessage(dialog, kDialogTestCall, 0, 0); });
        if (message == kDialogTestCall)
            EndDialog(dialog, 7);
        return FALSE;
    };
    EXPECT_EQ(RunScriptedDialog(20926, script, nullptr), 7);
    // Joined after the dialog has ended, when the worker's call has been answered. Waiting for it
    // inside the script would block the very thread it waits for.
    worker.join();
}

TEST_F(DialogTest, AQuitEndsTheModalLoopAndReachesTheLoopOutside)
{
    DialogScript script = [](HWND, UINT message, WPARAM, LPARAM) -> INT_PTR {
        // The quit comes while the dialog is being made, so it is the modal loop that takes it.
        if (message == WM_INITDIALOG)
            PostQuitMessage(3);
        return FALSE;
    };
    RunScriptedDialog(20926, script, nullptr);
    MSG message;
    // The modal loop must pass the quit on with its exit code, 3 here, or the program's main loop
    // would never learn of it.
    ASSERT_TRUE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 3u);
}

TEST_F(DialogTest, NestedModalDialogsEndInOrder)
{
    std::vector<INT_PTR> ended;
    DialogScript inner = [&](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
        if (message == WM_INITDIALOG)
            PostMessage(dialog, kDialogTestCall, 0, 0);
        if (message == kDialogTestCall)
            EndDialog(dialog, 5);
        return FALSE;
    };
    DialogScript outer = [&](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
        if (message == WM_INITDIALOG)
            PostMessage(dialog, kDialogTestCall, 0, 0);
        if (message == kDialogTestCall) {
            // The inner dialog runs a loop of its own inside the outer one's message, so its
            // result 5 is stored before the outer dialog can end with 9.
            ended.push_back(RunScriptedDialog(20943, inner, dialog));
            // The outer dialog was disabled as the owner of the inner one and must be usable again
            // as soon as that call returns.
            EXPECT_TRUE(IsWindowEnabled(dialog)) << "the inner dialog gave its owner back";
            EndDialog(dialog, 9);
        }
        return FALSE;
    };
    ended.push_back(RunScriptedDialog(20926, outer, nullptr));
    EXPECT_EQ(ended, (std::vector<INT_PTR>{5, 9}));
}
