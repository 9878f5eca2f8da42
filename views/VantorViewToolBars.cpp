// The states of the main frame's toolbar buttons, brought up to date by the view whenever its page,
// mode, journal or clipboard may have changed. The framework's update routing is left to the menus
// and keys, so a command may be enabled on a toolbar and not in a menu.
#include "views/VantorView.h"

#include "app/VantorMainFrame.h"
#include "controls/CtrlButton.h"
#include "controls/CtrlToolBar.h"
#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "model/institution/ObjSchool.h"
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
// The button windows on the page toolbar: the presets and Notifications shown in this order, and the
// version, which stands there only without a document.
constexpr std::array<UINT, 5> kDocumentButtonWindows{
    ID_TELEGRAM, ID_EMAIL, ID_WEBSITE, ID_PRINT_EXPORT, ID_NOTIFICATIONS};
// The timetable's editing commands, which the automatic mode leaves to the engine.
constexpr std::array<UINT, 11> kCellEditingButtons{3932, 3933, 5431, 3925, 3926, 3924, 3928, 3929, 5336, 5382, 5383};
constexpr std::array<UINT, 6> kReportButtons{3908, 3935, 3936, 3939, 5772, 5773};
// The side-pane toolbar's Remove, which the automatic mode's constraints turn into Delete.
constexpr UINT kSideRemove = 3674;
constexpr UINT kSideDelete = 3919;
// The side pane's tabs that the rules name.
constexpr int kSideTabInstitution = 0;
constexpr int kSideTabResources = 1;
constexpr int kSideTabActivities = 2;
constexpr UINT kSideEditingMode = 5316;
constexpr UINT kSideSortBy = 6339;
constexpr UINT kSideEnrollTo = 6305;
constexpr UINT kSideRemoveFrom = 6311;
constexpr int kNameProperty = 246;
constexpr UINT kSideScheduleByPattern = 5339;
constexpr UINT kScheduleByPatternDescription = 6182;

// A button of the side-pane toolbar and the one that stands in its place for the students, each with
// the phrases of its tooltip's description and title.
struct StudentsButton {
    UINT command;
    UINT description;
    UINT student;
    UINT studentDescription;
};
constexpr std::array<StudentsButton, 2> kStudentsButtons{
    {{6230, 6231, kSideEnrollTo, 6314}, {5589, 5936, kSideRemoveFrom, 6315}}};

// A tooltip of a description and a title, each a phrase.
CDataStringID Tooltip(UINT description, UINT title)
{
    return {static_cast<int>(description), L"\r", static_cast<int>(title)};
}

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
    if (rules == CToolBarRules::kPage) {
        const UINT first = m_pDoc->IsSharedFile() ? kSharingPhrase : kFilePhrase;
        if (bar.GetButtonCount() > 0)
            bar.SetButtonImage(0, GetPhraseImage(first, kToolBarIconClass));
        ShowDocumentButtonWindows();
    }
    if (rules == CToolBarRules::kSidePane)
        ExchangeSidePaneButtons(bar);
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
            return SidePaneButtonRule(command);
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

void CVantorView::ExchangeSidePaneButtons(CCtrlToolBar& bar) const
{
    // Only one of Remove and Delete stands on the bar, as the mode asks.
    const bool automatic = GetScheduleMode() == kModeAutomatic;
    const UINT wanted = automatic ? kSideDelete : kSideRemove;
    const UINT other = automatic ? kSideRemove : kSideDelete;
    if (const int index = bar.CommandToIndex(other); index >= 0 && bar.CommandToIndex(wanted) < 0)
        bar.SetButtonCommand(index, wanted, CDataStringID());
    // Schedule By Pattern stands before the cells' buttons while the activities can have patterns.
    const bool byPattern = CanScheduleByPattern();
    if (const int index = bar.CommandToIndex(kSideScheduleByPattern); !byPattern && index >= 0) {
        bar.RemoveButton(kSideScheduleByPattern);
    } else if (byPattern && index < 0) {
        int at = bar.CommandToIndex(kStudentsButtons.front().command);
        if (at < 0)
            at = bar.CommandToIndex(kStudentsButtons.front().student);
        if (at >= 0)
            bar.InsertButton(at, kSideScheduleByPattern, false, bar.GetButton(at).m_group,
                             Tooltip(kScheduleByPatternDescription, kSideScheduleByPattern));
    }
    if (m_pObjectsBar == nullptr)
        return;
    // The students' resources enrol and remove them where the cells' buttons stand for other kinds.
    const bool students = m_pObjectsBar->GetActiveTab() == kSideTabResources &&
                          m_pObjectsBar->GetShownKind() == kKindStudent;
    const StudentsButton& first = kStudentsButtons.front();
    const UINT from = students ? first.command : first.student;
    const UINT to = students ? first.student : first.command;
    if (bar.CommandToIndex(from) >= 0 && bar.CommandToIndex(to) < 0) {
        for (const StudentsButton& button : kStudentsButtons) {
            const int index = bar.CommandToIndex(students ? button.command : button.student);
            if (index < 0)
                continue;
            if (students)
                bar.SetButtonCommand(index, button.student, Tooltip(button.studentDescription, button.student));
            else
                bar.SetButtonCommand(index, button.command, Tooltip(button.description, button.command));
        }
    }
    bar.CheckButton(kSideEditingMode, m_pObjectsBar->IsEditingMode());
}

std::optional<bool> CVantorView::SidePaneButtonRule(UINT command) const
{
    if (m_pObjectsBar == nullptr)
        return std::nullopt;
    const int tab = m_pObjectsBar->GetActiveTab();
    const int kind = m_pObjectsBar->GetShownKind();
    switch (command) {
    case kSideEditingMode:
        return tab == kSideTabInstitution || tab == kSideTabResources || tab == kSideTabActivities;
    case kSideSortBy: {
        CObjSchool* const school = m_pDoc != nullptr ? m_pDoc->GetSchool() : nullptr;
        return tab == kSideTabResources && school != nullptr && kind >= 0 &&
               !school->IsPropertyUsed(kind, kNameProperty, true);
    }
    case kSideDelete:
        return tab == CVantorThreadPane::kTabConstraints;
    case kSideEnrollTo:
    case kSideRemoveFrom:
        return tab == kSideTabResources && kind == kKindStudent;
    default:
        return std::nullopt;
    }
}

void CVantorView::ShowDocumentButtonWindows() const
{
    auto* const frame = dynamic_cast<CVantorMainFrame*>(CWnd::FromHandlePermanent(GetThreadMainWnd()));
    if (frame == nullptr)
        return;
    const auto show = [frame](UINT command, bool shown) {
        CCtrlButton* const button = frame->GetCaptionButton(command);
        if (button != nullptr && button->m_hWnd != nullptr)
            button->ShowWindow(shown ? SW_SHOW : SW_HIDE);
    };
    for (const UINT command : kDocumentButtonWindows)
        show(command, true);
    show(ID_VERSION, false);
}
