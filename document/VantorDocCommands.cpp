/*
 * Decides whether a command can be used at this moment, and passes undo steps and kind changes on
 * to the members that carry them out. A command id is looked up in a constant table to get its
 * rule, and the rule is then tested against the read-only state, the school's switches and
 * departments, and the current thread's view, connection and side pane. No answer is stored, so
 * each call reflects the state it finds.
 */
#include "document/VantorDoc.h"

#include "model/institution/ObjSchool.h"

#include <algorithm>
#include <initializer_list>

namespace {

// What a command needs besides the document; the ids are phrase ids.
enum class CommandRule {
    kAlways,
    kNotReadOnly,
    kSharedWritable,
    kClipboard,
    kTimetableEditing,
    kWholeTimetableEditing,
    kAutomaticSwitch,
    kChangesSwitch,
    kReportRowsEditing,
    kReportRows,
};

struct CommandRuleGroup {
    CommandRule rule;
    std::initializer_list<UINT> commands;
};

// The switch of this phrase governs its whole group: 3423 and 3438 depend on the switch of 3433
// just as command 3433 does.
constexpr UINT kPhraseAutomatic = 3433;
constexpr UINT kPhraseChangesDailySchedule = 6527;

const CommandRuleGroup kCommandRules[] = {
    {CommandRule::kSharedWritable, {282}},
    {CommandRule::kNotReadOnly,
     {2964, 2965, 3922, 3923, 3908, 3909, 3912, 5846, 3933, 5336, 5382, 5383, 3968, 5419, 5427, 6601, 3606, 3673,
      3674, 3687, 3688, 3890, 3892, 3940, 5214, 5215, 5216, 5503, 5591, 5316, 5339, 5573, 5574, 5575, 5576, 5589,
      6230, 6305, 6311, 6339, 5233}},
    {CommandRule::kClipboard, {3360, 3361, 3717}},
    {CommandRule::kTimetableEditing,
     {3014, 3311, 3312, 3357, 3358, 3359, 3362, 3363, 3924, 3925, 3926, 3927, 3928, 3929, 3930, 3931, 3974, 6547, 6548}},
    {CommandRule::kWholeTimetableEditing, {3932, 5431}},
    {CommandRule::kAutomaticSwitch, {3423, 3433, 3438}},
    {CommandRule::kChangesSwitch, {3863, 6527}},
    {CommandRule::kReportRowsEditing, {3934, 3935, 3936, 3937, 3938}},
    {CommandRule::kReportRows, {3939, 5772, 5773}},
};

// The first group that lists the command wins, so an id entered in two groups follows the earlier
// one; an id in no group is always enabled.
CommandRule FindCommandRule(UINT command)
{
    for (const CommandRuleGroup& group : kCommandRules) {
        if (std::ranges::find(group.commands, command) != group.commands.end())
            return group.rule;
    }
    return CommandRule::kAlways;
}

}  // namespace

bool CVantorDoc::IsCommandEnabled(UINT command)
{
    const HWND mainWnd = GetThreadMainWnd();
    CVantorAppThread* thread = mainWnd != nullptr ? GetCurrentVantorAppThread() : nullptr;
    const CVantorThreadView* view = thread != nullptr ? thread->GetView() : nullptr;
    // A thread with a main window but no view gets every command, even in a read-only document.
    // Without a main window the code goes on with a null view, which the page and mode tests below
    // accept.
    if (mainWnd != nullptr && view == nullptr)
        return true;
    const CVantorThreadConnection* connection = thread != nullptr ? thread->GetConnection() : nullptr;
    const bool readOnly = m_FileDesc.m_bReadOnly
        || (connection != nullptr && connection->GetUserPermission() == CVantorThreadConnection::kPermissionViewOnly);
    const bool limitedToDepartments = m_pSchool != nullptr && !m_pSchool->m_creatorDepartments.IsEmpty();
    // Without a school, every switch counts as on.
    const auto switchedOn = [this](UINT phraseId) { return m_pSchool == nullptr || m_pSchool->IsSwitchOn(phraseId) != 0; };
    const auto timetableEditing = [&] {
        return !readOnly
            && (view == nullptr
                || (view->GetViewPage() == CVantorThreadView::kPageTimetable
                    && view->GetScheduleMode() != CVantorThreadView::kModeAutomatic));
    };
    const auto reportRows = [&] {
        return view == nullptr || (view->GetViewPage() == CVantorThreadView::kPageReports && view->HasReport());
    };

    switch (FindCommandRule(command)) {
    case CommandRule::kAlways:
        return true;
    case CommandRule::kNotReadOnly:
        return !readOnly;
    case CommandRule::kSharedWritable:
        return connection != nullptr && !readOnly;
    // Automatic mode fails timetableEditing, so 3360 is enabled there only while the constraints
    // tab is active and the document is writable.
    case CommandRule::kClipboard: {
        const CVantorThreadPane* pane = thread != nullptr ? thread->GetSidePane() : nullptr;
        const bool constraintsInAutomatic = view != nullptr
            && view->GetScheduleMode() == CVantorThreadView::kModeAutomatic && pane != nullptr
            && pane->GetActiveTab() == CVantorThreadPane::kTabConstraints;
        return timetableEditing() || (!readOnly && constraintsInAutomatic);
    }
    case CommandRule::kTimetableEditing:
        return timetableEditing();
    // With creator departments set, 3932 is disabled even where 3014, under the plain timetable
    // rule, stays enabled.
    case CommandRule::kWholeTimetableEditing:
        return !limitedToDepartments && timetableEditing();
    case CommandRule::kAutomaticSwitch:
        return !readOnly && switchedOn(kPhraseAutomatic);
    case CommandRule::kChangesSwitch:
        return switchedOn(kPhraseChangesDailySchedule);
    case CommandRule::kReportRowsEditing:
        return !readOnly && reportRows();
    case CommandRule::kReportRows:
        return reportRows();
    }
    return true;
}

// A null rectangle is passed on as an all-zero one. Call EndUndoDepth only after this has returned
// true, as Restore does with the same pair on m_Undo.
bool CVantorDoc::BeginUndoDepth(const CString& title, bool shared, const RECT* questionRect)
{
    return m_Undo.BeginDepth(title, shared, questionRect != nullptr ? *questionRect : RECT{});
}

void CVantorDoc::EndUndoDepth()
{
    m_Undo.EndDepth();
}

void CVantorDoc::OnKindsChanged(const CDataArrMap<int>& kinds)
{
    RebuildAfterChange(kinds, true);
}
