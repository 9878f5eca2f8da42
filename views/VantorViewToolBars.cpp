// The states of the main frame's toolbar buttons, brought up to date by the view whenever its page,
// mode, journal or clipboard may have changed. The framework's update routing is left to the menus
// and keys, so a command may be enabled on a toolbar and not in a menu.
#include "views/VantorView.h"

#include "app/VantorMainFrame.h"
#include "controls/CtrlToolBar.h"
#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "vocabulary/PhraseLookup.h"

#include <array>
#include <optional>
#include <ranges>
#include <span>

namespace {

constexpr int kPageGuide = 3;
// The first button's icon: the file, or the sharing server's when the file is shared there.
constexpr UINT kFilePhrase = 3961;
constexpr UINT kSharingPhrase = 6601;
constexpr int kToolBarIconClass = 2;

constexpr UINT kSave = 3908;
constexpr UINT kUndo = 3922;
constexpr UINT kRedo = 3923;
constexpr UINT kRestore = 3974;
constexpr UINT kPaste = 3927;
constexpr UINT kPrintExport = 3914;
constexpr UINT kMenuEdit = 3962;
constexpr UINT kMenuView = 3963;
constexpr UINT kMenuTools = 3964;
// The timetable's editing commands, which the automatic mode leaves to the engine.
constexpr std::array<UINT, 11> kCellEditingButtons{3932, 3933, 5431, 3925, 3926, 3924, 3928, 3929, 5336, 5382, 5383};
constexpr std::array<UINT, 6> kReportButtons{3908, 3935, 3936, 3939, 5772, 5773};
// The side-pane toolbar's Remove, which the automatic mode's constraints turn into Delete.
constexpr UINT kSideRemove = 3674;
constexpr UINT kSideDelete = 3919;

bool HoldsCommand(std::span<const UINT> commands, UINT command)
{
    return std::ranges::find(commands, command) != commands.end();
}

}  // namespace

int CVantorView::UpdateToolBars()
{
    auto* const frame = dynamic_cast<CVantorMainFrame*>(CWnd::FromHandlePermanent(GetThreadMainWnd()));
    if (frame == nullptr)
        return 0;
    const std::array<std::pair<CCtrlToolBar*, CToolBarRules>, 5> bars{{
        {&frame->GetCaptionStrip(), CToolBarRules::kPage},
        {&frame->GetEditToolBar(), CToolBarRules::kTimetableEditing},
        {&frame->GetDatabaseToolBar(), CToolBarRules::kSidePane},
        {&frame->GetReportsToolBar(), CToolBarRules::kReportEditing},
        {&frame->GetConstraintsToolBar(), CToolBarRules::kUndo},
    }};
    for (const auto& [bar, rules] : bars)
        UpdateToolBar(*bar, rules);
    return static_cast<int>(bars.size());
}

void CVantorView::UpdateToolBar(CCtrlToolBar& bar, CToolBarRules rules)
{
    if (bar.m_hWnd == nullptr || m_pDoc == nullptr)
        return;
    const int page = GetViewPage();
    const int mode = GetScheduleMode();
    const bool editing = mode == kModeInteractive || mode == kModeDailyChanges;
    const CSchedUndo& journal = m_pDoc->GetUndo();
    if (rules == CToolBarRules::kPage && bar.GetButtonCount() > 0)
        bar.SetButtonImage(0, GetPhraseImage(m_pDoc->IsSharedFile() ? kSharingPhrase : kFilePhrase, kToolBarIconClass));
    if (rules == CToolBarRules::kSidePane) {
        // Only one of Remove and Delete stands on the bar, as the mode asks.
        const bool automatic = mode == kModeAutomatic;
        const UINT wanted = automatic ? kSideDelete : kSideRemove;
        const UINT other = automatic ? kSideRemove : kSideDelete;
        if (const int index = bar.CommandToIndex(other); index >= 0 && bar.CommandToIndex(wanted) < 0)
            bar.SetButtonCommand(index, wanted, CDataStringID());
    }
    const auto journalRule = [&journal](UINT command) -> std::optional<bool> {
        if (command == kUndo)
            return journal.GetUndoCount() > 0;
        if (command == kRedo)
            return journal.GetRedoCount() > 0;
        return std::nullopt;
    };
    const auto rule = [&](UINT command) -> std::optional<bool> {
        switch (rules) {
        case CToolBarRules::kPage:
            if (command == kMenuTools)
                return page != kPageReports;
            if (command == kMenuView || command == kMenuEdit)
                return page != kPageGuide;
            return std::nullopt;
        case CToolBarRules::kTimetableEditing:
            if (command == kSave)
                return true;
            if (command == kRestore)
                return mode == kModeDailyChanges;
            if (command == kPaste)
                return editing && m_nClipKind != 0;
            if (HoldsCommand(kCellEditingButtons, command))
                return editing;
            return journalRule(command);
        case CToolBarRules::kUndo:
            return command == kPrintExport ? std::optional<bool>(false) : journalRule(command);
        case CToolBarRules::kReportEditing:
            return HoldsCommand(kReportButtons, command) ? std::optional<bool>(true) : std::nullopt;
        case CToolBarRules::kSidePane:
            break;
        }
        return std::nullopt;
    };
    for (int index = 0; index < bar.GetButtonCount(); ++index) {
        if (bar.GetButton(index).m_separator)
            continue;
        const UINT command = bar.GetButtonCommand(index);
        const std::optional<bool> enabled = rule(command);
        // What the rules leave open is as the document allows; what it refuses stays off whatever they say.
        const bool allowed = m_pDoc->IsCommandEnabled(command);
        bar.EnableButton(command, allowed && enabled.value_or(true));
    }
    bar.Invalidate();
}
