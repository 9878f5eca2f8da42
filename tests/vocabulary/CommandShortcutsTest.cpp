/*
 * Checks what the program shows for a command: the labels of its shortcut, its tip phrase, and the
 * keys an accelerator table gives it. The fixture loads a language first, since labels such as the
 * mouse wheel's are phrases, and the results then also depend on the global right-to-left flag.
 * The accelerator tests take another path: they register XML text as a program resource, then ask
 * for keys by the table's id. Each test walks a list of cases and puts the command's number in the
 * failure message.
 */
#include "tests/support/StringPrinter.h"
#include "tests/vocabulary/VocabularyTest.h"
#include "vocabulary/CommandShortcuts.h"
#include "vocabulary/CommandTips.h"

#include "platform/win/Resources.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace {

// The constructor runs anew for each test, so a language is loaded before a test body sets the
// right-to-left flag or asks for a shortcut.
class CommandShortcutsTest : public VocabularyTest {
protected:
    CommandShortcutsTest() { LoadLanguage(kAlpha); }

    // CStringArray has no equality operator, so the labels are copied in order into a vector that
    // EXPECT_EQ can compare whole. A command without a shortcut gives an empty vector.
    static std::vector<CString> Shortcut(UINT command)
    {
        const CStringArray parts = GetCommandShortcut(command);
        std::vector<CString> texts;
        for (INT_PTR i = 0; i < parts.GetSize(); ++i)
            texts.push_back(parts[i]);
        return texts;
    }
};

TEST_F(CommandShortcutsTest, CommandsShowTheirKeysModifierFirst)
{
    // The flag is a global that outlives a test, so this one sets its own value and doesn't rely
    // on which test ran before.
    g_bRightToLeft = false;
    // Each label is an entry of its own, modifiers before the key, and an empty list means no
    // shortcut. The digit commands are checked at both ends of their run: 28061 shows Alt and 0,
    // 28070 shows Alt and 9, and 28071, one past the end, shows nothing.
    const struct {
        UINT command;
        std::vector<CString> keys;
    } cases[] = {
        {3924, {L"Del"}},
        {6311, {L"Ctrl", L"Del"}},
        {6547, {L"Ctrl", L"Shift", L"V"}},
        {3688, {L"Ctrl", L"\u2191"}},
        {3974, {L"\u2190 Backspace"}},
        {3890, {L"Insert"}},
        {5928, {L"Shift", L"Insert"}},
        {5507, {L"Alt", L"\\"}},
        {28061, {L"Alt", L"0"}},
        {28070, {L"Alt", L"9"}},
        {28060, {L"Alt", L"A"}},
        {33886, {L"Alt", L"S"}},
        {2889, {L"Alt", L"\u2190"}},
        {2890, {L"Alt", L"\u2192"}},
        {6165, {L"Mouse Wheel \u2191"}},
        {6166, {L"Mouse Wheel \u2193"}},
        {5427, {L"Double Click"}},
        {3867, {L"[date]"}},
        {3415, {L"[page number]"}},  // the field it names is another phrase
        {28071, {}},
        {0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Shortcut(c.command), c.keys) << c.command;
}

TEST_F(CommandShortcutsTest, RightToLeftSwapsTheArrowsOfBackAndForwardAndLeadsWithTheWheelsArrow)
{
    // Only the left and right arrows trade places: 2889 shows the left arrow in the test above and
    // the right one here. The up arrow of 3716 still points up, and the wheel's arrow moves in
    // front of its words without changing direction.
    g_bRightToLeft = true;
    EXPECT_EQ(Shortcut(2889), (std::vector<CString>{L"Alt", L"\u2192"}));
    EXPECT_EQ(Shortcut(2890), (std::vector<CString>{L"Alt", L"\u2190"}));
    EXPECT_EQ(Shortcut(6165), (std::vector<CString>{L"\u2191 Mouse Wheel"}));
    EXPECT_EQ(Shortcut(3716), (std::vector<CString>{L"Alt", L"\u2191"}));
}

TEST(CommandTipsTest, CommandsNameThePhraseOfTheirDescription)
{
    // A tip of 0 means that the command has no phrase. The context-help id matters for some
    // commands: 3674 gives 6199 under 280 but 5641 under 0 or 281. The ids 500, 550 and 600 share
    // one phrase, while 601 has none, which pins the upper end of that range.
    const struct {
        UINT command;
        UINT contextHelp;
        UINT tip;
    } cases[] = {
        {3674, 280, 6199}, {3674, 0, 5641}, {3674, 281, 5641},
        {500, 0, 6181},    {550, 0, 6181},  {600, 0, 6181},    {601, 0, 0},
        {3699, 0, 5723},   {3702, 0, 5723}, {3939, 0, 5723},   {28065, 0, 6177},
        {33766, 0, 6179},  {33886, 0, 6395}, {3908, 280, 6059}, {3919, 0, 0},
        {0, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetCommandTipPhrase(c.command, c.contextHelp), c.tip) << c.command << " in " << c.contextHelp;
}

// An accelerator table of the tests' own, under the id that a menu's context-help id names.
constexpr int kMenuTable = 61777;
// The id in the text, the constant above and the resource name in the test must stay the same
// number. Command 3922 is listed twice on purpose, first with Z and last with Y, so that a lookup
// which takes the last entry fails.
constexpr char kMenuTableText[] = "<accelerators id=\"61777\">"
                                  "<accel key=\"Z\" mods=\"ctrl\" cmd=\"3922\"/>"
                                  "<accel key=\"VK_DELETE\" mods=\"shift\" cmd=\"3924\"/>"
                                  "<accel key=\"F1\" cmd=\"5211\"/>"
                                  "<accel key=\"VK_MULTIPLY\" cmd=\"3950\"/>"
                                  "<accel key=\"VK_RETURN\" mods=\"alt+shift\" cmd=\"3990\"/>"
                                  "<accel key=\"VK_LEFT\" mods=\"alt\" cmd=\"3991\"/>"
                                  "<accel key=\"Y\" mods=\"ctrl\" cmd=\"3922\"/>"
                                  "</accelerators>";

TEST(CommandShortcutKeysTest, TheKeysOfTheCommandsFirstEntryInTheMenusTable)
{
    // The record is static and its text is a namespace constant, so both stay valid after the test
    // returns. A name of the form #61777 is how Windows writes an integer resource id as a string,
    // and #9 is its accelerator type. The size leaves out the literal's closing null.
    static const ProgramResource table{L"#9", L"#61777", reinterpret_cast<const BYTE*>(kMenuTableText),
        sizeof(kMenuTableText) - 1};
    RegisterProgramResources({&table, 1});
    // The labels follow a fixed order, not the table's: alt+shift on command 3990 comes out as
    // Shift, Alt, Enter. A command that the table lacks, or a context without a table such as 0 or
    // -1, gives no labels.
    const struct {
        int context;
        int command;
        std::vector<CString> keys;
    } cases[] = {
        {kMenuTable, 3922, {L"Ctrl", L"Z"}},
        {kMenuTable, 3924, {L"Shift", L"Del"}},
        {kMenuTable, 5211, {L"F1"}},
        {kMenuTable, 3950, {L"*"}},
        {kMenuTable, 3990, {L"Shift", L"Alt", L"Enter"}},
        {kMenuTable, 3991, {L"Alt", L"\u2190"}},
        {kMenuTable, 3925, {}},
        {kMenuTable, 0, {}},
        {kMenuTable + 1, 3922, {}},
        {0, 3922, {}},
        {-1, 3922, {}},
    };
    for (const auto& c : cases) {
        CStringArray keys;
        // The array starts out filled, so a lookup that finds nothing must still empty it for the
        // last five cases to pass.
        keys.Add(L"left over");
        std::vector<CString> texts;
        // The loop condition repeats the lookup before each index. For Ctrl and Z it runs three
        // times, at 0, 1 and 2, and each run must replace the labels of the one before; if it
        // appended, the size would keep growing ahead of the index.
        for (INT_PTR i = 0; i < GetCommandShortcutKeys(c.context, keys, c.command).GetSize(); ++i)
            texts.push_back(keys[i]);
        EXPECT_EQ(texts, c.keys) << c.command << " in " << c.context;
    }
}

// A table of the tests' own with a command per key that a table can name.
constexpr int kKeysTable = 61778;
// The commands are numbered from 1 in the order of the entries, and the test's label list follows
// the same order. A key added here needs the next number and a label at the matching place.
constexpr char kKeysTableText[] = "<accelerators id=\"61778\">"
                                  "<accel key=\"VK_BACK\" cmd=\"1\"/>"
                                  "<accel key=\"VK_TAB\" cmd=\"2\"/>"
                                  "<accel key=\"VK_RETURN\" cmd=\"3\"/>"
                                  "<accel key=\"VK_ESCAPE\" cmd=\"4\"/>"
                                  "<accel key=\"VK_SPACE\" cmd=\"5\"/>"
                                  "<accel key=\"VK_PRIOR\" cmd=\"6\"/>"
                                  "<accel key=\"VK_NEXT\" cmd=\"7\"/>"
                                  "<accel key=\"VK_END\" cmd=\"8\"/>"
                                  "<accel key=\"VK_HOME\" cmd=\"9\"/>"
                                  "<accel key=\"VK_LEFT\" cmd=\"10\"/>"
                                  "<accel key=\"VK_UP\" cmd=\"11\"/>"
                                  "<accel key=\"VK_RIGHT\" cmd=\"12\"/>"
                                  "<accel key=\"VK_DOWN\" cmd=\"13\"/>"
                                  "<accel key=\"VK_INSERT\" cmd=\"14\"/>"
                                  "<accel key=\"VK_DELETE\" cmd=\"15\"/>"
                                  "<accel key=\"VK_MULTIPLY\" cmd=\"16\"/>"
                                  "<accel key=\"VK_ADD\" cmd=\"17\"/>"
                                  "<accel key=\"VK_SUBTRACT\" cmd=\"18\"/>"
                                  "<accel key=\"VK_DECIMAL\" cmd=\"19\"/>"
                                  "<accel key=\"VK_DIVIDE\" cmd=\"20\"/>"
                                  "<accel key=\"VK_NUMPAD0\" cmd=\"21\"/>"
                                  "<accel key=\"VK_NUMPAD9\" cmd=\"22\"/>"
                                  "<accel key=\"F12\" cmd=\"23\"/>"
                                  "<accel key=\"F24\" cmd=\"24\"/>"
                                  "<accel key=\"A\" cmd=\"25\"/>"
                                  "<accel key=\"7\" cmd=\"26\"/>"
                                  "</accelerators>";

TEST(CommandShortcutKeysTest, EveryKeyATableCanNameShowsItsLabel)
{
    static const ProgramResource table{L"#9", L"#61778", reinterpret_cast<const BYTE*>(kKeysTableText),
        sizeof(kKeysTableText) - 1};
    RegisterProgramResources({&table, 1});
    const wchar_t* const labels[] = {L"\u2190 Backspace", L"Tab", L"Enter", L"Esc", L"Space", L"Page Up",
        L"Page Down", L"End", L"Home", L"\u2190", L"\u2191", L"\u2192", L"\u2193", L"Insert", L"Del", L"*", L"+",
        L"-", L".", L"/", L"0", L"9", L"F12", L"F24", L"A", L"7"};
    // Commands count from 1 and the array from 0, so command 17, VK_ADD, is compared with
    // labels[16], the plus sign.
    for (int command = 1; command <= static_cast<int>(std::size(labels)); ++command) {
        CStringArray keys;
        GetCommandShortcutKeys(kKeysTable, keys, command);
        // This must be a fatal check, because the next line reads the first element and an empty
        // array has none.
        ASSERT_EQ(keys.GetSize(), 1) << command;
        EXPECT_EQ(keys[0], CString(labels[command - 1])) << command;
    }
}

}  // namespace
