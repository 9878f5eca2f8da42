// The Configuration drop-down of the main frame: the settings tree opened at the caption's
// Configuration button, the choices stored in the profile at once for the next start, the balloon
// that offers to restart, and the first run's balloon pointing at the button.

#include "app/VantorMainFrame.h"

#include "app/VantorApp.h"
#include "controls/TipBalloons.h"
#include "controls/tree/CtrlTree.h"
#include "model/dates/WeekdayChoices.h"
#include "platform/mfc/values/Rect.h"
#include "platform/mfc/WinApp.h"
#include "vocabulary/LanguageNames.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <optional>

namespace {

constexpr LPCTSTR kConfigurationSection = L"Options";
// The colour themes and the image styles that a checked row may stand for.
constexpr DWORD kLastThemeValue = 8;
constexpr DWORD kLastImageStyle = 1;
constexpr int kThemeWithoutChoice = 1;
constexpr int kImageStyleWithoutChoice = 0;
constexpr DWORD kFirstClockRow = 1010;
constexpr DWORD kDayMonthYearRow = 1014;
constexpr DWORD kFirstDayNumberingRow = 1023;
constexpr DWORD kTooltipsOnRow = 1028;
constexpr int kFontSizeFactor = 10;

constexpr UINT kRestartTipPhrase = 5827;
constexpr UINT kRestartNowPhrase = 6083;
constexpr int kRestartTipTime = 4500;
constexpr int kRestartTipPlacement = 1;
constexpr int kRestartButtonImageSize = 2;
constexpr UINT kConfigurationTipPhrase = 6054;
constexpr UINT kHereIconPhrase = 5732;
constexpr int kConfigurationTipTime = 6000;
constexpr int kConfigurationTipPlacementRightToLeft = 2;
constexpr int kConfigurationTipPlacement = 3;

// The data word of the first child of the group, in the order of the values, whose row is checked.
std::optional<DWORD> FirstCheckedSettingValue(CCtrlTree& tree, DWORD group, DWORD lastValue)
{
    const HTREEITEM parent = tree.FindItemByData(group, TVI_ROOT, false);
    if (parent == nullptr)
        return std::nullopt;
    for (DWORD value = 0; value <= lastValue; ++value)
        if (const HTREEITEM row = tree.FindItemByData(value, parent, false); row != nullptr && tree.GetCheck(row))
            return value;
    return std::nullopt;
}

// The data word of the group's first checked child; none without the group or a checked child.
std::optional<DWORD> CheckedSettingChild(CCtrlTree& tree, DWORD group)
{
    const HTREEITEM parent = tree.FindItemByData(group, TVI_ROOT, false);
    const HTREEITEM checked = parent != nullptr ? tree.GetFirstCheckedChild(parent) : nullptr;
    if (checked == nullptr)
        return std::nullopt;
    return tree.GetItemData(checked);
}

// The points of the font-size row, when they are a whole number the size's editor takes.
std::optional<int> SettingFontPoints(const CString& text)
{
    CString digits = text;
    digits.Trim();
    // Two digits hold every size the editor takes.
    if (digits.IsEmpty() || digits.GetLength() > 2)
        return std::nullopt;
    int points = 0;
    for (int index = 0; index < digits.GetLength(); ++index) {
        if (digits[index] < L'0' || digits[index] > L'9')
            return std::nullopt;
        points = points * 10 + (digits[index] - L'0');
    }
    if (points < CVantorSettingsTree::kSmallestFontSize || points > CVantorSettingsTree::kLargestFontSize)
        return std::nullopt;
    return points;
}

// The position from 1 of the day's name in the program's list of day names; none when it is not there.
std::optional<int> SettingWeekdayPosition(const CString& name)
{
    int passed = 0;
    if (g_WeekdayChoices.FindItemByText(name, 0, nullptr, false, true, -1, -1, false, &passed) == nullptr)
        return std::nullopt;
    return passed + 1;
}

}  // namespace

RECT CVantorMainFrame::GetConfigurationButtonRect()
{
    CRect window;
    GetWindowRect(&window);
    CRect button = GetSkinButtonRect(this, m_skin, SKIN_CONFIGURATION);
    button.OffsetRect(window.left, window.top);
    return button;
}

void CVantorMainFrame::OnConfiguration()
{
    const RECT button = GetConfigurationButtonRect();
    m_settings.GetDrop().ShowDropDown(true, button.left, button.top, button.right, button.bottom, false);
}

void CVantorMainFrame::OnConfigurationCloseUp()
{
    // The caption button was drawn pressed while the popup was open.
    SendMessage(WM_NCPAINT, 1);
}

void CVantorMainFrame::OnConfigurationChanged()
{
    CCtrlTree* const tree = m_settings.GetTree();
    CWinApp* const app = AfxGetApp();
    if (tree == nullptr || app == nullptr)
        return;
    const auto store = [app](LPCTSTR key, int value) { app->WriteProfileInt(kConfigurationSection, key, value); };
    store(L"Style", static_cast<int>(
                        FirstCheckedSettingValue(*tree, CVantorSettingsTree::kColorGroup, kLastThemeValue)
                            .value_or(kThemeWithoutChoice)));
    store(L"ImageStyle", static_cast<int>(
                             FirstCheckedSettingValue(*tree, CVantorSettingsTree::kStyleGroup, kLastImageStyle)
                                 .value_or(kImageStyleWithoutChoice)));
    // The next start would take a size of 0 or beyond the editor's limits as the UI font's.
    if (const HTREEITEM size = tree->FindItemByData(CVantorSettingsTree::kFontSize, TVI_ROOT, true))
        if (const std::optional<int> points = SettingFontPoints(tree->GetItemText(size, 0)))
            store(L"FontSize", *points * kFontSizeFactor);
    if (const HTREEITEM language = tree->FindItemByData(CVantorSettingsTree::kLanguage, TVI_ROOT, true))
        app->WriteProfileString(
            kConfigurationSection, L"Language", GetLanguageBaseName(tree->GetItemText(language, 0)));
    if (const auto clock = CheckedSettingChild(*tree, CVantorSettingsTree::kTimeFormatGroup))
        store(L"12HourFormat", static_cast<int>(*clock - kFirstClockRow));
    if (const auto order = CheckedSettingChild(*tree, CVantorSettingsTree::kDateFormatGroup))
        store(L"DateFormat", *order == kDayMonthYearRow ? 0 : 1);
    if (const auto numbering = CheckedSettingChild(*tree, CVantorSettingsTree::kWeekNumberingGroup))
        store(L"WeekNumbering", *numbering == kFirstDayNumberingRow ? 0 : 1);
    if (const HTREEITEM ordinal = tree->FindItemByData(CVantorSettingsTree::kOrdinalDay, TVI_ROOT, true))
        store(L"MonthDayTh", tree->GetCheck(ordinal) ? 1 : 0);
    if (const HTREEITEM tooltips = tree->FindItemByData(kTooltipsOnRow, TVI_ROOT, true))
        store(L"Tooltips", tree->GetCheck(tooltips) ? 1 : 0);
    if (const HTREEITEM day = tree->FindItemByData(CVantorSettingsTree::kFirstDay, TVI_ROOT, true)) {
        const CString name = tree->GetItemText(day, 0);
        if (!name.IsEmpty())
            if (const std::optional<int> position = SettingWeekdayPosition(name))
                store(L"FirstDayOfWeek", *position);
    }
    // The click that chose closes the popup: the user is offered the restart only for a change made
    // while it stayed open.
    if (!m_settings.GetDrop().IsCloseAccepted())
        ShowRestartTip();
}

void CVantorMainFrame::ShowRestartTip()
{
    const RECT button = GetConfigurationButtonRect();
    ShowTipWithButton(GetPhrase(kRestartTipPhrase), &button, kRestartTipTime, kRestartTipPlacement, m_hWnd, 0,
        GetPhrase(kRestartNowPhrase), GetPhraseImage(kRestartNowPhrase, kRestartButtonImageSize), kRestartNowPhrase);
}

void CVantorMainFrame::ShowConfigurationTip()
{
    if (!g_bStyleMigrated)
        return;
    const RECT button = GetConfigurationButtonRect();
    ShowTip(GetPhrase(kConfigurationTipPhrase), &button, kConfigurationTipTime,
        g_bRightToLeft ? kConfigurationTipPlacementRightToLeft : kConfigurationTipPlacement, kHereIconPhrase, m_hWnd);
}
