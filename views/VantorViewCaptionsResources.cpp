/*
 * Connects the caption strip's kind buttons and drop-downs with the browse they control. A button
 * or a choice goes to ShowTypeTimetable, which gathers the objects to show; ApplyOwnDays then
 * adjusts the days and makes the browse active. In the other direction UpdateCaption writes the
 * tab's browse back into the strip: checked button, visible drop-down, texts and checked tree
 * rows. The remaining handlers prepare a drop-down before it opens, run the context menu and step
 * to the neighbouring resource. They share m_pTabBrowse and the table behind FindCaptionType,
 * which maps a kind to its button and drop-down.
 */
#include "views/VantorView.h"

#include "controls/drop/CtrlDrop.h"
#include "controls/TipBalloons.h"
#include "controls/drop/CtrlDropCtrl.h"
#include "controls/tabs/CtrlTabsTab.h"
#include "controls/tree/CtrlTree.h"
#include "document/VantorDoc.h"
#include "foundation/data/CtrlTreeChoices.h"
#include "foundation/data/ObjPropertyIds.h"
#include "grid/cell/GridBase.h"
#include "grid/cells/GridCells.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "platform/mfc/Menu.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/menus/PopupMenu.h"
#include "schedule/cells/SchedLessons.h"
#include "views/VantorCaptionTypes.h"
#include "views/VantorViewBars.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <vector>

namespace {

constexpr UINT kResourcesLabel = 20410;
// Upper bound on the days taken over from an object's own lessons.
constexpr int kOwnDaysLimit = 14;
// Tab positions inside the students' and teachers' drop-down; ShowBrowseInCaption checks them
// against the number of pages before use.
constexpr int kTabByGroups = 1;
constexpr int kTabBySubjects = 2;
// Returned by OnDropOpening for the activities; in other cases it returns 0.
constexpr LRESULT kDropOpeningRefused = 2;
constexpr UINT kActivitiesListTip = 6151;
constexpr int kActivitiesTipMilliseconds = 4000;
constexpr UINT kCaptionMenu = 291;
constexpr UINT kPreviousItem = 6165;
constexpr UINT kNextItem = 6166;
// The subjects' id lies apart from the run 20411 to 20415, so IsResourceDrop tests it separately.
constexpr UINT kSubjectsDrop = 29502;
constexpr UINT kFirstResourceDrop = 20411;
constexpr UINT kLastResourceDrop = 20415;
// One notch of the mouse wheel as Windows counts it.
constexpr short kWheelNotch = 120;
constexpr int kDatedDaysTabLabel = 3765;
constexpr int kUndatedDaysTabLabel = 3300;
constexpr int kOnlyScheduledDaysPhrase = 5512;
// The activities drop-down's text for several objects: their names, as many as fit in three.
constexpr int kActivitiesTitleMaxObjects = 3;

bool IsAltHeldForCaption()
{
    // The high bit means that the key is down. GetKeyState reports the state belonging to the
    // message being handled, so releasing Alt a moment later does not change the answer.
    return (GetKeyState(VK_MENU) & 0x8000) != 0;
}

// Only objects name what a tab shows: the grouping rows of the trees stand for their members.
bool IsCaptionResourceKind(int kind)
{
    // A range test, which relies on the resource kinds lying between teacher and activity in
    // number.
    return kind >= kKindTeacher && kind <= kKindActivity;
}

bool IsResourceDrop(UINT element)
{
    return element == kSubjectsDrop || (element >= kFirstResourceDrop && element <= kLastResourceDrop);
}

}  // namespace

// The strip's buttons share one rule: with Alt held, the objects come from the selected lessons
// instead of the tree or list.
void CVantorView::OnActivitiesButton() { ShowTypeTimetable(kKindActivity, IsAltHeldForCaption(), false, nullptr); }
void CVantorView::OnRoomsButton() { ShowTypeTimetable(kKindRoom, IsAltHeldForCaption(), false, nullptr); }
void CVantorView::OnEquipmentButton() { ShowTypeTimetable(kKindEquipment, IsAltHeldForCaption(), false, nullptr); }
void CVantorView::OnStudentsButton() { ShowTypeTimetable(kKindStudent, IsAltHeldForCaption(), false, nullptr); }
void CVantorView::OnTeachersButton() { ShowTypeTimetable(kKindTeacher, IsAltHeldForCaption(), false, nullptr); }
void CVantorView::OnGroupsButton() { ShowTypeTimetable(kKindGroup, IsAltHeldForCaption(), false, nullptr); }
void CVantorView::OnSubjectsButton() { ShowTypeTimetable(kKindSubject, IsAltHeldForCaption(), false, nullptr); }
// The handlers for a choice pass false for both sources, so the objects come from what is checked
// in the kind's tree or, for activities, selected in the side list. Alt plays no part here.
void CVantorView::OnRoomsChosen() { ShowTypeTimetable(kKindRoom, false, false, nullptr); }
void CVantorView::OnEquipmentChosen() { ShowTypeTimetable(kKindEquipment, false, false, nullptr); }
void CVantorView::OnStudentsChosen() { ShowTypeTimetable(kKindStudent, false, false, nullptr); }
void CVantorView::OnTeachersChosen() { ShowTypeTimetable(kKindTeacher, false, false, nullptr); }
void CVantorView::OnGroupsChosen() { ShowTypeTimetable(kKindGroup, false, false, nullptr); }
void CVantorView::OnSubjectsChosen() { ShowTypeTimetable(kKindSubject, false, false, nullptr); }
void CVantorView::OnActivitiesChosen() { ShowTypeTimetable(kKindActivity, false, false, nullptr); }

// Switches a browse to a kind and finds its objects in order of preference: the selected lessons,
// the whole collection, then the tree or the activities list. If nothing turns up, the browse is
// left empty and RefreshBrowse puts in the first object of the kind. A null browse means the
// active one.
void CVantorView::ShowTypeTimetable(int type, bool fromSelection, bool wholeCollection, CSchedBrowse* browse)
{
    CSchedBrowse* const target = browse != nullptr ? browse : m_pActiveBrowse;
    if (target == nullptr)
        return;
    CDataObjs objects;
    if (fromSelection) {
        const CSchedCellPtr lessons = GetSelectionLessons(*target);
        for (const CSchedCell* lesson = lessons.GetFirst(); lesson != nullptr; lesson = lesson->m_next)
            objects.AddArray(lesson->GetObjects(type));
    } else if (wholeCollection && type != kKindActivity) {
        CObjSchool* const school = m_pDoc != nullptr ? m_pDoc->GetSchool() : nullptr;
        if (CObjs* const collection = school != nullptr ? school->GetObjs(type) : nullptr)
            collection->CollectRefs(objects, false, type != kKindRoom, false, false, true, false);
    }
    // Replaces the kind in the low 16 bits and keeps the bits above it.
    target->m_viewKind = (target->m_viewKind & ~0xFFFF) | type;
    target->m_objectKind = type;
    // Activities are chosen in the side pane's list; with none chosen the tab shows the first activity.
    if (objects.IsEmpty()) {
        if (type != kKindActivity)
            GetTreeObjects(objects, type);
        else if (CVantorActivitiesList* const list = GetActivitiesList())
            list->CollectSelectedObjects(objects);
    }
    target->m_objects = objects;
    ApplyOwnDays(target);
}

// Makes sure that a single object does not open on days without any of its lessons. If none of its
// lesson days is among the shown days, those are replaced by its own. With several objects, or in
// the changes mode, the days stay as they are.
void CVantorView::ApplyOwnDays(CSchedBrowse* browse)
{
    if (browse == nullptr)
        return;
    if (GetScheduleMode() != kModeChanges && browse->m_objects.GetCount() == 1 && m_pDoc != nullptr) {
        if (const CSchedLessons* const own = m_pDoc->GetObjectLessons(browse->m_objects.GetAt(0))) {
            CDataObjs days;
            for (const auto& [day, lessons] : own->m_dayArrays[0])
                if (day != nullptr && lessons != nullptr)
                    days.Add(CDataObj(const_cast<CObj*>(day)));
            // Sorted before AddFirst, so an object with lessons on 20 days shows the first 14 of
            // them in order.
            days.Sort(true);
            CDataObjs& shown = browse->m_filter.m_days;
            // One common day is enough to keep the days as chosen.
            const bool covered = shown.Intersects(days);
            if (!covered && !days.IsEmpty()) {
                // The flags carry the day mode, so they are saved before the list is cleared and
                // put back after it is refilled.
                const WORD mode = shown.GetFlags();
                shown.RemoveAll(true);
                shown.AddFirst(days, kOwnDaysLimit);
                shown.SetFlags(mode);
            }
        }
    }
    // Runs whether or not the days changed: ShowTypeTimetable relies on this call to recompute the
    // grid and give it the focus.
    SetActiveBrowse(browse, true, true, true);
}

CCtrlTree* CVantorView::GetKindTree(int type)
{
    // A type of -1 asks for the kind of the tab's browse and stays -1 when there is none.
    if (type == -1)
        type = m_pTabBrowse != nullptr ? m_pTabBrowse->m_viewKind & 0xFFFF : -1;
    const CVantorCaptionType* const entry = FindCaptionType(type);
    if (entry == nullptr || m_caption.m_hWnd == nullptr)
        return nullptr;
    // Gives null if the drop-down's page is not a tree, so callers have to test the result.
    return dynamic_cast<CCtrlTree*>(m_caption.GetDropPageWnd(entry->drop));
}

void CVantorView::GetTreeObjects(CDataObjs& out, int type)
{
    // Cleared before the tree is looked up, so a missing tree gives an empty result and not the
    // caller's old objects.
    out.RemoveAll(true);
    CCtrlTree* const tree = GetKindTree(type);
    if (tree == nullptr || tree->m_hWnd == nullptr)
        return;
    CDataObjs checked;
    checked.SetFromCountedList(tree->GetChoices(true), -1);
    for (const CDataObj& object : checked.GetElements())
        if (IsCaptionResourceKind(object.GetKind()))
            out.Add(object);
}

void CVantorView::UpdateCaption()
{
    if (m_pTabBrowse != nullptr && m_caption.m_hWnd != nullptr)
        ShowBrowseInCaption(*m_pTabBrowse);
    // Done even without a strip window, since the tab label and the objects bar have titles of
    // their own.
    UpdateBrowseTitle(nullptr);
}

void CVantorView::ShowBrowseInCaption(const CSchedBrowse& shown)
{
    const CSchedBrowse* const browse = &shown;
    const int type = browse->m_viewKind & 0xFFFF;
    if (CCtrlDrop* const days = m_caption.GetDrop(kTimetableCaptionTime.days))
        days->SetText((browse->m_filter.m_days.GetFlags() & kOnlyScheduledDays) != 0
                          ? CDataStringID(kOnlyScheduledDaysPhrase)
                          : CDataStringID());
    for (const CVantorCaptionType& entry : kVantorCaptionTypes)
        if (CCtrlButton* const button = m_caption.GetButton(entry.button))
            button->SetCheck(entry.type == type ? 1 : 0, true, false);
    if (type == kKindActivity)
        if (CCtrlDrop* const activities = m_caption.GetDrop(FindCaptionType(kKindActivity)->drop)) {
            // A single activity is shown by its own name. Several are shown by the browse's title,
            // limited to three objects.
            const CDataObj only = browse->m_objects.GetCount() == 1 ? browse->m_objects.GetAt(0) : CDataObj();
            activities->SetText(only.IsSet() && only.GetKind() == kKindActivity
                                    ? CDataStringID(only.GetTextFor(kPropName))
                                    : CDataStringID(browse->GetTitle(kPropName, kActivitiesTitleMaxObjects)));
        }
    ShowTerms(browse->m_filter.m_terms, kPageTimetable);
    ShowDays(browse->m_filter.m_days, kPageTimetable);
    m_caption.HideElement(kResourcesLabel, true, true);
    // Leaves visible just the drop-down of the shown kind; the general label was hidden above.
    for (const CVantorCaptionType& entry : kVantorCaptionTypes)
        m_caption.HideElement(entry.drop, entry.type != type, true);
    m_caption.RecalcLayout();
    const CDataObjs& objects = browse->m_objects;
    if (type == kKindStudent || type == kKindTeacher) {
        // Stays -1 when neither groups nor subjects are shown, which leaves the user's tab alone.
        // Groups come first: students chosen by two groups and a subject open tab 1. For teachers,
        // subjects do not switch the tab.
        int tab = -1;
        if (objects.CountKind(kKindGroup) > 0)
            tab = kTabByGroups;
        else if (type == kKindStudent && objects.CountKind(kKindSubject) > 0)
            tab = kTabBySubjects;
        CCtrlDrop* const drop = m_caption.GetDrop(FindCaptionType(type)->drop);
        if (tab != -1 && drop != nullptr && tab < drop->GetCtrlCount() && drop->AreTabsVisible())
            drop->GetTabs().SetActiveTab(tab);
    }
    CCtrlTree* const tree = GetKindTree(type);
    CCtrlDrop* const drop = FindCaptionType(type) != nullptr ? m_caption.GetDrop(FindCaptionType(type)->drop) : nullptr;
    // An open drop-down is left alone, so that a refresh does not overwrite the checks while the
    // user is choosing.
    if (tree != nullptr && tree->m_hWnd != nullptr && (drop == nullptr || !drop->IsDropped())) {
        CCtrlTreeChoices choices;
        objects.FillTreeChoices(choices, true);
        tree->SetChoices(choices, false);
        drop->UpdateText();
    }
}

LRESULT CVantorView::OnDropOpening(WPARAM element, LPARAM dropParam)
{
    // Activities are chosen in the side pane's list, never in the drop-down.
    if (element == FindCaptionType(kKindActivity)->drop) {
        // In the automatic mode the side list is not brought forward, but the drop-down is refused
        // all the same.
        if (GetScheduleMode() != kModeAutomatic && m_pObjectsBar != nullptr) {
            m_pObjectsBar->ShowObjectType(kKindActivity);
            // The bar's declared type need not be a window class, so the cast finds out whether
            // there is a window to attach the tip to.
            if (auto* const pane = dynamic_cast<CWnd*>(m_pObjectsBar.get()))
                ShowTipAtWindow(GetPhrase(kActivitiesListTip), pane->GetSafeHwnd(), kActivitiesTipMilliseconds, 0, 0);
        }
        return kDropOpeningRefused;
    }
    auto* const drop = reinterpret_cast<CCtrlDrop*>(dropParam);
    // Tells which page's days drop-down is opening; -1 stands for any other element, which needs
    // no preparation.
    const int page = element == kTimetableCaptionTime.days ? kPageTimetable
        : element == kReportCaptionTime.days              ? kPageReports
                                                          : -1;
    if (page == -1 || drop == nullptr || drop->GetCtrlCount() <= kCaptionDaysCalendarTab
        || drop->GetTabs().GetTabCount() <= kCaptionDaysCalendarTab)
        return 0;
    // A calendar of undated terms would offer dates that hold no days.
    const bool dated = !HasUndatedTerms(page);
    CCtrlTabs& tabs = drop->GetTabs();
    // Equal values mean that the tab is already in the wanted state, so an unchanged drop-down is
    // not relabelled at each opening.
    if (tabs.GetTabRecord(kCaptionDaysCalendarTab).m_bDisabled == !dated)
        return 0;
    tabs.DisableTab(kCaptionDaysCalendarTab, !dated);
    tabs.SetTabLabel(kCaptionDaysListTab, CDataStringID(dated ? kDatedDaysTabLabel : kUndatedDaysTabLabel), CDataStringID());
    return 0;
}

// Here the element parameter carries a window handle, not an element id as in OnDropOpening, and
// the point is in that window's client coordinates.
LRESULT CVantorView::OnCaptionContextMenu(WPARAM element, LPARAM point)
{
    auto* const window = CWnd::FromHandle(reinterpret_cast<HWND>(element));
    if (window == nullptr || static_cast<UINT>(window->GetDlgCtrlID()) == FindCaptionType(kKindActivity)->drop)
        return 0;
    CMenu menu;
    if (!menu.LoadMenu(kCaptionMenu))
        return 0;
    // The items for the current kind are added for the resource drop-downs only; other elements
    // get the plain menu.
    if (IsResourceDrop(static_cast<UINT>(window->GetDlgCtrlID())) && m_pTabBrowse != nullptr)
        AddKindMenuItems(*menu.GetSubMenu(0), m_pTabBrowse->m_viewKind & 0xFFFF);
    // These macros read signed values, so negative coordinates survive.
    CPoint screen(GET_X_LPARAM(point), GET_Y_LPARAM(point));
    window->ClientToScreen(&screen);
    // With TPM_RETURNCMD the chosen id is returned instead of being posted; 0 means that the menu
    // was closed without a choice.
    const UINT flags = TPM_RETURNCMD | TPM_RIGHTBUTTON | (g_bRightToLeft ? TPM_RIGHTALIGN : 0);
    const UINT chosen = static_cast<UINT>(
        menu.GetSubMenu(0)->TrackPopupMenu(flags, screen.x, screen.y, CWnd::FromHandle(GetThreadMainWnd())));
    // The element steps as its wheel does; the drop pages take a turn away from the user to the next entry.
    if (chosen == kPreviousItem || chosen == kNextItem) {
        const short delta = chosen == kNextItem ? kWheelNotch : -kWheelNotch;
        // The delta travels in the high word: -120 is packed as 0xFF88 and reads as -120 again
        // when taken as a signed short.
        window->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), point);
    } else if (chosen != 0) {
        // Other commands are sent to the view itself, with the tab's grid as the window they come
        // from, or null if it has none.
        CGridBase* const grid = m_pTabBrowse != nullptr ? GetBrowseGrid(*m_pTabBrowse) : nullptr;
        SendMessage(WM_COMMAND, chosen, reinterpret_cast<LPARAM>(grid != nullptr ? grid->GetSafeHwnd() : nullptr));
    }
    return 0;
}

// Moves the tab's browse to the next or previous resource, on the timetable page only. A tree that
// shows a shared collection does the step itself; otherwise the school's collection gives the
// order.
void CVantorView::StepResource(bool next)
{
    if (GetViewPage() != kPageTimetable || m_pTabBrowse == nullptr)
        return;
    const int type = m_pTabBrowse->m_viewKind & 0xFFFF;
    const CVantorCaptionType* const entry = FindCaptionType(type);
    CCtrlDrop* const drop = entry != nullptr && m_caption.m_hWnd != nullptr ? m_caption.GetDrop(entry->drop) : nullptr;
    // The activities' drop-down has a tree page, but it lists no collection.
    CCtrlTree* const tree = GetKindTree(type);
    if (tree != nullptr && tree->GetDataTree() != tree->GetOwnDataTree() && drop != nullptr) {
        // The page tells the strip of its new check, which routes it as a choice.
        if (CCtrlDropCtrl* const page = drop->GetCurCtrl())
            page->Apply(next ? 1 : -1);
        return;
    }
    if (m_pTabBrowse->m_objects.IsEmpty() || m_pDoc == nullptr)
        return;
    CObjs* const collection = m_pDoc->GetSchool() != nullptr ? m_pDoc->GetSchool()->GetObjs(type) : nullptr;
    if (collection == nullptr)
        return;
    CDataObjs order;
    collection->CollectRefs(order, false, false, false, false, true, false);
    const int index = order.Find(m_pTabBrowse->m_objects.GetAt(0));
    // From B in the order A, B, C, next gives C and previous gives A; from C, next does nothing,
    // as the step does not wrap. The test for a negative index matters: from -1 a step forward
    // would land on entry 0 and jump to the first object.
    const int neighbour = index + (next ? 1 : -1);
    if (index < 0 || neighbour < 0 || neighbour >= order.GetCount())
        return;
    // The step starts from the first shown object and leaves one object, even if the browse showed
    // several.
    m_pTabBrowse->m_objects.RemoveAll(true);
    m_pTabBrowse->m_objects.Add(order.GetAt(neighbour));
    SetActiveBrowse(m_pTabBrowse, true, true, false);
    // The side list is told of the new object so that its selection matches the tab.
    if (CVantorActivitiesList* const list = GetActivitiesList())
        list->SelectObjects(m_pTabBrowse->m_objects, true);
}
