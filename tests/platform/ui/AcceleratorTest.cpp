/*
 * Tests how key strokes become WM_COMMAND through an accelerator table, and which table
 * descriptions are refused. The fixture loads a table from the registered resources and makes an
 * active, focused probe window whose messages go into a shared log. Each case queues strokes, runs
 * a small message loop over them and compares the commands and keys logged. The refusals need no
 * message loop, as they work on the parsed XML elements alone.
 */
#include "platform/ui/input/Accelerators.h"
#include "platform/ui/input/Activation.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/platform/ui/DialogFixtures.h"
#include "tests/support/ui/InputScript.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class AcceleratorTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Has to come first, since the table with id 128 is looked up among these resources.
        RegisterResourceFixtures();
        table = LoadAcceleratorsW(nullptr, MAKEINTRESOURCE(128));
        ASSERT_NE(table, nullptr);
        window = CreateWindowEx(0, kDialogProbeClass, L"", WS_VISIBLE, 15000, 15000, 50, 50, nullptr, nullptr,
            nullptr, nullptr);
        SetActiveWindow(window);
        SetFocus(window);
        // Creating, activating and focusing the window cause messages of their own; they are let
        // through and then cleared before the test starts.
        PumpUntilIdle();
        DialogLog().clear();
    }
    void TearDown() override
    {
        DestroyWindow(window);
        DestroyAcceleratorTable(table);
        PumpUntilIdle();
        // The log outlives the fixture, so what the destruction left in it must not reach the next
        // test.
        DialogLog().clear();
    }

    // The commands and the keys that reached the window, as a message loop with the table sees them.
    std::wstring Run(std::initializer_list<KeyStroke> strokes)
    {
        DialogLog().clear();
        for (const KeyStroke& stroke : strokes)
            Key(window, stroke);
        MSG message;
        // Peeking ends the loop once the queue is empty, where GetMessage would wait for more.
        while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
            // A stroke the table takes is not dispatched, so the window sees the command in place
            // of the key.
            if (!TranslateAcceleratorW(window, table, &message)) {
                TranslateMessage(&message);
                DispatchMessage(&message);
            }
        }
        std::wstring seen;
        for (const DialogLogEntry& entry : DialogLog()) {
            if (entry.message == WM_COMMAND)
                seen += L"cmd " + std::to_wstring(LOWORD(entry.wParam)) + L"/" + std::to_wstring(HIWORD(entry.wParam)) + L";";
            else if (entry.message == WM_KEYDOWN || entry.message == WM_SYSKEYDOWN)
                seen += L"key " + std::to_wstring(entry.wParam) + L";";
        }
        return seen;
    }

    HACCEL table = nullptr;
    HWND window = nullptr;
};

}  // namespace

TEST_F(AcceleratorTest, TheTablesKeysBecomeCommandsWithCodeOne)
{
    // Modifiers are no commands and show up as keys: Ctrl+C gives key 17 and then the command,
    // whose high word 1 says that it came from an accelerator. The modifiers held must be exactly
    // those of the entry, so Ctrl+Z without Shift stays a plain key. Each case releases all it
    // pressed, or the next would start with a modifier down.
    const struct {
        const char* what;
        std::initializer_list<KeyStroke> strokes;
        std::wstring seen;
    } cases[] = {
        {"Ctrl+C", {{VK_CONTROL, true}, {'C', true}, {'C', false}, {VK_CONTROL, false}}, L"key 17;cmd 57634/1;"},
        {"keypad *", {{VK_MULTIPLY, true}, {VK_MULTIPLY, false}}, L"cmd 3950/1;"},
        {"Shift+Delete", {{VK_SHIFT, true}, {VK_DELETE, true}, {VK_DELETE, false}, {VK_SHIFT, false}},
            L"key 16;cmd 57635/1;"},
        {"Alt+F", {{VK_MENU, true}, {'F', true}, {'F', false}, {VK_MENU, false}}, L"key 18;cmd 3961/1;"},
        {"F1", {{VK_F1, true}, {VK_F1, false}}, L"cmd 57670/1;"},
        {"Ctrl+Shift+Z",
            {{VK_CONTROL, true}, {VK_SHIFT, true}, {'Z', true}, {'Z', false}, {VK_SHIFT, false}, {VK_CONTROL, false}},
            L"key 17;key 16;cmd 57644/1;"},
        // The main keyboard's "*" is Shift with 8: not the keypad's.
        {"Shift+8", {{VK_SHIFT, true}, {'8', true}, {'8', false}, {VK_SHIFT, false}}, L"key 16;key 56;"},
        {"C alone", {{'C', true}, {'C', false}}, L"key 67;"},
        {"Ctrl+Z without Shift", {{VK_CONTROL, true}, {'Z', true}, {'Z', false}, {VK_CONTROL, false}},
            L"key 17;key 90;"},
        {"Ctrl+Delete", {{VK_CONTROL, true}, {VK_DELETE, true}, {VK_DELETE, false}, {VK_CONTROL, false}},
            L"key 17;key 46;"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(Run(each.strokes), each.seen) << each.what;
}

TEST_F(AcceleratorTest, MalformedTablesLoadAsNothing)
{
    // Each text is sound XML with one thing wrong: a modifier's name, a small letter, a key past
    // F24, a leading zero, a dangling "+", a modifier given twice, no command, an unknown key
    // name, and no table id.
    const char* const texts[] = {
        "<accelerators id=\"1\"><accel key=\"C\" mods=\"control\" cmd=\"5\"/></accelerators>",
        "<accelerators id=\"1\"><accel key=\"c\" cmd=\"5\"/></accelerators>",
        "<accelerators id=\"1\"><accel key=\"F25\" cmd=\"5\"/></accelerators>",
        "<accelerators id=\"1\"><accel key=\"F01\" cmd=\"5\"/></accelerators>",
        "<accelerators id=\"1\"><accel key=\"C\" mods=\"ctrl+\" cmd=\"5\"/></accelerators>",
        "<accelerators id=\"1\"><accel key=\"C\" mods=\"ctrl+ctrl\" cmd=\"5\"/></accelerators>",
        "<accelerators id=\"1\"><accel key=\"C\"/></accelerators>",
        "<accelerators id=\"1\"><accel key=\"VK_NOPE\" cmd=\"5\"/></accelerators>",
        "<accelerators><accel key=\"C\" cmd=\"5\"/></accelerators>",
    };
    for (const char* text : texts) {
        const auto root = ElementsOfText(text);
        // Makes sure the text parses, so that the refusal below comes from reading the table and
        // not from the XML.
        ASSERT_TRUE(root) << text;
        EXPECT_FALSE(AcceleratorsOfElement(*root)) << text;
    }
    EXPECT_FALSE(DestroyAcceleratorTable(nullptr));
}
