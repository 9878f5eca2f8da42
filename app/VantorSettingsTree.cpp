#include "app/VantorSettingsTree.h"

#include "controls/CtrlTip.h"
#include "controls/WindowPlacement.h"
#include "graphics/theme/ThemeColors.h"
#include "controls/tree/CtrlTreeDrop.h"
#include "controls/tree/CtrlTreeEditKinds.h"
#include "controls/tree/CtrlTreeNotify.h"
#include "foundation/calendar/WeekArithmetic.h"
#include "model/dates/DateSettings.h"
#include "model/dates/TimeOfDayText.h"
#include "model/dates/WeekdayChoices.h"
#include "platform/mfc/WinApp.h"
#include "vocabulary/LangChoiceLists.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>

namespace {

constexpr UINT kSettingsTitlePhrase = 2878;
constexpr UINT kLanguagePhrase = 5209;
constexpr UINT kStylePhrase = 3883;
constexpr UINT kFlatPhrase = 5481;
constexpr UINT kColorfulPhrase = 5480;
constexpr UINT kColorPhrase = 2043;
constexpr UINT kFontSizePhrase = 5484;
constexpr UINT kTimeFormatPhrase = 5495;
constexpr UINT kDateFormatPhrase = 5535;
constexpr UINT kDayPhrase = 3615;
constexpr UINT kMonthPhrase = 5337;
constexpr UINT kYearPhrase = 5338;
constexpr UINT kFirstDayPhrase = 5579;
constexpr UINT kWeekNumberingPhrase = 6320;
constexpr UINT kTooltipsPhrase = 5894;
constexpr UINT kOnPhrase = 5895;
constexpr UINT kOffPhrase = 5896;
// Phrase 205 + d names weekday d, 1 Sunday to 7 Saturday.
constexpr UINT kWeekdayNameBase = 205;
constexpr int kDaysPerWeek = 7;
// The popup leaves this much of the work area's height free.
constexpr int kWorkAreaMargin = 100;
// The weekday list's rows take one choice each.
constexpr DWORD kSingleChoiceStyle = CCtrlTree::kAltCheck;

// The swatches of the colour themes in the order shown: the theme and its colour.
struct ThemeSwatch {
    int theme;
    COLORREF color;
};
constexpr ThemeSwatch kThemeSwatches[] = {
    {6, 0x654822}, {1, 0xE79D4D}, {3, 0xE5AFEF}, {4, 0x7EB3EA}, {5, 0x70D272}, {7, 0xD4D4D4}, {2, 0x3F3F3F},
};

struct ClockRow {
    UINT phrase;
    DWORD data;
    int clock;
};
constexpr ClockRow kClockRows[] = {
    {5497, 1010, kClock24Hours}, {5496, 1011, kClock12Hours}, {5761, 1012, kClock12HoursAmAndPm}};

CString JoinedDate(UINT first, UINT second, UINT third)
{
    return GetPhrase(first) + L"/" + GetPhrase(second) + L"/" + GetPhrase(third);
}

CString DecimalText(long long value)
{
    CString text;
    text.Format(L"%lld", value);
    return text;
}

}  // namespace

bool CVantorSettingsTree::Create(CWnd& captionStrip, CWnd& frame)
{
    auto* const tree = new CCtrlTreeDrop(static_cast<int>(kId));
    tree->m_fieldImage = GetPhraseImage(kId, 2);
    if (!m_drop.CreateWithControl(0, 0, 0, 0, &captionStrip, tree))
        return false;
    m_drop.GetField().m_bCaptionMode = true;
    tree->SetOwner(&frame);
    ConfigureSettingsTree(*tree);
    return true;
}

void CVantorSettingsTree::ConfigureSettingsTree(CCtrlTree& tree)
{
    tree.m_nTreeLines = 0;
    tree.m_nRowLines = 0;
    tree.m_nColumnLines = 0;
    tree.m_bPromptsShown = false;
    tree.m_bSortable = false;
    tree.m_bCheckedAsSelected = false;
    tree.m_background = CDataColor(THEME_WINDOW_LIGHT, 0);
    tree.m_textColor = CDataColor(THEME_TEXT, 0);
    tree.m_editCellFill = CDataColor(THEME_WINDOW, 0);
    tree.m_editCellFrame = CDataColor(THEME_ACCENT, 0);
    tree.m_editCellText = CDataColor(THEME_TEXT, 0);
}

void CVantorSettingsTree::BuildRows()
{
    CCtrlTree* const tree = GetTree();
    if (tree == nullptr)
        return;
    tree->SetDataTree(&m_model, true, true, true);
    tree->InsertColumn(0, GetPhrase(kSettingsTitlePhrase), 0, -1, 100, static_cast<COLORREF>(-1));

    const HTREEITEM language = AddGroup(kLanguagePhrase, kLanguageGroup);
    CWinApp* const app = AfxGetApp();
    AddValue(language, app != nullptr ? app->GetProfileString(L"Options", L"Language", L"English") : L"English",
        kLanguage, kEditTreeChoice);

    const HTREEITEM style = AddGroup(kStylePhrase, kStyleGroup);
    AddRadio(style, GetPhrase(kFlatPhrase), 1, CurrentImageStyle == 1);
    AddRadio(style, GetPhrase(kColorfulPhrase), 0, CurrentImageStyle == 0);

    const HTREEITEM colors = AddGroup(kColorPhrase, kColorGroup);
    for (const ThemeSwatch& swatch : kThemeSwatches) {
        const auto data = static_cast<DWORD>(swatch.theme);
        AddRadio(colors, DecimalText(swatch.color), data, CurrentThemeId == swatch.theme);
        tree->SetItemEditKind(tree->FindItemByData(data, colors, false), 0, kEditReadOnlyColor);
    }

    const HTREEITEM fontSize = AddGroup(kFontSizePhrase, 0);
    AddValue(fontSize, DecimalText(GetPhraseInt(kPhraseUiFontSize) / 10), kFontSize, kEditNumber);

    const HTREEITEM clock = AddGroup(kTimeFormatPhrase, kTimeFormatGroup);
    for (const ClockRow& row : kClockRows)
        AddRadio(clock, GetPhrase(row.phrase), row.data, GetClockSetting() == row.clock);

    const CDateSettings& dates = GetDateSettings();
    const HTREEITEM dateFormat = AddGroup(kDateFormatPhrase, kDateFormatGroup);
    AddRadio(dateFormat, JoinedDate(kDayPhrase, kMonthPhrase, kYearPhrase), 1014,
        dates.dateOrder == kDateOrderDayMonthYear);
    AddRadio(dateFormat, JoinedDate(kMonthPhrase, kDayPhrase, kYearPhrase), 1015,
        dates.dateOrder == kDateOrderMonthDayYear);
    // Ordinal days are English.
    if (g_programLanguage.GetLanguageName().Find(L"English") >= 0) {
        const HTREEITEM ordinal = tree->InsertItem(
            GetPhrase(kMonthPhrase) + L" " + GetPhrase(kDayPhrase) + L" (Ordinal)", dateFormat, TVI_LAST);
        tree->SetItemData(ordinal, kOrdinalDay);
        tree->SetItemCheckBox(ordinal, true, dates.ordinalSuffix, false);
    }

    const HTREEITEM firstDay = AddGroup(kFirstDayPhrase, kFirstDayGroup);
    AddValue(firstDay, GetPhrase(kWeekdayNameBase + static_cast<UINT>(g_nFirstDayOfWeek)), kFirstDay,
        kEditTreeChoice);

    const HTREEITEM numbering = AddGroup(kWeekNumberingPhrase, kWeekNumberingGroup);
    AddRadio(numbering, L"ISO", 1024, dates.sundayWeekNumbers);
    AddRadio(numbering, GetPhrase(kFirstDayPhrase), 1023, !dates.sundayWeekNumbers);

    const HTREEITEM tooltips = AddGroup(kTooltipsPhrase, kTooltipsGroup);
    AddRadio(tooltips, GetPhrase(kOnPhrase), 1028, TooltipsEnabled);
    AddRadio(tooltips, GetPhrase(kOffPhrase), 1029, !TooltipsEnabled);

    RECT work{};
    GetMonitorWorkArea(&work, nullptr);
    m_drop.SetDropSize(kPopupWidth,
        std::min(tree->GetRowsHeight(tree->GetItemCount()), static_cast<int>(work.bottom - work.top) - kWorkAreaMargin));
}

HTREEITEM CVantorSettingsTree::AddGroup(UINT phrase, DWORD data)
{
    CCtrlTree& tree = *GetTree();
    const HTREEITEM group = tree.InsertItem(GetPhrase(phrase), TVI_ROOT, TVI_LAST);
    tree.SetItemBold(group, 0, true);
    tree.SetItemData(group, data);
    return group;
}

void CVantorSettingsTree::AddRadio(HTREEITEM group, const CString& text, DWORD data, bool checked)
{
    CCtrlTree& tree = *GetTree();
    const HTREEITEM row = tree.InsertItem(text, group, TVI_LAST);
    tree.SetItemData(row, data);
    tree.SetItemCheckBoxAlt(row, true, checked, true);
    tree.Expand(group, CCtrlTree::kExpand, false, false, false);
}

void CVantorSettingsTree::AddValue(HTREEITEM group, const CString& text, DWORD data, int editKind)
{
    CCtrlTree& tree = *GetTree();
    const HTREEITEM row = tree.InsertItem(text, group, TVI_LAST);
    tree.SetItemData(row, data);
    tree.SetItemBold(row, 0, true);
    tree.SetItemEditKind(row, 0, editKind);
    tree.Expand(group, CCtrlTree::kExpand, false, false, false);
}

void CVantorSettingsTree::AnswerEditLimits(CCtrlTreeNotify& record)
{
    record.minimum = kSmallestFontSize;
    record.maximum = kLargestFontSize;
}

void CVantorSettingsTree::OnBeginEdit(CCtrlTree* control, CDataTreeNode* item, CCtrlDrop* drop)
{
    const DWORD data = item->GetItem().GetData();
    CCtrlTree* const list = drop != nullptr ? drop->GetDropTree() : nullptr;
    if (list == nullptr || (data != kLanguage && data != kFirstDay))
        return;
    // A plain list of single choices.
    list->m_nTreeLines = 0;
    list->m_nHeaderHeight = 0;
    list->m_bCheckListMode = true;
    if (data == kLanguage) {
        list->SetDataTree(&g_programLanguage.GetChoiceLists().GetLanguageList(), true, true, true);
    } else {
        list->SetDataTree(&g_WeekdayChoices, true, true, true);
        for (DWORD day = 0; day < kDaysPerWeek; ++day)
            list->SetStyleForData(day, kSingleChoiceStyle, true);
    }
    if (const HTREEITEM entry = list->FindItemByText(control->GetItemText(item, 0), 0, TVI_ROOT, false))
        list->SetCheck(entry, true, 1, false);
}

void CVantorSettingsTree::OnEditChange(CCtrlTree* control, CDataTreeNode* item, CCtrlDrop* drop)
{
    CCtrlTree* const list = drop != nullptr ? drop->GetDropTree() : nullptr;
    if (list == nullptr)
        return;
    const CString chosen = list->GetChoicesText();
    if (!chosen.IsEmpty())
        control->SetItemText(item, 0, chosen, true);
}
