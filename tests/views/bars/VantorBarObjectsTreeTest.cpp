// The side pane's objects tree on the program's sample in the real side pane, beside stand-ins of the
// other panes and of the properties page: the kind buttons and special lists, copy and paste as one
// undo step with the members a paste takes, the selection's way to the view and the properties pane,
// the edits of the special lists, the sort menu and the quantity bars.
#include "views/bars/VantorBarObjectsTree.h"

#include "tests/views/panes/TestPaneBars.h"

#include "controls/CtrlButton.h"
#include "controls/tree/CtrlTreeNotify.h"
#include "document/SchedUndo.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "graphics/GrfxUiMetrics.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/ObjProperty.h"
#include "model/ObjPropertyInfo.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "model/institution/ObjSchoolTrees.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/Menu.h"
#include "platform/ui/Notifications.h"
#include "schedule/cells/SchedCellPtr.h"
#include "schedule/conflicts/SchedConflicts.h"
#include "views/bars/SharingObjects.h"
#include "views/bars/VantorBarObjects.h"
#include "views/panes/VantorBarPaneForm.h"
#include "views/panes/model/VantorConflictStates.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace test {
namespace {

constexpr UINT kTeacherButton = 2577;
constexpr UINT kRoomButton = 2581;
constexpr UINT kDayButton = 3615;
constexpr UINT kStudentButton = 3441;

class ObjectsTreeTest : public PaneBarsTest {
protected:
    void OpenSample(bool readOnly = false)
    {
        g_told.clear();
        m_creators = kAllPanes;
        m_creators.objects = &MakeVantorBarObjects;
        SetVantorViewCreators(&kViewCreators);
        SetVantorPaneCreators(&m_creators);
        ASSERT_NO_FATAL_FAILURE(OpenSampleCopy(VANTOR_SAMPLE, readOnly));
        m_bar = dynamic_cast<CVantorBarActivitiesObjects*>(m_view->m_pObjectsBar.get());
        ASSERT_NE(m_bar, nullptr);
        m_page = dynamic_cast<CVantorBarObjects*>(m_bar->GetTabPane(CVantorBarActivitiesObjects::kTabResources));
        ASSERT_NE(m_page, nullptr);
        m_tree = &m_page->GetTreeBar();
        m_bar->SelectTab(CVantorBarActivitiesObjects::kTabResources);
        DrainMessages();
        g_told.clear();
    }

    CObjSchool& School() const { return *m_view->GetDoc()->GetSchool(); }
    // The live objects of the kind, in the collection's order.
    std::vector<CObj*> Live(int kind) const
    {
        std::vector<CObj*> objects;
        CObjs* const objs = School().GetObjs(kind);
        for (POSITION pos = objs->m_list.GetHeadPosition(); pos != nullptr;)
            if (CObj* obj = objs->m_list.GetNext(pos); obj->m_kind == kind && !obj->IsDeleted())
                objects.push_back(obj);
        return objects;
    }
    void Click(UINT command) const
    {
        m_tree->SendMessage(WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0);
        DrainMessages();
    }
    // The items of the objects selected in the tree, notifying as a click does.
    void Select(std::initializer_list<CObj*> objects) const
    {
        CCtrlTree& tree = m_tree->GetTree();
        CDataArrMap<HTREEITEM> items;
        for (CObj* obj : objects) {
            HTREEITEM item = tree.FindItemByObject(obj, nullptr, true);
            ASSERT_NE(item, nullptr);
            items.Add(item);
        }
        tree.SetSelectedItems(items, true);
        tree.EnsureVisible(items.GetAt(0), false);
        DrainMessages();
    }
    void ClearSelection() const { m_tree->GetTree().SetSelectedItems(CDataArrMap<HTREEITEM>(), false); }
    LRESULT Notify(UINT code, CCtrlTreeNotify& record) const
    {
        record.header.hwndFrom = m_tree->GetTree().m_hWnd;
        record.header.idFrom = CVantorDbObjectsTree::kTreeId;
        record.header.code = code;
        record.control = &m_tree->GetTree();
        return m_tree->SendMessage(WM_NOTIFY, CVantorDbObjectsTree::kTreeId, reinterpret_cast<LPARAM>(&record));
    }
    bool ButtonShown(UINT command) const
    {
        CCtrlButton* const button = m_tree->GetCaption().GetButton(command);
        return button != nullptr && button->IsWindowVisible();
    }
    bool ButtonPressed(UINT command) const
    {
        CCtrlButton* const button = m_tree->GetCaption().GetButton(command);
        return button != nullptr && button->GetCheck() != 0;
    }

    CVantorPaneCreators m_creators;
    CVantorBarActivitiesObjects* m_bar = nullptr;
    CVantorBarObjects* m_page = nullptr;
    CVantorBarObjectsTree* m_tree = nullptr;
};

TEST_F(ObjectsTreeTest, KindButtonsAndSpecialListsSwitchTheTree)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    Click(kRoomButton);
    EXPECT_TRUE(m_tree->IsKindMode());
    EXPECT_EQ(m_tree->GetShownKind(), kKindRoom);
    EXPECT_TRUE(ButtonPressed(kRoomButton));
    EXPECT_FALSE(ButtonPressed(kTeacherButton));
    EXPECT_TRUE(m_tree->GetTree().m_bSortable);
    EXPECT_FALSE(ButtonShown(CVantorDbObjectsTree::kVocabularyList));
    EXPECT_EQ(m_tree->GetTree().GetItemCount(), static_cast<int>(Live(kKindRoom).size()));

    // Each special list shows the institution's own rows.
    for (const auto& [list, rows] : {std::pair{CVantorDbObjectsTree::kInstitutionList, &School().GetTrees().m_settings},
                                     std::pair{CVantorDbObjectsTree::kPropertiesList, &School().GetTrees().m_kinds},
                                     std::pair{CVantorDbObjectsTree::kVocabularyList, &School().GetTrees().m_vocabulary}}) {
        m_tree->ShowSpecialList(list);
        EXPECT_EQ(m_tree->GetTree().GetDataTree(), rows) << list;
        EXPECT_GT(m_tree->GetTree().GetItemCount(), 0) << list;
    }
    EXPECT_FALSE(m_tree->IsKindMode());
    EXPECT_EQ(m_tree->GetShownSpecialList(), CVantorDbObjectsTree::kVocabularyList);
    EXPECT_FALSE(m_tree->GetTree().m_bSortable);
    EXPECT_FALSE(ButtonShown(kRoomButton));
    EXPECT_TRUE(ButtonShown(CVantorDbObjectsTree::kVocabularyList));
    EXPECT_TRUE(ButtonPressed(CVantorDbObjectsTree::kVocabularyList));
    EXPECT_FALSE(ButtonPressed(CVantorDbObjectsTree::kInstitutionList));

    Click(kTeacherButton);
    EXPECT_TRUE(m_tree->IsKindMode());
    EXPECT_EQ(m_tree->GetShownKind(), kKindTeacher);
    EXPECT_TRUE(ButtonShown(kTeacherButton));
    EXPECT_FALSE(ButtonShown(CVantorDbObjectsTree::kVocabularyList));
}

TEST_F(ObjectsTreeTest, TheStripTakesTheCaptionHeightAndTheTreeLiesInsetBelowIt)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    m_tree->MoveWindow(0, 0, 300, 400);
    const auto placed = [this](CWnd& child) {
        CRect rect;
        child.GetWindowRect(&rect);
        m_tree->ScreenToClient(&rect);
        return rect;
    };
    CRect client;
    m_tree->GetClientRect(&client);
    EXPECT_EQ(placed(m_tree->GetCaption()), CRect(0, 0, client.right + 1, UiBarHeight));
    EXPECT_EQ(placed(m_tree->GetTree()), CRect(2, UiBarHeight + 5, client.right, client.bottom - 1));
}

// The rows a kind button brings into a tree that has its size already are hit by a click on their
// cells, in kind mode and again after editing mode resets the rows.
TEST_F(ObjectsTreeTest, AKindShownInASizedTreeHasItsColumnsAcrossTheTree)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    m_tree->MoveWindow(0, 0, 300, 400);
    DrainMessages();
    CCtrlTree& tree = m_tree->GetTree();
    const auto hitsFirstTeacher = [&] {
        const HTREEITEM item = tree.FindItemByObject(Live(kKindTeacher).front(), nullptr, true);
        if (item == nullptr)
            return false;
        const CRect cell = tree.GetCellRect(item, 0, 0, 0);
        int column = -1;
        return cell.Width() > 0 && tree.HitTest(cell.CenterPoint().x, cell.CenterPoint().y, &column, nullptr) == item
            && column == 0;
    };
    Click(kRoomButton);
    Click(kTeacherButton);
    EXPECT_TRUE(hitsFirstTeacher());
    m_tree->SetEditMode(true);
    EXPECT_TRUE(hitsFirstTeacher());
    m_tree->SetEditMode(false);
}

// The text an empty list shows: the kind's plural name over the hint of the plus button, where the
// document allows adding (a read-only one does not, below); the special lists show none.
TEST_F(ObjectsTreeTest, AnEmptyListNamesItsKindAndHowToAdd)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    Click(kRoomButton);
    EXPECT_EQ(m_tree->GetTree().GetEmptyText(), GetKindPluralName(kKindRoom) + L":\n" + GetPhrase(6152));
    m_tree->ShowSpecialList(CVantorDbObjectsTree::kVocabularyList);
    EXPECT_EQ(m_tree->GetTree().GetEmptyText(), CString());
}

TEST_F(ObjectsTreeTest, EditingModeGivesTheColumnsTheEditorsOfTheirValueTypes)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    Click(kRoomButton);
    CCtrlTree& tree = m_tree->GetTree();
    HTREEITEM room = tree.FindItemByObject(Live(kKindRoom).front(), nullptr, true);
    ASSERT_NE(room, nullptr);
    const int name = tree.FindColumnByType(kPropName);
    ASSERT_GE(name, 0);
    int kind = -1;
    tree.GetItemEditKind(room, name, kind, false);
    EXPECT_EQ(kind, 0);
    EXPECT_FALSE(tree.m_bEditable);

    m_tree->SetEditMode(true);
    room = tree.FindItemByObject(Live(kKindRoom).front(), nullptr, true);
    tree.GetItemEditKind(room, name, kind, false);
    EXPECT_EQ(kind, 2);
    EXPECT_TRUE(tree.m_bEditable);
    // Another kind keeps editing mode.
    Click(kTeacherButton);
    HTREEITEM teacher = tree.FindItemByObject(Live(kKindTeacher).front(), nullptr, true);
    tree.GetItemEditKind(teacher, tree.FindColumnByType(kPropName), kind, false);
    EXPECT_EQ(kind, 2);

    m_tree->SetEditMode(false);
    EXPECT_FALSE(tree.m_bEditable);
}

TEST_F(ObjectsTreeTest, CopiedRoomsPasteAsNewRoomsInOneStep)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    Click(kRoomButton);
    const std::vector<CObj*> rooms = Live(kKindRoom);
    ASSERT_GE(rooms.size(), 2u);
    Select({rooms[0], rooms[1]});
    m_tree->CopyObjects();
    EXPECT_EQ(m_tree->GetStoredObjects().GetSavedObjects().GetCount(), 2);

    m_tree->PasteObjects();
    const std::vector<CObj*> after = Live(kKindRoom);
    ASSERT_EQ(after.size(), rooms.size() + 2);
    std::vector<CObj*> made(after.begin() + static_cast<long>(rooms.size()), after.end());
    EXPECT_EQ(made[0]->m_strName, rooms[0]->m_strName);
    EXPECT_EQ(made[1]->m_strName, rooms[1]->m_strName);
    EXPECT_NE(made[0]->m_strId, rooms[0]->m_strId);
    EXPECT_NE(made[0]->m_strId, made[1]->m_strId);
    // The new rooms are the selection.
    m_tree->CollectSelection();
    EXPECT_EQ(m_tree->GetSelection().GetCount(), 2);
    EXPECT_GE(m_tree->GetSelection().Find(made[0]->m_selfRef), 0);

    // One Undo takes both away, and the tree follows it, keeping the scroll and the rows that stay.
    CCtrlTree& tree = m_tree->GetTree();
    Select({rooms[1]});
    m_view->GetDoc()->GetUndo().UndoLastStep();
    DrainMessages();
    EXPECT_EQ(Live(kKindRoom).size(), rooms.size());
    EXPECT_EQ(tree.GetItemCount(), static_cast<int>(rooms.size()));
    EXPECT_EQ(tree.FindItemByObject(made[0], nullptr, true), nullptr);
    m_tree->CollectSelection();
    EXPECT_EQ(m_tree->GetSelection(), CDataObjs(rooms[1]->m_selfRef));
    m_view->GetDoc()->GetUndo().RedoLastStep();
    DrainMessages();
    EXPECT_EQ(tree.GetItemCount(), static_cast<int>(rooms.size()) + 2);
}

TEST_F(ObjectsTreeTest, PasteIntoAKindThatRefusesItChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    Click(kRoomButton);
    Select({Live(kKindRoom).front()});
    m_tree->CopyObjects();
    Click(kTeacherButton);
    Select({Live(kKindTeacher).front()});
    const size_t rooms = Live(kKindRoom).size();
    const size_t teachers = Live(kKindTeacher).size();
    m_tree->PasteObjects();
    EXPECT_EQ(Live(kKindRoom).size(), rooms);
    EXPECT_EQ(Live(kKindTeacher).size(), teachers);
}

TEST_F(ObjectsTreeTest, PastedMembersTakeTheSelectedGroupOrTheirOwnOrTheirNewOne)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    std::vector<CObj*> divided;
    for (CObj* group : Live(kKindGroup))
        if (group->GetParents()->IsEmpty() && group->GetChildren()->GetCount() >= 2)
            divided.push_back(group);
    ASSERT_GE(divided.size(), 2u);
    CObj* const whole = divided[0];
    CObj* const other = divided[1];
    CObj* const member = whole->GetChildren()->GetAt(0).m_pObj;
    m_tree->ShowKind(kKindGroup);

    Select({member});
    m_tree->CopyObjects();
    struct Case {
        const char* name;
        CObj* selected;
        CObj* parent;
    };
    for (const Case& c : {Case{"onto a group", other, other}, Case{"with nothing selected", nullptr, whole}}) {
        SCOPED_TRACE(c.name);
        const size_t before = Live(kKindGroup).size();
        if (c.selected != nullptr)
            Select({c.selected});
        else
            ClearSelection();
        m_tree->PasteObjects();
        const std::vector<CObj*> groups = Live(kKindGroup);
        ASSERT_EQ(groups.size(), before + 1);
        EXPECT_EQ(*groups.back()->GetParents(), CDataObjs(c.parent->m_selfRef));
    }

    // A group with its members: the new members are the new group's.
    Select({whole, whole->GetChildren()->GetAt(0).m_pObj, whole->GetChildren()->GetAt(1).m_pObj});
    m_tree->CopyObjects();
    ClearSelection();
    const size_t before = Live(kKindGroup).size();
    m_tree->PasteObjects();
    const std::vector<CObj*> groups = Live(kKindGroup);
    ASSERT_EQ(groups.size(), before + 3);
    CObj* const copy = groups[before];
    EXPECT_TRUE(copy->GetParents()->IsEmpty());
    EXPECT_EQ(*groups[before + 1]->GetParents(), CDataObjs(copy->m_selfRef));
    EXPECT_EQ(*groups[before + 2]->GetParents(), CDataObjs(copy->m_selfRef));
}

TEST_F(ObjectsTreeTest, AWeekIsCopiedWithItsDaysAndADayAlone)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    Click(kDayButton);
    const std::vector<CObj*> weeks = Live(kKindWeek);
    ASSERT_FALSE(weeks.empty());
    CObj* const week = weeks.front();
    const CDataObjs* const days = week->GetCachedDescendants(true);
    ASSERT_NE(days, nullptr);
    ASSERT_GT(days->GetCount(), 0);

    Select({week});
    m_tree->CopyObjects();
    EXPECT_EQ(m_tree->GetStoredObjects().GetSavedObjects().GetCount(), 1 + days->GetCount());

    Select({days->GetAt(0).m_pObj});
    m_tree->CopyObjects();
    EXPECT_EQ(m_tree->GetStoredObjects().GetSavedObjects().GetCount(), 1);
}

TEST_F(ObjectsTreeTest, DoubleClickShowsTheFirstSelectedTeacherUnlessEditingAndAllOfThemInAvailabilityMode)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    Click(kTeacherButton);
    const std::vector<CObj*> teachers = Live(kKindTeacher);
    ASSERT_GE(teachers.size(), 3u);
    Select({teachers[1], teachers[2]});
    // The selection reaches the properties pane as a selection of objects.
    EXPECT_NE(std::find(g_told.begin(), g_told.end(), "properties selection 3"), g_told.end());
    CCtrlTreeNotify click;
    Notify(TREEN_DBLCLK, click);
    DrainMessages();
    ASSERT_NE(m_view->GetActiveBrowse(), nullptr);
    EXPECT_EQ(m_view->GetActiveBrowse()->m_objects, CDataObjs(teachers[1]->m_selfRef));

    m_tree->SetEditMode(true);
    Select({teachers[0]});
    Notify(TREEN_DBLCLK, click);
    DrainMessages();
    EXPECT_EQ(m_view->GetActiveBrowse()->m_objects, CDataObjs(teachers[1]->m_selfRef));

    // In availability mode every selected teacher goes.
    m_tree->SetEditMode(false);
    m_page->OnAvailabilityToggle();
    ASSERT_TRUE(m_page->IsAvailabilityMode());
    Select({teachers[1], teachers[2]});
    Notify(TREEN_DBLCLK, click);
    DrainMessages();
    CDataObjs both(teachers[1]->m_selfRef);
    both.Add(teachers[2]->m_selfRef);
    EXPECT_EQ(m_view->GetActiveBrowse()->m_objects, both);
}

TEST_F(ObjectsTreeTest, ASpecialListsRowGoesToThePropertiesPaneButAPropertiesListsKindRowDoesNot)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    CCtrlTree& tree = m_tree->GetTree();
    const auto selectRow = [&](HTREEITEM row) {
        g_told.clear();
        CDataArrMap<HTREEITEM> items;
        items.Add(row);
        tree.SetSelectedItems(items, true);
        DrainMessages();
        return std::vector<std::string>(g_told.begin(), g_told.end());
    };
    const struct {
        int list;
        const char* told;
    } cases[] = {{CVantorDbObjectsTree::kInstitutionList, "properties selection 0"},
                 {CVantorDbObjectsTree::kVocabularyList, "properties selection 1"}};
    for (const auto& entry : cases) {
        m_tree->ShowSpecialList(entry.list);
        const HTREEITEM row = tree.GetRootItem();
        ASSERT_NE(row, nullptr) << entry.list;
        const std::vector<std::string> told = selectRow(row);
        EXPECT_NE(std::find(told.begin(), told.end(), entry.told), told.end()) << entry.list;
        // The special lists' rows show their icons at 24 pixels.
        CGrfxImage image;
        tree.GetItemDrawImage(row, image);
        EXPECT_EQ(image.GetSizeClass(), 2) << entry.list;
    }

    m_tree->ShowSpecialList(CVantorDbObjectsTree::kPropertiesList);
    const HTREEITEM kindRow = tree.GetRootItem();
    ASSERT_NE(kindRow, nullptr);
    const std::vector<std::string> ofKind = selectRow(kindRow);
    EXPECT_TRUE(std::none_of(ofKind.begin(), ofKind.end(),
                             [](const std::string& told) { return told.rfind("properties", 0) == 0; }));
    const HTREEITEM propertyRow = CCtrlTree::GetChildItem(kindRow);
    ASSERT_NE(propertyRow, nullptr);
    const std::vector<std::string> ofProperty = selectRow(propertyRow);
    EXPECT_NE(std::find(ofProperty.begin(), ofProperty.end(), "properties selection 2"), ofProperty.end());

    // Objects draw their kinds' images at their own sizes.
    Click(kTeacherButton);
    const HTREEITEM teacher = tree.FindItemByObject(Live(kKindTeacher).front(), nullptr, true);
    ASSERT_NE(teacher, nullptr);
    CGrfxImage image;
    tree.GetItemDrawImage(teacher, image);
    EXPECT_EQ(image.GetSizeClass(), CCtrlTree::GetNode(teacher)->GetItem().GetImage().sizeClass);
}

TEST_F(ObjectsTreeTest, VocabularyChecksWriteTheKindsSwitch)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    m_tree->ShowSpecialList(CVantorDbObjectsTree::kVocabularyList);
    CCtrlTree& tree = m_tree->GetTree();
    // The rooms' heading among the institution's vocabulary rows carries their switch.
    const UINT roomPhrase = 2581;
    const HTREEITEM row = tree.FindItemByData(roomPhrase, nullptr, false);
    ASSERT_NE(row, nullptr);
    const int propId = static_cast<int>(GetKindSwitchPhrase(roomPhrase)) + 297;
    for (const auto& [checked, stored] : {std::pair{0, L"0"}, std::pair{1, L""}}) {
        CCtrlTreeNotify record;
        record.item = row;
        record.value = checked;
        Notify(TREEN_UPDATED, record);
        EXPECT_FALSE(record.revert);
        CObjProperty value;
        School().m_vocabulary.GetPropertyValue(value, propId);
        EXPECT_EQ(value.ToText(0), CString(stored)) << checked;
    }
}

// Texts typed into the Vocabulary and Institution lists, each one step: the second column of a weekday
// or a conflict row is its paired phrase; the type takes no typed text.
TEST_F(ObjectsTreeTest, VocabularyAndInstitutionEditsStoreTheirRowsTexts)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    CObj& vocabulary = School().m_vocabulary;
    CObj& school = School();
    const auto valueOf = [](CObj& holder, int propId) {
        CObjProperty value;
        return holder.GetPropertyValue(value, propId).ToText(0);
    };
    const struct {
        int list;
        DWORD row;
        int column;
        const wchar_t* text;
        CObj* holder;
        int stored;
    } cases[] = {
        {CVantorDbObjectsTree::kVocabularyList, 206, 0, L"Sun", &vocabulary, 206 + 297},
        {CVantorDbObjectsTree::kVocabularyList, 206, 1, L"Su", &vocabulary, 213 + 297},
        {CVantorDbObjectsTree::kVocabularyList, 5536, 1, L"Other", &vocabulary, 5548 + 297},
        {CVantorDbObjectsTree::kInstitutionList, kPropSchoolName, 1, L"Lakeside", &school, kPropSchoolName},
        {CVantorDbObjectsTree::kInstitutionList, kPropSchoolType, 1, L"typed", &school, -1},
    };
    const CString name = valueOf(school, kPropSchoolName);
    for (const auto& [list, data, column, text, holder, stored] : cases) {
        m_tree->ShowSpecialList(list);
        CCtrlTreeNotify record;
        record.item = m_tree->GetTree().FindItemByData(data, nullptr, true);
        ASSERT_NE(record.item, nullptr) << data;
        record.column = column;
        record.text = text;
        Notify(TREEN_ITEMEDITED, record);
        EXPECT_EQ(record.revert, stored < 0) << data;
        if (stored >= 0) {
            EXPECT_EQ(valueOf(*holder, stored), CString(text)) << data;
        }
    }
    m_view->GetDoc()->GetUndo().UndoLastStep();
    DrainMessages();
    EXPECT_EQ(valueOf(school, kPropSchoolName), name) << "the name's edit was one step";

    // Another institution type ticked under the type row.
    m_tree->ShowSpecialList(CVantorDbObjectsTree::kInstitutionList);
    CCtrlTree& tree = m_tree->GetTree();
    const HTREEITEM typeRow = tree.FindItemByData(kPropSchoolType, nullptr, false);
    ASSERT_NE(typeRow, nullptr);
    HTREEITEM other = nullptr;
    for (HTREEITEM child = CCtrlTree::GetChildItem(typeRow); child != nullptr && other == nullptr;
         child = CCtrlTree::GetNextSiblingItem(child, false))
        if (static_cast<int>(tree.GetItemData(child)) != School().m_type)
            other = child;
    ASSERT_NE(other, nullptr);
    CCtrlTreeNotify chosen;
    chosen.item = other;
    chosen.value = 1;
    Notify(TREEN_CHECKCHANGED, chosen);
    EXPECT_FALSE(chosen.revert);
    EXPECT_EQ(School().m_type, static_cast<int>(tree.GetItemData(other)));
}

// The type row's drop-down: the entry ticked there becomes the institution's type in one step, and a
// drop-down with nothing ticked changes nothing.
TEST_F(ObjectsTreeTest, TheTypeDropDownsChoiceIsStoredAsOneStep)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    m_tree->ShowSpecialList(CVantorDbObjectsTree::kInstitutionList);
    CDataTree& types = School().GetTrees().m_types;
    CDataTreeNode* other = nullptr;
    for (CDataTreeNode* type = types.GetRoot()->GetFirstChild(); type != nullptr && other == nullptr; type = type->GetNext())
        if (static_cast<int>(type->GetItem().GetData()) != School().m_type)
            other = type;
    ASSERT_NE(other, nullptr);
    const int before = School().m_type;
    CCtrlTree drop;
    ASSERT_TRUE(drop.Create(WS_CHILD, CRect(0, 0, 200, 200), m_tree, 1));
    drop.SetDataTree(&types, true, false, true);

    // Edited through the drop-down, which the record names as its control.
    const auto edit = [&](CCtrlTreeNotify& record) {
        record.header.hwndFrom = m_tree->GetTree().m_hWnd;
        record.header.idFrom = CVantorDbObjectsTree::kTreeId;
        record.header.code = TREEN_ITEMEDITED;
        record.control = &drop;
        m_tree->SendMessage(WM_NOTIFY, CVantorDbObjectsTree::kTreeId, reinterpret_cast<LPARAM>(&record));
    };
    CCtrlTreeNotify record;
    record.item = m_tree->GetTree().FindItemByData(kPropSchoolType, nullptr, false);
    ASSERT_NE(record.item, nullptr);
    record.column = 1;
    edit(record);
    EXPECT_TRUE(record.revert);
    EXPECT_EQ(School().m_type, before);

    CCtrlTreeChoices ticked;
    ticked.Add(CCtrlTreeChoice(other, 1));
    drop.SetChoices(ticked, false);
    record.revert = false;
    edit(record);
    EXPECT_FALSE(record.revert);
    EXPECT_EQ(School().m_type, static_cast<int>(other->GetItem().GetData()));
    m_view->GetDoc()->GetUndo().UndoLastStep();
    DrainMessages();
    EXPECT_EQ(School().m_type, before);
    drop.DestroyWindow();
}

TEST_F(ObjectsTreeTest, WithoutTheFirstKindsATreeStartsOnEquipmentAndKeepsTheirButtonsPlaces)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    const auto placeOf = [](CVantorBarObjectsTree& bar, UINT command) {
        CRect rect;
        bar.GetCaption().GetButton(command)->GetWindowRect(&rect);
        bar.ScreenToClient(&rect);
        return rect;
    };
    m_tree->ShowSpecialList(CVantorDbObjectsTree::kVocabularyList);
    CCtrlTree& tree = m_tree->GetTree();
    for (const UINT kind : {2576u, 2575u, 3441u, 2577u, 2581u}) {
        CCtrlTreeNotify record;
        record.item = tree.InsertItem(CDataStringID(L"kind"), TVI_ROOT, TVI_LAST);
        tree.SetItemData(record.item, kind);
        Notify(TREEN_UPDATED, record);
    }
    CVantorBarObjects page(*m_view);
    ASSERT_TRUE(page.Create(*m_bar, WS_CHILD | WS_VISIBLE));
    // Wide enough that no button shrinks.
    page.MoveWindow(0, 0, 800, 300);
    CVantorBarObjectsTree& fresh = page.GetTreeBar();
    EXPECT_EQ(fresh.GetShownKind(), kKindEquipment);
    EXPECT_FALSE(fresh.GetCaption().GetButton(kRoomButton)->IsWindowVisible());
    EXPECT_FALSE(fresh.GetCaption().GetButton(kTeacherButton)->IsWindowVisible());
    EXPECT_TRUE(fresh.GetCaption().GetButton(kDayButton)->IsWindowVisible());
    // The hidden buttons before it give up no room.
    EXPECT_GE(placeOf(fresh, 3843).left, fresh.GetCaption().GetElementRect(3843).left);
}

TEST_F(ObjectsTreeTest, AnEditInEditingModeIsOneStepAndRowsWithoutObjectsOfTheirOwnRefuseIt)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    Click(kRoomButton);
    m_tree->SetEditMode(true);
    CObj* const room = Live(kKindRoom).front();
    const CString name = room->m_strName;
    CCtrlTree& tree = m_tree->GetTree();
    CCtrlTreeNotify record;
    record.item = tree.FindItemByObject(room, nullptr, true);
    record.column = tree.FindColumnByType(kPropName);
    record.text = L"Laboratory";
    Notify(TREEN_ITEMEDITED, record);
    EXPECT_FALSE(record.revert);
    EXPECT_EQ(room->m_strName, CString(L"Laboratory"));
    m_view->GetDoc()->GetUndo().UndoLastStep();
    DrainMessages();
    EXPECT_EQ(room->m_strName, name);
    EXPECT_EQ(tree.GetItemText(record.item, record.column, false, nullptr, nullptr), name)
        << "the row shows the name the Undo brought back";

    // A row of a group's students stands for no room of its own.
    tree.SetItemData(record.item, kKindGroupStudents);
    record.revert = false;
    Notify(TREEN_ITEMEDITED, record);
    EXPECT_TRUE(record.revert);
    EXPECT_EQ(room->m_strName, name);
}

TEST_F(ObjectsTreeTest, APropertiesEditOnAReadOnlyDocumentKeepsTheOldName)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample(true));
    m_tree->ShowSpecialList(CVantorDbObjectsTree::kPropertiesList);
    CObjs* const rooms = School().GetObjs(kKindRoom);
    CObjPropertyInfo* const info = rooms->m_infos.Find(kPropName);
    ASSERT_NE(info, nullptr);
    const CString name = info->GetCaption().GetText();
    CCtrlTree& tree = m_tree->GetTree();
    const HTREEITEM row = tree.FindItemByObject(info, nullptr, true);
    ASSERT_NE(row, nullptr) << "the rooms' name among the institution's property rows";
    CCtrlTreeNotify record;
    record.item = row;
    record.column = 0;
    record.text = L"Label";
    Notify(TREEN_ITEMEDITED, record);
    EXPECT_TRUE(record.revert);
    EXPECT_EQ(info->GetCaption().GetText(), name);
    EXPECT_EQ(tree.GetItemText(row, 0, false, nullptr, nullptr), name);

    Click(kRoomButton);
    EXPECT_EQ(tree.GetEmptyText(), CString()) << "nothing may be added";
}

TEST_F(ObjectsTreeTest, SortItemsOnlyOnTheResourceKindsNameAndCode)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    struct Case {
        int kind;
        int propId;
        bool offered;
    };
    for (const Case& c : {Case{kKindRoom, kPropShortName, true}, Case{kKindRoom, kPropName, true},
                          Case{kKindTeacher, kPropNote, false}, Case{kKindDay, kPropName, false}}) {
        m_tree->ShowKind(c.kind);
        EXPECT_EQ(m_tree->OffersSortItems(c.propId), c.offered) << c.kind << " " << c.propId;
    }
    for (const bool withSort : {true, false}) {
        CMenu menu;
        ASSERT_TRUE(CVantorBarObjectsTree::BuildSortMenu(menu, withSort));
        std::vector<UINT> commands;
        for (int i = 0; i < menu.GetMenuItemCount(); ++i)
            if (const UINT id = menu.GetMenuItemID(i); id != 0)
                commands.push_back(id);
        const std::vector<UINT> expected = withSort ? std::vector<UINT>{6339, 6340, 6465, 3588} : std::vector<UINT>{3588};
        EXPECT_EQ(commands, expected);
        CString text;
        menu.GetMenuString(0, text, MF_BYPOSITION);
        EXPECT_EQ(text, withSort ? CString(L"Sort By Name") : CString(L"Columns"));
    }
}

TEST_F(ObjectsTreeTest, TheSortMenusCommandsSetTheOrderOrOpenTheColumns)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    Click(kRoomButton);
    CObjs* const rooms = School().GetObjs(kKindRoom);
    for (const auto& [command, mode] : {std::pair{6340u, CObjs::kSortByShortName}, std::pair{6465u, CObjs::kSortCustom},
                                        std::pair{6339u, CObjs::kSortByName}}) {
        m_tree->OnSortMenuCommand(command);
        CObjProperty value;
        rooms->GetPropertyValue(value, kPropSortBy);
        EXPECT_EQ(value.ToText(CObjProperty::kTextWriteZero), CString(std::to_wstring(mode).c_str())) << command;
    }
    m_tree->OnSortMenuCommand(CVantorBarObjectsTree::kColumnsCommand);
    DrainMessages();
    EXPECT_EQ(m_bar->GetActiveTab(), CVantorBarActivitiesObjects::kTabInstitution);
    EXPECT_FALSE(m_tree->IsKindMode());
    EXPECT_EQ(m_tree->GetShownSpecialList(), CVantorDbObjectsTree::kPropertiesList);
}

// Availability mode on a lesson's time: the image thread marks every teacher from its conflicts there,
// asking the states of the bar's thread; the lesson's own teacher is busy then.
class ObjectsTreeStatesTest : public ObjectsTreeTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OpenSample());
        Click(kTeacherButton);
        for (CObj* const obj : Live(kKindActivity)) {
            auto* const activity = dynamic_cast<CObjActivity*>(obj);
            if (activity == nullptr || activity->GetRefs(kKindTeacher).IsEmpty())
                continue;
            const CSchedCellPtr cells = m_view->GetDoc()->GetObjectCells(activity, -1, -1, false, false, false);
            if (cells.IsEmpty())
                continue;
            m_busy = activity->GetRefs(kKindTeacher).GetAt(0).m_pObj;
            m_lessonTime = cells.GetFilter();
            break;
        }
        ASSERT_NE(m_busy, nullptr) << "the sample has a placed lesson with a teacher";
    }
    void SelectTime(CSchedFilter filter) const
    {
        m_page->OnSelectionChanged(m_view, nullptr, &filter, nullptr);
        DrainMessages();
    }
    // The teachers' rows, once the last update has stamped them all.
    std::vector<CDataTreeNode*> MarkedTeachers() const
    {
        CCtrlTree& tree = m_tree->GetTree();
        std::vector<CDataTreeNode*> rows;
        for (HTREEITEM row = tree.GetRootItem(); row != nullptr; row = tree.GetNextItem(row, nullptr, true, false, false, false))
            if (CObj* const obj = tree.GetItemObject(row); obj != nullptr && obj->m_kind == kKindTeacher)
                rows.push_back(CCtrlTree::GetNode(row));
        const int generation = tree.GetImageGeneration();
        const auto stamped = [&] {
            return std::ranges::all_of(rows, [&](const CDataTreeNode* node) { return node->GetItem().GetImageStamp() == generation; });
        };
        for (int wait = 0; wait < 500 && !stamped(); ++wait) {
            DrainMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(stamped());
        return rows;
    }

    CObj* m_busy = nullptr;
    CSchedFilter m_lessonTime;
};

TEST_F(ObjectsTreeStatesTest, EachTeacherIsMarkedFromItsConflictsAtTheSelectedTime)
{
    SelectTime(m_lessonTime);
    m_page->OnAvailabilityToggle();
    ASSERT_TRUE(m_page->IsAvailabilityMode());
    const std::vector<CDataTreeNode*> rows = MarkedTeachers();
    ASSERT_FALSE(rows.empty());
    CSchedConflicts& conflicts = m_view->GetDoc()->GetConflicts();
    for (const CDataTreeNode* node : rows) {
        CObj* const teacher = node->GetItem().GetItemObject();
        const int flags = conflicts.GetCellConflicts(teacher->m_selfRef, m_lessonTime, CDataObj(), nullptr, nullptr);
        EXPECT_EQ(static_cast<int>(node->GetItem().GetImageOptions()), ConflictFlagsToState(flags))
            << static_cast<const wchar_t*>(teacher->GetName());
        if (teacher == m_busy) {
            EXPECT_NE(node->GetItem().GetImageOptions() & 0xFF, 0u) << "the lesson's teacher is busy then";
        }
    }

    // Off: the tree is filled again, its rows without marks.
    m_page->OnAvailabilityToggle();
    CCtrlTree& tree = m_tree->GetTree();
    const HTREEITEM busy = tree.FindItemByObject(m_busy, nullptr, true);
    ASSERT_NE(busy, nullptr);
    EXPECT_EQ(CCtrlTree::GetNode(busy)->GetItem().GetImageOptions(), 0u);
}

TEST_F(ObjectsTreeStatesTest, MarksAreComputedAgainOnlyForAnotherTimeOrWhenForced)
{
    SelectTime(m_lessonTime);
    m_page->OnAvailabilityToggle();
    MarkedTeachers();
    CCtrlTree& tree = m_tree->GetTree();
    const int generation = tree.GetImageGeneration();
    SelectTime(m_lessonTime);
    EXPECT_EQ(tree.GetImageGeneration(), generation) << "the same time range";

    SelectTime(CSchedFilter());
    EXPECT_NE(tree.GetImageGeneration(), generation) << "another time range";
    MarkedTeachers();
    const int other = tree.GetImageGeneration();
    m_tree->UpdateStates(nullptr, true);
    EXPECT_NE(tree.GetImageGeneration(), other) << "a forced update";
    MarkedTeachers();
}

// An edit takes the document's write lock while the image thread's pass may hold the read lock and wait
// for the states it asks of this thread: the wait for the lock serves those calls, so both end.
TEST_F(ObjectsTreeStatesTest, AnEditDuringAPassEndsAndThePassWithIt)
{
    SelectTime(m_lessonTime);
    m_page->OnAvailabilityToggle();
    m_tree->SetEditMode(true);
    CCtrlTree& tree = m_tree->GetTree();
    const auto started = std::chrono::steady_clock::now();
    m_tree->UpdateStates(nullptr, true);
    CCtrlTreeNotify record;
    record.item = tree.FindItemByObject(m_busy, nullptr, true);
    ASSERT_NE(record.item, nullptr);
    record.column = tree.FindColumnByType(kPropName);
    record.text = L"Renamed";
    Notify(TREEN_ITEMEDITED, record);
    EXPECT_FALSE(record.revert);
    EXPECT_EQ(m_busy->m_strName, CString(L"Renamed"));
    EXPECT_FALSE(MarkedTeachers().empty());
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

// The organisation strip over the tree, its tabs by their organisations.
class ObjectsOrganisationsTest : public ObjectsTreeTest {
protected:
    int Position(int organisation) const
    {
        return m_page->GetOrganisationStrip().FindTabByData(reinterpret_cast<void*>(static_cast<INT_PTR>(organisation)));
    }
    bool Shown(int organisation) const { return m_page->GetOrganisationStrip().IsTabVisible(Position(organisation)); }
    CString Label(int organisation) const { return m_page->GetOrganisationStrip().GetTabLabel(Position(organisation)); }
    void Choose(int organisation) const
    {
        m_page->GetOrganisationStrip().ActivateTabByUser(Position(organisation));
        DrainMessages();
    }
    void Browse(CObj* obj) const
    {
        CSchedBrowse browse(obj->m_kind);
        browse.m_objectKind = obj->m_kind;
        browse.m_objects.Add(obj->m_selfRef);
        m_page->OnBrowseChanged(browse);
        DrainMessages();
    }
};

TEST_F(ObjectsOrganisationsTest, DaysAndPeriodsShowOnlyTheFirstTabUnderTheirModesName)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    const bool otherMode = School().IsCurrentMode();
    for (const auto& [button, name] : {std::pair{kDayButton, otherMode ? 3765 : 3887},
                                       std::pair{3616u, otherMode ? 2503 : 3834}}) {
        Click(button);
        EXPECT_EQ(Label(CVantorBarObjects::kOrgAll), GetPhrase(static_cast<UINT>(name))) << button;
        for (int organisation = CVantorBarObjects::kOrgByGroups; organisation <= CVantorBarObjects::kOrgShared2; ++organisation)
            EXPECT_FALSE(Shown(organisation)) << button << " " << organisation;
        EXPECT_FALSE(m_page->GetOrganisationStrip().m_bAvailabilityButton) << button;
    }
    Click(kTeacherButton);
    EXPECT_EQ(Label(CVantorBarObjects::kOrgAll), GetKindPluralName(kKindTeacher));
    EXPECT_TRUE(m_page->GetOrganisationStrip().m_bAvailabilityButton);
}

TEST_F(ObjectsOrganisationsTest, ByGroupsListsTheStudentsUnderTheirGroupsAndGoesWithTheKind)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    CObjPropertyInfo* const groups = School().GetObjs(kKindStudent)->m_infos.Find(kPropStudentGroups);
    ASSERT_NE(groups, nullptr);
    groups->m_bEnabled = true;
    Click(kStudentButton);
    ASSERT_TRUE(Shown(CVantorBarObjects::kOrgByGroups)) << "the sample has groups";
    Choose(CVantorBarObjects::kOrgByGroups);
    EXPECT_TRUE(m_page->IsByGroupsActive());
    CCtrlTree& tree = m_tree->GetTree();
    bool studentUnderGroup = false;
    for (HTREEITEM row = tree.GetRootItem(); row != nullptr; row = tree.GetNextItem(row, nullptr, true, false, false, false))
        if (CObj* const obj = tree.GetItemObject(row); obj != nullptr && obj->m_kind == kKindStudent)
            for (HTREEITEM parent = CCtrlTree::GetParentItem(row); parent != nullptr; parent = CCtrlTree::GetParentItem(parent))
                if (CObj* const holder = tree.GetItemObject(parent); holder != nullptr && holder->m_kind == kKindGroup)
                    studentUnderGroup = true;
    EXPECT_TRUE(studentUnderGroup);

    // Rooms have no groups: the tab goes, and the selection with it.
    Click(kRoomButton);
    EXPECT_FALSE(Shown(CVantorBarObjects::kOrgByGroups));
    EXPECT_FALSE(m_page->IsByGroupsActive());
    EXPECT_EQ(m_page->GetOrganisation(), CVantorBarObjects::kOrgAll);
    EXPECT_EQ(tree.GetItemCount(), static_cast<int>(Live(kKindRoom).size()));

    // The students' groups switched off offer no arrangement under groups.
    groups->m_bEnabled = false;
    Click(kStudentButton);
    EXPECT_FALSE(Shown(CVantorBarObjects::kOrgByGroups));
}

TEST_F(ObjectsOrganisationsTest, BrowsesFillTheSharedTabsByTheirKinds)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    Click(kTeacherButton);
    const std::vector<CObj*> teachers = Live(kKindTeacher);
    const std::vector<CObj*> rooms = Live(kKindRoom);
    ASSERT_GE(teachers.size(), 2u);
    ASSERT_FALSE(rooms.empty());
    Browse(Live(kKindActivity).front());
    EXPECT_FALSE(Shown(CVantorBarObjects::kOrgShared1)) << "an activities browse";

    // A second kind goes beside the first while the first's tab is in view.
    Browse(teachers[0]);
    Choose(CVantorBarObjects::kOrgShared1);
    Browse(rooms[0]);
    EXPECT_TRUE(Shown(CVantorBarObjects::kOrgShared1));
    EXPECT_TRUE(Shown(CVantorBarObjects::kOrgShared2));
    EXPECT_EQ(CVantorBarPaneForm::KindOfBrowse(m_page->GetSharedBrowse(1)), kKindTeacher);
    EXPECT_EQ(CVantorBarPaneForm::KindOfBrowse(m_page->GetSharedBrowse(2)), kKindRoom);
    Browse(teachers[1]);
    EXPECT_EQ(m_page->GetSharedBrowse(1).m_objects, CDataObjs(teachers[1]->m_selfRef)) << "the slot of its kind";
    EXPECT_EQ(m_page->GetSharedBrowse(2).m_objects, CDataObjs(rooms[0]->m_selfRef));
    EXPECT_EQ(Label(CVantorBarObjects::kOrgShared1), m_page->GetSharedBrowse(1).GetText());
}

// The students or teachers that an activity brings together: its own and its groups' members.
CDataObjs ActivityPersons(const CObjActivity& activity, int kind)
{
    CDataObjs persons;
    for (const CDataObj& ref : activity.GetRefs(kind).GetElements())
        persons.Add(CDataObj(ref.m_pObj));
    for (const CDataObj& group : activity.GetRefs(kKindGroup).GetElements()) {
        CObjProperty value;
        const CDataObjs members =
            group.m_pObj->GetPropertyValue(value, kind == kKindStudent ? kPropGroupStudents : kPropGroupTeachers).GetRefs();
        for (const CDataObj& ref : members.GetElements())
            persons.Add(CDataObj(ref.m_pObj));
    }
    return persons;
}

// Found the long way, over every activity of the institution.
TEST_F(ObjectsOrganisationsTest, TheSharedTabListsThoseOfTheBrowsedObjectsActivities)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    // A teacher of a lesson with students.
    CObj* teacher = nullptr;
    for (CObj* const obj : Live(kKindActivity))
        if (auto* const activity = dynamic_cast<CObjActivity*>(obj); teacher == nullptr && activity != nullptr
            && !activity->GetRefs(kKindTeacher).IsEmpty() && !ActivityPersons(*activity, kKindStudent).IsEmpty())
            teacher = activity->GetRefs(kKindTeacher).GetAt(0).m_pObj;
    ASSERT_NE(teacher, nullptr) << "the sample has lessons with students";
    CDataObjs expected;
    CObjActivity* throughGroup = nullptr;
    CObj* groupStudent = nullptr;
    for (CObj* const obj : Live(kKindActivity)) {
        auto* const activity = dynamic_cast<CObjActivity*>(obj);
        if (activity == nullptr)
            continue;
        const CDataObjs students = ActivityPersons(*activity, kKindStudent);
        if (ActivityPersons(*activity, kKindTeacher).Find(teacher->m_selfRef) >= 0)
            expected.AddArray(students);
        // A student of one of its groups who is not one of its own students.
        for (const CDataObj& student : students.GetElements())
            if (throughGroup == nullptr && !activity->GetRefs(kKindTeacher).IsEmpty()
                && activity->GetRefs(kKindStudent).Find(student) < 0) {
                throughGroup = activity;
                groupStudent = student.m_pObj;
            }
    }
    expected.Sort(true);

    const CDataObjs students = CollectSharingObjects(CDataObjs(teacher->m_selfRef), kKindStudent);
    ASSERT_EQ(students.GetCount(), expected.GetCount());
    for (int index = 0; index < expected.GetCount(); ++index)
        EXPECT_EQ(students.GetAt(index).m_pObj, expected.GetAt(index).m_pObj) << index;

    // The shown kind the browsed one's: the teacher and those who teach with it.
    const CDataObjs colleagues = CollectSharingObjects(CDataObjs(teacher->m_selfRef), kKindTeacher);
    EXPECT_GE(colleagues.Find(teacher->m_selfRef), 0);

    // A student in an activity only through a group shares its teachers.
    ASSERT_NE(throughGroup, nullptr) << "the sample has a lesson of a group";
    const CDataObjs shared = CollectSharingObjects(CDataObjs(groupStudent->m_selfRef), kKindTeacher);
    for (const CDataObj& ref : throughGroup->GetRefs(kKindTeacher).GetElements())
        EXPECT_GE(shared.Find(ref), 0);

    // On the bar: the teacher's browse in the first shared tab with students shown.
    Click(kStudentButton);
    Browse(teacher);
    Choose(CVantorBarObjects::kOrgShared1);
    EXPECT_EQ(m_tree->GetTree().GetItemCount(), expected.GetCount());
}

TEST(ObjectsTreeQuantities, TheTextSplitsIntoItsTextAndPercentage)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* shown;
        int percent;
    };
    for (const Case& c : {Case{L"6/8\n75", L"6/8", 75}, Case{L"3\n-6", L"3", -6}, Case{L"plain", L"plain", -1},
                          Case{L"\n50", L"", 50}}) {
        CString shown;
        EXPECT_EQ(CVantorBarObjectsTree::SplitQuantityText(c.text, shown), c.percent) << c.text;
        EXPECT_EQ(shown, CString(c.shown));
    }
    EXPECT_FALSE(CVantorBarObjectsTree::DrawQuantityText(L"6/8\n75", nullptr, RECT{0, 0, 100, 20}, 0));
}

TEST(ObjectsTreeQuantities, TheBarFillsThePercentageOfTheCell)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(104, 20, 1, 32, nullptr));
    dc.SelectObject(&bitmap);
    const RECT cell{0, 0, 104, 20};
    // The bar's row below the text's line, where only the fill stands.
    const auto filled = [&dc] {
        int count = 0;
        for (int x = 0; x < 104; ++x)
            count += dc.GetPixel(x, 3) != RGB(255, 255, 255) ? 1 : 0;
        return count;
    };
    struct Case {
        const wchar_t* text;
        bool drawn;
        int filled;
    };
    for (const Case& c : {Case{L"6/8\n75", true, 75}, Case{L"8/8\n100", true, 100}, Case{L"3\n-6", true, 0},
                          Case{L"3\n-1", false, 0}, Case{L"\n75", false, 0}}) {
        dc.FillSolidRect(&cell, RGB(255, 255, 255));
        EXPECT_EQ(CVantorBarObjectsTree::DrawQuantityText(c.text, &dc, cell, 2), c.drawn) << c.text;
        EXPECT_EQ(filled(), c.filled) << c.text;
    }
    EXPECT_FALSE(CVantorBarObjectsTree::DrawQuantityText(L"\n75", nullptr, RECT{0, 0, 100, 20}, 0));
}

}  // namespace
}  // namespace test
