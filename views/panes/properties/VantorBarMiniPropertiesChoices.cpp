// The drop-down of a reference row in the properties pane: the referenced kind's objects, the shown
// value's objects checked with their quantities, and the objects the value may not take read-only;
// for a value with possible values, those values with the shown one checked;
// for the members of a subject or a group, pages of their arrangements; for the resources of an
// activity, pages of all, of the suitable and of the grouped candidates, and
// the availability of each candidate computed in the background.
#include "views/panes/properties/VantorBarMiniProperties.h"

#include "controls/calendar/CtrlCalendarDrop.h"
#include "controls/drop/CtrlDrop.h"
#include "controls/tree/CtrlTreeDrop.h"
#include "document/VantorDoc.h"
#include "foundation/data/CtrlTreeChoices.h"
#include "foundation/data/DataObjsMapObjs.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/ObjDay.h"
#include "model/ObjSet.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjPropertyInfos.h"
#include "model/Objs.h"
#include "model/collections/ObjsHumans.h"
#include "model/collections/ObjsSemesters.h"
#include "model/collections/ObjsSubjectsDictionary.h"
#include "model/institution/ObjSchool.h"
#include "platform/ui/messages/SendMessage.h"
#include "schedule/conflicts/SchedConflicts.h"
#include "views/panes/model/VantorConflictStates.h"
#include "views/panes/properties/UpdatePropertiesStatesData.h"
#include "views/panes/properties/VantorPropertyRowValues.h"
#include "vocabulary/PhraseLookup.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace values = property_row_values;

namespace {

constexpr int kDictionaryDropWidth = 500;

constexpr int kAllPhrase = 5221;
constexpr UINT kAllIcon = 3300;
constexpr int kAllTip = 5673;
// The number serves AddPage both as the label and as the icon, so changing it changes the page's
// picture too; kListPhrase and kCalendarPhrase are used the same way.
constexpr int kRelevantPhrase = 5436;
constexpr int kRelevantTip = 5677;
constexpr int kByPhrase = 3636;
constexpr int kGroupsPhrase = 2501;
constexpr UINT kGroupIcon = 2575;
constexpr int kByGroupsTip = 5670;
constexpr int kListPhrase = 3300;
constexpr int kListTip = 5669;
constexpr int kSubjectsPhrase = 2500;
constexpr UINT kSubjectIcon = 2576;
constexpr int kStudentsBySubjectsTip = 5671;
constexpr int kTeachersBySubjectsTip = 5672;
constexpr UINT kDayIcon = 3615;
constexpr int kCalendarPhrase = 5513;
constexpr int kPageImageSize = 2;
// The Relevant page's tab data, which names no arrangement of a collection.
constexpr INT_PTR kRelevantPage = 1;

// Adds only the tab. The control behind it is added separately: the first page uses the control
// already in the drop, and each further page needs its own AddCtrl call just before this one. The
// data is a plain number carried in a pointer-sized field, not an address.
void AddPage(CCtrlDrop& drop, const CDataStringID& label, UINT icon, const CDataStringID& tip, INT_PTR data)
{
    drop.GetTabs().AddTab(label, GetPhraseImage(icon, kPageImageSize), nullptr, nullptr, reinterpret_cast<void*>(data),
                          tip);
}

// The rows whose value may not name the selected objects themselves.
bool ExcludesSelection(int propId)
{
    // A row listed here has the selected objects locked in its drop-down; their descendants are
    // locked as well only for kPropParents.
    static constexpr std::array kRows{kPropParents, kPropRoomDistances, kPropSameDayAs, kPropGroupMayNotOverlap,
                                      kPropGroupMayOverlap};
    return std::ranges::find(kRows, propId) != kRows.end();
}

// The members of a subject or a group.
bool IsMembersRow(int propId)
{
    return propId == kPropSubjectStudents || propId == kPropSubjectTeachers || propId == kPropGroupStudents
        || propId == kPropGroupTeachers;
}

// The kinds whose candidates get their availability even when inactive.
bool IsPersonOrPlace(int kind)
{
    // Used in two places that must agree: StartChoiceStates lets these kinds through without any
    // cells, and UpdateChoiceStates lets their inactive objects through.
    return kind == kKindTeacher || kind == kKindRoom || kind == kKindStudent || kind == kKindSubject;
}

}  // namespace

// Tries the special lists first, cells and then the dictionary; the first that takes the row ends
// the work. Otherwise it sets the tree, checks the current value in it, and only then adds the
// pages that suit the property.
void CVantorBarMiniProperties::BuildChoiceList(HTREEITEM row, CCtrlDrop& drop)
{
    if (BuildCellChoices(row, drop))
        return;
    CCtrlTree* const choices = drop.GetDropTree();
    CObj* const object = m_tree.GetItemObject(row);
    // The row's item data is the property number. A row without an object gives a null info, so
    // the test below covers both and the object may be dereferenced after it.
    const CObjPropertyInfo* const info =
        object != nullptr ? FindInfo(object->m_kind, static_cast<int>(m_tree.GetItemData(row))) : nullptr;
    if (choices == nullptr || info == nullptr)
        return;
    if (BuildDictionaryChoices(*object, info->GetPropertyId(), *choices, drop))
        return;
    const int type = info->GetValueType();
    const bool references = type == PROP_TYPE_OBJ || type == PROP_TYPE_OBJS || type == PROP_TYPE_OBJS_MAP;
    // A negative reference kind leaves this null. A reference row without a collection then gets
    // no tree at all, as the possible values are used only for types that are not references.
    CObjs* const referenced = references && info->m_nRefKind >= 0 ? Doc()->GetSchool()->GetObjs(info->m_nRefKind) : nullptr;
    // Other values choose among the schema row's possible values.
    CDataTree* const offered = referenced != nullptr ? &referenced->m_tree : references ? nullptr : info->m_pChoices;
    if (offered == nullptr)
        return;
    choices->SetDataTree(offered, true, false, true);

    const int propId = info->GetPropertyId();
    // The first related object of the row, if there is one, is the context in which the value is
    // turned into checked choices.
    const CDataObjs* const related = GetItemRelated(row);
    CObj* const owner = related != nullptr && !related->IsEmpty() ? related->GetPtrAt(0)->m_pObj : nullptr;
    CObjProperty value = m_edits.GetSelectionValue(object->m_kind, propId, nullptr);
    // The range test relies on the numbering of the properties: any property numbered between
    // kPropActivityTeachers and kPropActivitySubjects counts as a resource row and gets pages and
    // availability.
    const bool resourceRow =
        object->m_kind == kKindActivity && propId >= kPropActivityTeachers && propId <= kPropActivitySubjects;
    // A resource row that already shows text keeps its empty value here, so the first object's
    // resources are not checked as if they held for the whole selection. With an empty text, or in
    // any other row, the first object's value is taken.
    if (!value.HasValue() && (!resourceRow || m_tree.GetItemText(row, values::kValueColumn).IsEmpty()))
        // Objects that differ open on the first one's value.
        if (CObj* const first = m_browses.GetSelection().FirstOfKind(object->m_kind, false).m_pObj)
            first->GetPropertyValue(value, propId);
    CCtrlTreeChoices chosen;
    value.ToTreeChoices(chosen, const_cast<CObjPropertyInfo*>(info), true, owner);
    // Possible values are not objects of a collection, so nothing is locked and no pages or states
    // follow.
    if (referenced == nullptr) {
        choices->SetChoices(chosen, false);
        return;
    }
    if (ExcludesSelection(propId)) {
        // No object becomes its own container, nor one of its descendants' container.
        CCtrlTreeChoices fixed;
        const CDataObjs selected = m_browses.GetSelection().SelectKind(object->m_kind, false);
        for (int index = 0; index < selected.GetCount(); ++index) {
            CObj* const own = selected.GetPtrAt(index)->m_pObj;
            fixed.Add(CCtrlTreeChoice(own, 0));
            // Null for every row but the parents row, which ends the loop below at once. With A
            // selected, B inside A and C inside B, the parents row locks A, B and C, while the
            // room distances row locks only A.
            const CDataObjs* const below = propId == kPropParents ? own->GetCachedDescendants(false) : nullptr;
            for (int child = 0; below != nullptr && child < below->GetCount(); ++child)
                fixed.Add(CCtrlTreeChoice(below->GetPtrAt(child)->m_pObj, 0));
        }
        choices->SetReadOnlyChoices(fixed);
    }
    choices->SetChoices(chosen, false);
    if (IsMembersRow(propId))
        BuildMemberPages(drop, info->m_nRefKind);
    else if (propId == kPropDays || propId == kPropSelectionDays)
        BuildDayPages(*object, propId, drop);

    if (resourceRow) {
        // A number of items is given beside each chosen equipment.
        if (info->m_nRefKind == kKindEquipment)
            if (const int column = choices->FindColumnByType(kPropEquipmentCount); column >= 0)
                choices->SetCellOption(kKindEquipment, column, values::kEditNumber);
        // The pages come first because they may switch the tree to another page, and the states
        // are to be computed for the rows that are then shown.
        BuildResourcePages(*choices, drop, *referenced, info->m_nRefKind);
        StartChoiceStates(*choices, *object, info->m_nRefKind);
    }
}

// Returns false without touching the drop when the row is not a subject's name or short name, or
// when there is no dictionary, so the caller goes on with the ordinary list. Only the first
// selected object's kind is tested.
bool CVantorBarMiniProperties::BuildDictionaryChoices(CObj& object, int propId, CCtrlTree& choices, CCtrlDrop& drop)
{
    const CDataObjs& selection = m_browses.GetSelection();
    if ((propId != kPropName && propId != kPropShortName) || selection.IsEmpty()
        || KindOf(*selection.GetPtrAt(0)) != kKindSubject || !m_subjects->HasDictionary())
        return false;
    choices.SetDataTree(&m_subjects->GetTree(), true, false, true);
    drop.SetDropSize(kDictionaryDropWidth, drop.GetDropSize().cy);
    // The dictionary tree has the full name in column 0 and the short name in column 1, so the
    // row's property decides which text is compared.
    const int column = propId == kPropName ? 0 : 1;
    const CString current = propId == kPropName ? object.GetName() : object.GetShortNameRef();
    // Only top-level entries are compared, by exact text including case. The first match is
    // checked and the search ends; a name that is not in the dictionary checks nothing.
    for (HTREEITEM entry = choices.GetRootItem(); entry != nullptr; entry = CCtrlTree::GetNextSiblingItem(entry, false))
        if (choices.GetItemText(entry, column) == current) {
            choices.SetCheck(entry, true, 1, false);
            break;
        }
    return true;
}

void CVantorBarMiniProperties::BuildResourcePages(CCtrlTree& choices, CCtrlDrop& drop, CObjs& collection, int kind)
{
    if (kind != kKindTeacher && kind != kKindStudent && kind != kKindSubject && kind != kKindRoom)
        return;
    m_choiceObjects.RemoveAll(true);
    const CDataObjs activities = m_browses.GetSelection().SelectKind(kKindActivity, false);
    // The suitable objects of all selected lessons are pooled, so an object suited to just one of
    // them still appears on the Relevant page.
    for (int index = 0; index < activities.GetCount(); ++index)
        if (auto* const activity = dynamic_cast<CObjActivity*>(activities.GetPtrAt(index)->m_pObj)) {
            CDataObjs suited;
            activity->GetRefsByRule(kind, suited, nullptr);
            m_choiceObjects.AddArray(suited);
        }
    const bool relevant = !m_choiceObjects.IsEmpty();
    // Subjects and rooms also get the teachers' property here, but the kind test in the next
    // statement keeps it from having an effect.
    const int groupsList = kind == kKindStudent ? kPropStudentGroups : kPropTeacherGroups;
    const bool byGroups = (kind == kKindTeacher || kind == kKindStudent) && Doc()->GetSchool()->IsKindUsed(kKindGroup)
        && collection.m_infos.IsEnabled(groupsList);
    CCtrlDropCtrl* const page = drop.GetCurCtrl();
    // With neither extra page there is nothing to turn to, so the plain list stays without tabs.
    if ((!relevant && !byGroups) || page == nullptr)
        return;
    m_choiceCollection = &collection;
    // Entry n tells what tab n shows, so each push_back must go with one AddPage in the same
    // order. With both extra pages the list is 0, kRelevantPage, kByGroupsChoice; without suitable
    // objects the groups stand at index 1 instead of 2.
    m_choicePages.assign(1, 0);
    drop.SetTabsVisible(true);
    AddPage(drop, CDataStringID(kAllPhrase), kAllIcon, CDataStringID(kAllPhrase, L"\r", kAllTip), 0);
    if (relevant) {
        m_choicePages.push_back(kRelevantPage);
        // The same control is added again for each further tab: all pages share one tree control,
        // and turning a page only changes the data tree it shows.
        drop.AddCtrl(page);
        AddPage(drop, CDataStringID(kRelevantPhrase), kRelevantPhrase, CDataStringID(kRelevantPhrase, L"\r", kRelevantTip),
                kRelevantPage);
        // Fills the control's own tree, which ShowChoicePage brings up by setting a null data
        // tree; it must be filled before the page is opened below.
        collection.FillTreeWithRefs(choices.GetOwnDataTree(), m_choiceObjects);
    }
    if (byGroups) {
        m_choicePages.push_back(CObjsHumans::kByGroupsChoice);
        drop.AddCtrl(page);
        AddPage(drop, CDataStringID(kByPhrase, L" ", kGroupsPhrase), kGroupIcon,
                CDataStringID(kByPhrase, L" ", kGroupsPhrase, L"\r", kByGroupsTip), CObjsHumans::kByGroupsChoice);
    }
    // The Relevant page, when present, is always the second tab and is the one opened; otherwise
    // the drop opens on the full list.
    const int opening = relevant ? 1 : 0;
    drop.GetTabs().SetActiveTab(opening);
    ShowChoicePage(choices, opening);
}

// The kind only selects the tip of the subjects page. If groups are not in use, the subjects page
// becomes tab 1 rather than tab 2, so the arrangement is known by the tab's data and not by its
// position.
void CVantorBarMiniProperties::BuildMemberPages(CCtrlDrop& drop, int kind)
{
    CObjSchool* const school = Doc()->GetSchool();
    const bool byGroups = school->IsKindUsed(kKindGroup);
    const bool bySubjects = school->IsKindUsed(kKindSubject);
    CCtrlDropCtrl* const page = drop.GetCurCtrl();
    if ((!byGroups && !bySubjects) || page == nullptr)
        return;
    // The collection shows each arrangement's own tree as its page is turned to.
    drop.SetTabsVisible(true);
    AddPage(drop, CDataStringID(kListPhrase), kListPhrase, CDataStringID(kListPhrase, L"\r", kListTip), 0);
    if (byGroups) {
        drop.AddCtrl(page);
        AddPage(drop, CDataStringID(kByPhrase, L" ", kGroupsPhrase), kGroupIcon,
                CDataStringID(kByPhrase, L" ", kGroupsPhrase, L"\r", kByGroupsTip), CObjsHumans::kByGroupsChoice);
    }
    if (bySubjects) {
        drop.AddCtrl(page);
        const int tip = kind == kKindStudent ? kStudentsBySubjectsTip : kTeachersBySubjectsTip;
        AddPage(drop, CDataStringID(kByPhrase, L" ", kSubjectsPhrase), kSubjectIcon,
                CDataStringID(kByPhrase, L" ", kSubjectsPhrase, L"\r", tip), CObjsHumans::kBySubjectsChoice);
    }
    drop.GetTabs().SetActiveTab(0);
}

void CVantorBarMiniProperties::BuildDayPages(CObj& object, int propId, CCtrlDrop& drop)
{
    if (drop.GetCurCtrl() == nullptr)
        return;
    drop.SetTabsVisible(true);
    AddPage(drop, CDataStringID(kDaysPhrase), kDayIcon, CDataStringID(kDaysPhrase), 0);
    drop.GetTabs().SetActiveTab(0);
    // Terms that are all cycles of days have no dates to choose.
    CObjSchool* const school = Doc()->GetSchool();
    auto* const terms = dynamic_cast<CObjsSemesters*>(school->GetObjs(kKindTerm));
    // The list page is already added and active at this point, so returning here leaves a usable
    // drop with that one page.
    if (terms != nullptr && terms->AllTermsHaveDays())
        return;
    // A lesson in a set takes the set's days.
    CObj* holder = &object;
    // The kind test is what permits the static cast. Without a set the lesson's own days are used.
    if (object.m_kind == kKindActivity)
        if (CObjSet* const set = static_cast<CObjActivity&>(object).GetEffectiveSet())
            holder = set;
    const CDataObjs days = values::RefsOf(*holder, propId);
    std::vector<COleDateTime> dates;
    // Only days with a date can be marked in the calendar; the value's other days are left out of
    // it.
    for (int index = 0; index < days.GetCount(); ++index)
        if (const auto* const day = dynamic_cast<const CObjDay*>(days.GetPtrAt(index)->m_pObj); day != nullptr && day->IsDated())
            dates.push_back(day->m_date);
    auto* const calendar = new CCtrlCalendarDrop(static_cast<int>(kTreeDropCalendarId));
    drop.AddCtrl(calendar);
    AddPage(drop, CDataStringID(kCalendarPhrase), kCalendarPhrase, CDataStringID(kCalendarPhrase), 0);
    calendar->SelectDates(dates);
    CObjs* const planned = school->GetObjs(kKindDay);
    // The calendar opens first when the value has at least one dated day, or when the school has
    // no day objects to list. A value with only undated days opens on the list if day objects
    // exist.
    const bool noPlannedDays = planned == nullptr || planned->FindFirstObj(false, nullptr, true) == nullptr;
    if (!dates.empty() || noPlannedDays)
        drop.GetTabs().SetActiveTab(1);
}

// Returns false when no resource pages are set up or the index has no page, and the tree is then
// left as it is. The sign is tested before the index is converted to an unsigned type, where a
// negative one would become huge.
bool CVantorBarMiniProperties::ShowChoicePage(CCtrlTree& choices, int index)
{
    if (m_choiceCollection == nullptr || index < 0 || index >= static_cast<int>(m_choicePages.size()))
        return false;
    // The relevant objects stand in the control's own tree, which no collection switches away from.
    const INT_PTR page = m_choicePages[static_cast<size_t>(index)];
    if (page == kRelevantPage)
        choices.SetDataTree(nullptr, false, false, true);
    else if (page == 0)
        choices.SetDataTree(&m_choiceCollection->m_tree, false, false, true);
    else
        m_choiceCollection->OnDropStateChange(&choices, index, static_cast<int>(page));
    return true;
}

void CVantorBarMiniProperties::OnDropTreeState(CCtrlTreeNotify& record)
{
    CCtrlTree* const choices = record.control;
    // The page must be switched before the images are requested again, or the request would run
    // over the rows of the page being left.
    if (choices == nullptr || !ShowChoicePage(*choices, record.index))
        return;
    // The states are computed anew for the rows now shown.
    if (const CCtrlTreeUpdateImagesParam* const last = choices->GetLastImageRequest())
        choices->UpdateImages(choices->GetLastImageCallback(), last->Clone(), false);
}

void CVantorBarMiniProperties::OnDropTreeExpanded(CCtrlTreeNotify& record)
{
    CCtrlTree* const choices = record.control;
    const CCtrlTreeUpdateImagesParam* const last = choices != nullptr ? choices->GetLastImageRequest() : nullptr;
    if (last == nullptr || record.item == nullptr)
        return;
    // The rows just shown get their states too.
    std::unique_ptr<CCtrlTreeUpdateImagesParam> again = last->Clone();
    // A request without items covers the whole tree. Adding the expanded row limits the walk to
    // the listed rows and what lies below them.
    again->items.Add(record.item);
    choices->UpdateImages(choices->GetLastImageCallback(), std::move(again), false);
}

void CVantorBarMiniProperties::StartChoiceStates(CCtrlTree& choices, CObj& activity, int kind)
{
    // The candidates are checked against the lesson's cells, or against the lesson while it has none.
    const CSchedCellPtr cells = Doc()->GetObjectCells(&activity, -1, -1, false, false, false);
    // Without cells only teachers, rooms, students and subjects can be checked, against the lesson
    // itself; for equipment, for example, no states are requested.
    if (cells.IsEmpty() && !IsPersonOrPlace(kind))
        return;
    // The callback is static and has no pane to ask, so the request carries everything it needs:
    // document, window to notify, kind wanted, the lesson, its cells and their filter.
    auto request = std::make_unique<CUpdatePropertiesStatesData>();
    request->document = Doc();
    request->targetWindow = m_hWnd;
    request->kinds.Add(kind);
    request->reference = activity.m_selfRef;
    request->cells = cells;
    request->filter = cells.GetFilter();
    choices.UpdateImages(&CVantorBarMiniProperties::UpdateChoiceStates, std::move(request), !cells.IsEmpty());
}

// Supplies the terms text for a subject's row; for any other row or column the record's text is
// left as it came.
void CVantorBarMiniProperties::OnDropTreeGetDispText(CCtrlTreeNotify& record)
{
    CCtrlTree* const choices = record.control;
    CObj* const subject = choices != nullptr && record.item != nullptr ? choices->GetItemObject(record.item) : nullptr;
    if (subject == nullptr || subject->m_kind != kKindSubject || choices->GetColumnType(record.column) != kPropSubjectTerms)
        return;
    for (int index = 0; index < m_values.GetCount(); ++index) {
        const CObjProperty& value = *m_values.GetPtrAt(index);
        if (value.GetPropertyId() != kPropStudentTermSubjects || value.GetValueType() != PROP_TYPE_OBJS_MAP
            || !value.HasValue())
            continue;
        // The value lists each term's subjects; the column lists the subject's terms.
        const auto& subjectsByTerm = *static_cast<const CDataObjsMapObjs*>(value.GetValuePtr());
        // Turns the map round. With term 1 holding Maths and Art and term 2 holding Maths, the
        // Maths row lists both terms and the Art row only term 1. The first matching value
        // decides, and later ones are not looked at.
        record.text = subjectsByTerm.KeysHolding(subject->m_selfRef).Format(CObjTextFormat());
        return;
    }
}

// Runs on a worker thread. It visits the requested rows, writes each candidate's state into its
// node, and has the pane repaint that row. A request of another type, or one without a document,
// ends it at once.
void CVantorBarMiniProperties::UpdateChoiceStates(CDataTree* model, CCtrlTreeUpdateImagesParam* request, int generation,
                                                  const std::atomic<bool>* stop)
{
    auto* const data = dynamic_cast<CUpdatePropertiesStatesData*>(request);
    if (model == nullptr || data == nullptr || data->document == nullptr)
        return;
    CSchedConflicts& conflicts = data->document->GetConflicts();
    const CSchedCell* const firstCell = data->cells.GetFirst();
    // A null stop flag means the run cannot be cancelled.
    const auto stopped = [stop] { return stop != nullptr && stop->load(); };
    const auto visit = [&](CDataTreeNode* node) {
        CObj* const object = node->GetItem().GetObject();
        // Returning here skips only this node; the walk still goes down to its children. That way
        // candidates are reached under a group's row, although the group itself fails the kind
        // test below.
        if (!node->IsVisible() || object == nullptr)
            return;
        const bool active = object->IsActive();
        if ((!active && !IsPersonOrPlace(object->m_kind))
            || (!data->kinds.IsEmpty() && data->kinds.Find(object->m_kind) < 0))
            return;
        // With cells, the candidate is checked against them starting from the first; without,
        // against the lesson's reference under the same filter.
        int flags = firstCell != nullptr
            ? conflicts.GetCellConflictsForCells(object->m_selfRef, data->filter, firstCell, nullptr, false)
            : conflicts.GetCellConflicts(object->m_selfRef, data->filter, data->reference, nullptr, nullptr);
        // An inactive object keeps only the flags above the lowest eight bits: 0x1A5 becomes
        // 0x100.
        if (!active)
            flags &= ~0xFF;
        // Asked again after the conflict computation, so that a run cancelled meanwhile does not
        // write its result into the node.
        if (stopped())
            return;
        // The state and its generation are written before the message goes out, so the pane finds
        // them in place when it repaints.
        node->GetItem().SetImageOptions(static_cast<DWORD>(ConflictFlagsToState(flags)));
        node->GetItem().SetImageStamp(generation);
        // The pane repaints the row on its own thread.
        CUtilWorkingThreadMessageData repaint(false, 0);
        // The record lives on this function's stack. That works because SendMessage returns only
        // after the window has handled the message; a posted message would be left with a dangling
        // pointer. The third slot holds the generation as a number, not an address.
        repaint.m_slots[0] = node;
        repaint.m_slots[1] = model;
        repaint.m_slots[2] = reinterpret_cast<void*>(static_cast<std::intptr_t>(generation));
        ::SendMessage(data->targetWindow, WM_APP_THREAD_CALL, kCallRepaintNode, reinterpret_cast<LPARAM>(&repaint));
    };
    // A lambda cannot name itself, so it receives itself as an argument, and the return type is
    // spelled out because the recursive call needs it. Siblings are handled by the loop and only
    // depth by recursion; the stop flag is asked before each node.
    const auto walk = [&](const auto& self, CDataTreeNode* node) -> void {
        for (; node != nullptr && !stopped(); node = node->GetNext()) {
            visit(node);
            self(self, node->GetFirstChild());
        }
    };
    if (data->items.IsEmpty()) {
        // The walk starts below the root, which is itself no row to be checked.
        walk(walk, model->GetRoot()->GetFirstChild());
        return;
    }
    for (int index = 0; index < data->items.GetCount() && !stopped(); ++index)
        if (auto* const node = static_cast<CDataTreeNode*>(data->items.GetAt(index))) {
            // The listed node is visited by itself and the walk begins at its first child; walking
            // from the node would also run on through its following siblings.
            visit(node);
            walk(walk, node->GetFirstChild());
        }
}
