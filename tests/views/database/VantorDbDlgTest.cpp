/*
 * Runs the database dialog on a small document and follows edits from its pages into the working
 * copy and, on OK or Save, into the document as one undo step. Two schools with the same
 * identifiers exist while the dialog is open: School() is the document's and shown.GetSchool() the
 * copy's, and many checks compare the two. Steps given to Run select rows by identifier, type
 * values through the notifications of a properties tree and finish with a command. A derived
 * fixture adds a teacher and covers the general page, with its tabs for properties, vocabulary and
 * the institution.
 */
#include "views/database/VantorDbDlg.h"

#include "app/VantorThreadClient.h"
#include "app/VantorTutorialCheckPoint.h"
#include "controls/ControlMessages.h"
#include "controls/TipBalloons.h"
#include "controls/drop/CtrlDrop.h"
#include "controls/drop/CtrlDropDown.h"
#include "controls/sheet/CtrlBarSheetSideView.h"
#include "controls/tree/CtrlTree.h"
#include "controls/tree/CtrlTreeEditKinds.h"
#include "controls/tree/CtrlTreeNotify.h"
#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "foundation/data/CtrlTreeChoices.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjGroup.h"
#include "model/ObjProperty.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjRoom.h"
#include "model/ObjSubject.h"
#include "model/ObjTeacher.h"
#include "model/Objs.h"
#include "model/institution/LangVocabulary.h"
#include "model/institution/ObjSchool.h"
#include "platform/mfc/WinApp.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/messages/MessagePump.h"
#include "tests/document/TestTimetableFiles.h"
#include "tests/support/StringPrinter.h"
#include "tests/views/dialogs/TestDialogs.h"
#include "views/database/VantorDbGeneralView.h"
#include "views/database/VantorDbKindPages.h"
#include "views/database/VantorDbView.h"
#include "views/database/VantorDbWorkingCopy.h"
#include "vocabulary/GrfxImage.h"
#include "vocabulary/LangPhrase.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

namespace test {
namespace {

class DbDialog : public ScriptedModal<CVantorDbDlg, DbDialog> {
public:
    using ScriptedModal::ScriptedModal;
};

// A shared file's connection of a user who may only view it.
class DbViewOnlyClient final : public CVantorThreadClient {
public:
    CString GetLoginName() const override { return L"Viewer"; }
    void Release() override {}
    // The file in that test is not marked read-only, so this answer alone has to bring about the
    // refusal.
    int GetUserPermission() const override { return kPermissionViewOnly; }
    CString GetDepartments() const override { return CString(); }
    CVantorRemoteConnection* GetSharingClient() override { return nullptr; }
};

// The checkpoints reported while a test runs.
std::vector<CTutorialCheckPoint> g_dbCheckPoints;

class VantorDbDlgTest : public DialogsTest {
protected:
    // readOnly: a file that the user may only read.
    explicit VantorDbDlgTest(bool readOnly = false)
    {
        CVantorFileDesc desc = TimetableDesc(L"", L"");
        // Set on the description before the document is made from it.
        desc.m_bReadOnly = readOnly;
        m_document = GetOrCreateDocument(desc, nullptr);
        School().CreateCollections();
        // R1 and R2 share the capacity 30 and R3 has 20; the test of several selected rooms relies
        // on one equal and one different pair.
        m_r1 = AddRoom(L"R1", L"Room 1", 30);
        m_r2 = AddRoom(L"R2", L"Room 2", 30);
        AddRoom(L"R3", L"Room 3", 20);
        AddShown(new CObjSubject(), L"S1", L"Maths");
        // Cleared before the reporter is set, so a test finds only reports of its own. The
        // reporter stays on until the destructor, so the opening of a dialog is recorded as well.
        g_dbCheckPoints.clear();
        SetTutorialCheckPointReporter([](const CTutorialCheckPoint& point) { g_dbCheckPoints.push_back(point); });
    }
    ~VantorDbDlgTest() override
    {
        // The reporter is set for the whole program, so it is taken off here and does not go on
        // filling the list in later tests.
        SetTutorialCheckPointReporter(nullptr);
        m_document->GetUndo().ClearAll();
        LeaveDocument(m_owner.m_thread);
    }

    CObjSchool& School() { return *m_document->GetSchool(); }
    // Identifier and name are set before Add, so the object enters its collection complete. The
    // collection follows from the object's own kind, and the fixture never deletes what it has
    // handed over.
    CObj* AddShown(CObj* obj, const wchar_t* id, const wchar_t* name)
    {
        obj->m_strId = id;
        obj->m_strName = name;
        School().GetObjs(obj->m_kind)->Add(obj, true, nullptr, false);
        return obj;
    }
    CObj* AddRoom(const wchar_t* id, const wchar_t* name, int capacity)
    {
        CObj* room = AddShown(new CObjRoom(), id, name);
        room->SetPropertyValue(CObjProperty(kPropRoomMaxStudents, CObjPropertyValue(capacity)));
        return room;
    }

    // The page shown, with its window.
    static CVantorDbView& Show(CVantorDbDlg& dialog, int page)
    {
        dialog.GetSheet().SetActivePage(page);
        return *dialog.GetPageView(page);
    }
    // The working objects of the identifiers selected in the page's objects tree, as a click selects them.
    static void Select(CVantorDbDlg& dialog, CVantorDbView& page, std::initializer_list<const wchar_t*> ids)
    {
        CDataArrMap<HTREEITEM> items;
        for (const wchar_t* id : ids) {
            // Looked up in the dialog's school: an object of the document has the same identifier
            // but no row on the page.
            CObj* obj = dialog.GetSchool().FindObjectById(id);
            HTREEITEM item = obj != nullptr ? page.GetObjectsTree()->GetDataTree()->GetObjectItem(obj) : nullptr;
            // An ASSERT leaves only this helper, not the test that called it, so the test's later
            // checks still run, on the earlier selection.
            ASSERT_NE(item, nullptr) << "no row of " << WideToUtf8(id);
            items.Add(item);
        }
        page.GetObjectsTree()->SetSelectedItems(items, true);
        // Called directly, so that the properties tree already shows the new selection when the
        // test looks for a row in it.
        page.UpdateProperties();
    }
    // A row of the properties tree carries its property's id as data word. Null means that the row
    // is not shown, which some tests check for.
    static HTREEITEM Row(CVantorDbView& page, int propId)
    {
        return page.GetPropertiesTree()->FindItemByData(static_cast<DWORD>(propId), TVI_ROOT, true);
    }
    // Column 0 holds the caption and column 1 the value. A selection with different values gives
    // an empty text.
    static CString ValueText(CVantorDbView& page, int propId)
    {
        return page.GetPropertiesTree()->GetItemText(Row(page, propId), 1);
    }
    // The value typed into the row's cell and stored, as the properties tree tells its page.
    static bool TypeValue(CVantorDbView& page, int propId, const wchar_t* text, CString* message = nullptr)
    {
        // Sends the two notifications of a real edit in their order. TREEN_ENDEDIT lets the page
        // check the text and refuse it, and only then does TREEN_ITEMEDITED store it. After a
        // refusal the second is not sent, so the object keeps its value.
        CCtrlTreeNotify record;
        record.header.code = TREEN_ENDEDIT;
        record.item = Row(page, propId);
        record.column = 1;
        record.text = text;
        // Starts as true, so a refusal can only come from the handler clearing it.
        record.accept = true;
        record.control = page.GetPropertiesTree();
        LRESULT result = 0;
        page.OnPropertyEndEdit(&record.header, &result);
        // Copied before the early return, so the caller gets the reason for a refusal as well as a
        // remark on an accepted text.
        if (message != nullptr)
            *message = record.secondText;
        if (!record.accept)
            return false;
        // The same record goes on to the second handler, so whatever the first one changed in it
        // is what gets stored.
        record.header.code = TREEN_ITEMEDITED;
        page.OnPropertyEdited(&record.header, &result);
        return true;
    }
    // The live objects' identifiers in the order of the collection's own tree.
    static CString LiveOrder(CObjs& objs)
    {
        CString ids;
        for (CDataTreeNode* node = objs.m_tree.GetRoot()->GetFirstChild(); node != nullptr; node = node->GetNext()) {
            // A node without an object and an object marked deleted are both passed over. With R1,
            // R2, R3 in the tree and R2 deleted the result is "R1 R3 ", closing blank included.
            if (CObj* obj = node->GetItem().GetItemObject(); obj != nullptr && !obj->IsDeleted())
                ids += obj->m_strId + L" ";
        }
        return ids;
    }
    // The identifier has to exist in the school given, since the object found is used without a
    // check.
    static CString NameOf(CObjSchool& school, const wchar_t* id) { return school.FindObjectById(id)->m_strName; }

    // OK and Save refused with a balloon at the button, the dialog open with its edits, the document as it was.
    void ExpectRefusedWithTheEditsKept()
    {
        // An old balloon is hidden first, so that the text found afterwards belongs to this press.
        // The wait gives the new one time to appear.
        const auto press = [this](DbDialog& shown, UINT button) {
            HideTip();
            shown.SendMessage(WM_COMMAND, button, 0);
            Pass(1000);
        };
        // A refusal must lose nothing and apply nothing: R1 is still "Hall" in the working copy
        // and still "Room 1" in the document.
        const auto expectRefused = [this](DbDialog& shown, UINT button) {
            SCOPED_TRACE(button);
            EXPECT_TRUE(::IsWindow(shown.m_hWnd));
            EXPECT_EQ(NameOf(shown.GetSchool(), L"R1"), L"Hall");
            EXPECT_EQ(m_r1->m_strName, L"Room 1");
            // "View Only" has nine characters and the line end makes ten, so the title has to be
            // the whole first line of the balloon.
            EXPECT_EQ(TipText().Left(10), L"View Only\r") << "why, at the button";
            CRect place;
            shown.GetDlgItem(static_cast<int>(button))->GetWindowRect(&place);
            // Both rectangles are in screen coordinates, so the balloon can be matched with the
            // very button that was pressed.
            EXPECT_TRUE(PointsAt(TipRect(), place));
        };
        DbDialog dialog(*m_document, nullptr, CVantorDbDlg::kRooms);
        // Each press is the last act of its step and its checks open the next one, so the dialog
        // goes on running in between. OK is tried first, then Save on the same unsaved edit.
        const INT_PTR result = dialog.Run({[&](DbDialog& shown) {
                                               CVantorDbView& rooms = Show(shown, CVantorDbDlg::kRooms);
                                               Select(shown, rooms, {L"R1"});
                                               ASSERT_TRUE(TypeValue(rooms, kPropName, L"Hall"));
                                               press(shown, IDOK);
                                           },
                                           [&](DbDialog& shown) {
                                               expectRefused(shown, IDOK);
                                               press(shown, ID_SHEET_SAVE);
                                           },
                                           [&](DbDialog& shown) {
                                               expectRefused(shown, ID_SHEET_SAVE);
                                               shown.EndDialog(IDCANCEL);
                                           }});
        // IDCANCEL comes from the EndDialog of the last step, which shows that neither OK nor Save
        // had closed the dialog.
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(m_r1->m_strName, L"Room 1");
        EXPECT_EQ(m_document->GetUndo().GetUndoCount(), 0);
    }

    CVantorDoc* m_document = nullptr;
    // The document's own rooms, not those of the dialog's copy. A test reads them to see whether
    // an edit has reached the document.
    CObj* m_r1 = nullptr;
    CObj* m_r2 = nullptr;
};

TEST_F(VantorDbDlgTest, OpensOnTheGeneralPageWithTenPagesInTwoSideListsOnACopyOfTheInstitution)
{
    // Kept on the heap so that reset() can destroy the dialog inside the test, before the last
    // check asks for the current institution.
    auto dialog = std::make_unique<DbDialog>(*m_document, nullptr, CVantorDbDlg::kGeneral);
    const INT_PTR result = dialog->Run({[this](DbDialog& shown) {
        EXPECT_EQ(shown.GetSheet().GetActivePage(), CVantorDbDlg::kGeneral);
        // Six and four make the ten listed pages. The changes page is in neither list, and the
        // sheet has no page for it.
        EXPECT_EQ(shown.GetSheet().MainList().GetCount(), 6);
        EXPECT_EQ(shown.GetSheet().SecondList().GetCount(), 4);
        EXPECT_EQ(shown.GetSheet().GetPage(CVantorDbDlg::kChanges, false), nullptr);
        CString title;
        shown.GetWindowText(title);
        EXPECT_EQ(title, L"Database");
        // The pages show the copy's objects, under the document's identifiers.
        CObj* room = shown.GetSchool().FindObjectById(L"R1");
        ASSERT_NE(room, nullptr);
        EXPECT_NE(room, m_r1);
        // While the dialog exists, the thread's current institution is the copy. Destroying the
        // dialog has to give the document's one back, which the end of the test checks.
        EXPECT_EQ(GetCurrentSchool(), &shown.GetSchool());
        CVantorDbView& rooms = Show(shown, CVantorDbDlg::kRooms);
        EXPECT_EQ(rooms.GetObjectsTree()->GetDataTree(), &shown.GetSchool().GetObjs(kKindRoom)->m_tree);
        // The copy's trees were filled by its load, which made no columns: the page shows them with a width.
        const int nameColumn = rooms.GetObjectsTree()->GetDataTree()->FindColumn(kPropName, -1);
        ASSERT_GE(nameColumn, 0);
        EXPECT_GT(rooms.GetObjectsTree()->GetColumnWidth(nameColumn), 0);
        shown.EndDialog(IDCANCEL);
    }});
    EXPECT_EQ(result, IDCANCEL);
    dialog.reset();
    EXPECT_EQ(GetCurrentSchool(), &School()) << "the thread's institution is the document's again";
}

TEST_F(VantorDbDlgTest, ARenamedRoomAndAnAddedSubjectReachTheDocumentWithOkAsOneStepThatUndoTakesBack)
{
    DbDialog dialog(*m_document, nullptr, CVantorDbDlg::kGeneral);
    // The added object belongs to the copy, so its identifier is kept and the document's object is
    // found by it after OK.
    CString subjectId;
    const INT_PTR result = dialog.Run({[&](DbDialog& shown) {
        CVantorDbView& rooms = Show(shown, CVantorDbDlg::kRooms);
        Select(shown, rooms, {L"R1"});
        EXPECT_EQ(ValueText(rooms, kPropName), L"Room 1");
        ASSERT_TRUE(TypeValue(rooms, kPropName, L"Hall"));
        EXPECT_EQ(NameOf(shown.GetSchool(), L"R1"), L"Hall");
        EXPECT_EQ(m_r1->m_strName, L"Room 1") << "the document waits for OK";
        auto& subjects = static_cast<CVantorDbKindView&>(Show(shown, CVantorDbDlg::kSubjects));
        // The number is the add command of the subjects page. The object returned is the one made
        // in the working copy.
        CObj* added = subjects.AddObjects(2576);
        ASSERT_NE(added, nullptr);
        subjectId = added->m_strId;
        shown.SendMessage(WM_COMMAND, IDOK, 0);
    }});
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(m_r1->m_strName, L"Hall");
    CObj* subject = School().FindObjectById(subjectId, kKindSubject);
    ASSERT_NE(subject, nullptr);
    EXPECT_EQ(subject->m_strName, L"Subject");
    CSchedUndo& journal = m_document->GetUndo();
    // Two edits on two pages give one step, named after the dialog.
    ASSERT_EQ(journal.GetUndoCount(), 1);
    EXPECT_EQ(journal.GetUndoTitle(), L"Database");

    // Undo marks the added subject as deleted and does not destroy it, so the pointer can still be
    // read below.
    journal.UndoLastStep();
    EXPECT_EQ(m_r1->m_strName, L"Room 1");
    EXPECT_TRUE(subject->IsDeleted());
}

TEST_F(VantorDbDlgTest, CancelLeavesTheDocumentAsItWas)
{
    DbDialog dialog(*m_document, nullptr, CVantorDbDlg::kGeneral);
    const INT_PTR result = dialog.Run({[&](DbDialog& shown) {
        CVantorDbView& rooms = Show(shown, CVantorDbDlg::kRooms);
        Select(shown, rooms, {L"R2"});
        // R2 is only marked here, in the copy; the document's R2 must not be.
        rooms.OnRemove();
        ASSERT_TRUE(shown.GetSchool().FindObjectById(L"R2")->IsDeleted());
        static_cast<CVantorDbKindView&>(rooms).AddObjects(2502);
        shown.SendMessage(WM_COMMAND, IDCANCEL, 0);
    }});
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(m_r2->IsDeleted());
    // The copy had been given more rooms and a deletion mark. The document still has its three
    // rooms and an empty journal, so there is nothing to undo either.
    EXPECT_EQ(School().GetObjs(kKindRoom)->m_list.GetCount(), 3);
    EXPECT_EQ(m_document->GetUndo().GetUndoCount(), 0);
}

TEST_F(VantorDbDlgTest, SaveAppliesAndKeepsTheDialogOpenWithTheActivePagesPropertiesShownAgain)
{
    DbDialog dialog(*m_document, nullptr, CVantorDbDlg::kGeneral);
    dialog.Run({[&](DbDialog& shown) {
        CVantorDbView& rooms = Show(shown, CVantorDbDlg::kRooms);
        Select(shown, rooms, {L"R3"});
        ASSERT_TRUE(TypeValue(rooms, kPropName, L"Lab"));
        // Save applies at once while the dialog stays open, so the document can be checked from
        // within the step.
        shown.SendMessage(WM_COMMAND, ID_SHEET_SAVE, 0);
        EXPECT_TRUE(::IsWindow(shown.m_hWnd));
        EXPECT_EQ(School().FindObjectById(L"R3")->m_strName, L"Lab");
        EXPECT_EQ(ValueText(rooms, kPropName), L"Lab");
        EXPECT_EQ(m_document->GetUndo().GetUndoCount(), 1);
        // Cancel drops only what has not been saved, so the name "Lab" has to outlive it.
        shown.SendMessage(WM_COMMAND, IDCANCEL, 0);
    }});
    EXPECT_EQ(School().FindObjectById(L"R3")->m_strName, L"Lab") << "what Save applied stays";
}

TEST_F(VantorDbDlgTest, TheIdentifierEditRefusesAnIdentifierInUseAndTakesTheObjectsOwn)
{
    DbDialog dialog(*m_document, nullptr, CVantorDbDlg::kRooms);
    dialog.Run({[&](DbDialog& shown) {
        CVantorDbView& rooms = Show(shown, CVantorDbDlg::kRooms);
        Select(shown, rooms, {L"R1"});
        CString message;
        // Blanks at the ends are cut before the comparison, so " R2 " counts as R2 and is refused.
        // The message names the holder by identifier and name.
        EXPECT_FALSE(TypeValue(rooms, kPropId, L" R2 ", &message));
        EXPECT_EQ(message, L"This ID is already taken.\n(R2) Room 2.");
        EXPECT_TRUE(TypeValue(rooms, kPropId, L"R1"));
        EXPECT_TRUE(TypeValue(rooms, kPropId, L"R9"));
        // After the change the school finds the object under the new identifier, and it is the
        // same object that is still selected.
        EXPECT_EQ(shown.GetSchool().FindObjectById(L"R9"), rooms.GetSelection().GetAt(0).m_pObj);
        shown.EndDialog(IDCANCEL);
    }});
}

TEST_F(VantorDbDlgTest, ASharedValueOfTwoSelectedRoomsShowsOnceAndDifferentValuesShowNone)
{
    DbDialog dialog(*m_document, nullptr, CVantorDbDlg::kRooms);
    dialog.Run({[&](DbDialog& shown) {
        CVantorDbView& rooms = Show(shown, CVantorDbDlg::kRooms);
        Select(shown, rooms, {L"R1", L"R2"});
        // Both rooms hold 30, so the value shows. Their names differ, so that row stays but is
        // empty.
        EXPECT_EQ(ValueText(rooms, kPropRoomMaxStudents), L"30");
        EXPECT_EQ(ValueText(rooms, kPropName), L"");
        EXPECT_EQ(Row(rooms, kPropId), nullptr) << "no identifier row for two objects";
        Select(shown, rooms, {L"R1", L"R3"});
        // R1 has 30 and R3 has 20, which leaves the cell empty until the edit below gives both the
        // same value.
        EXPECT_EQ(ValueText(rooms, kPropRoomMaxStudents), L"");
        // An edit of the shared row reaches both.
        ASSERT_TRUE(TypeValue(rooms, kPropRoomMaxStudents, L"25"));
        // Selecting again fills the rows from the objects, so the 25 shown has to come from both
        // rooms and not from the cell just typed into.
        Select(shown, rooms, {L"R1", L"R3"});
        EXPECT_EQ(ValueText(rooms, kPropRoomMaxStudents), L"25");
        shown.EndDialog(IDCANCEL);
    }});
}

TEST_F(VantorDbDlgTest, AddFiveOnTheRoomsPageMakesFiveRoomsWithUnusedNumbersAfterTheSelectionTheFirstSelected)
{
    // Holds the bare number 2 as its identifier, so that the numbering of the new rooms has one in
    // use to pass over.
    AddRoom(L"2", L"Numbered", 10);
    CString addedId;
    DbDialog dialog(*m_document, nullptr, CVantorDbDlg::kRooms);
    dialog.Run({[&](DbDialog& shown) {
        auto& rooms = static_cast<CVantorDbKindView&>(Show(shown, CVantorDbDlg::kRooms));
        Select(shown, rooms, {L"R1"});
        CObj* first = rooms.AddObjects(2502);
        ASSERT_NE(first, nullptr);
        CObjs& objs = *shown.GetSchool().GetObjs(kKindRoom);
        // Three rooms of the fixture, the numbered one and the five new ones.
        EXPECT_EQ(objs.m_list.GetCount(), 9);
        // Five bare numbers that no object held, right after the selected room.
        CDataTreeNode* node = objs.m_tree.GetObjectItem(shown.GetSchool().FindObjectById(L"R1"));
        std::vector<CString> made;
        // Starts at the neighbour after R1. R2 stood there before, so finding the new rooms first
        // shows that they were put in between and not at the end.
        for (node = node->GetNext(); made.size() < 5 && node != nullptr; node = node->GetNext())
            made.push_back(node->GetItem().GetItemObject()->m_strId);
        ASSERT_EQ(made.size(), 5u);
        EXPECT_EQ(made.front(), first->m_strId);
        for (const CString& id : made) {
            EXPECT_NE(id, L"2");
            const std::wstring_view digits(static_cast<LPCTSTR>(id));
            EXPECT_TRUE(!digits.empty() && std::ranges::all_of(digits, [](wchar_t c) { return c >= L'0' && c <= L'9'; }));
            EXPECT_EQ(shown.GetSchool().FindObjectById(id)->m_strName, L"Room");
            // The number must be unused in the document too, where OK will look the room up by it.
            EXPECT_EQ(School().FindObjectById(id), nullptr);
        }
        // A set drops duplicates, so five entries left means five different identifiers.
        EXPECT_EQ(std::set<CString>(made.begin(), made.end()).size(), 5u);
        // Of the five only the first is selected, the same object that AddObjects returned.
        ASSERT_EQ(rooms.GetSelection().GetCount(), 1);
        EXPECT_EQ(rooms.GetSelection().GetAt(0).m_pObj, first);
        addedId = first->m_strId;
        shown.SendMessage(WM_COMMAND, IDOK, 0);
    }});
    EXPECT_EQ(School().GetObjs(kKindRoom)->m_list.GetCount(), 9);
    EXPECT_NE(School().FindObjectById(addedId, kKindRoom), nullptr);
}

TEST_F(VantorDbDlgTest, RemoveTogglesTheDeletedMarksAndTheMovesChangeTheWorkingOrder)
{
    DbDialog dialog(*m_document, nullptr, CVantorDbDlg::kRooms);
    dialog.Run({[&](DbDialog& shown) {
        CVantorDbView& rooms = Show(shown, CVantorDbDlg::kRooms);
        Select(shown, rooms, {L"R1"});
        rooms.OnRemove();
        CObj& r1 = *shown.GetSchool().FindObjectById(L"R1");
        EXPECT_TRUE(r1.IsDeleted());
        EXPECT_NE(Row(rooms, kPropDeleted), nullptr) << "a deleted object shows its Deleted row";
        // R1 is deleted and R2 is not. One call turns both marks over, so the two change places.
        Select(shown, rooms, {L"R1", L"R2"});
        rooms.OnRemove();
        EXPECT_FALSE(r1.IsDeleted()) << "each object's own mark is inverted";
        EXPECT_TRUE(shown.GetSchool().FindObjectById(L"R2")->IsDeleted());
        Select(shown, rooms, {L"R3"});
        rooms.OnMoveUp();
        // R2 stands deleted between R1 and R3. A single move brings R3 in front of R1, so the
        // deleted neighbour does not use it up.
        EXPECT_EQ(LiveOrder(*shown.GetSchool().GetObjs(kKindRoom)), L"R3 R1 ");
        shown.SendMessage(WM_COMMAND, IDOK, 0);
    }});
    // The order made in the copy has to arrive in the document together with the marks.
    EXPECT_EQ(LiveOrder(*School().GetObjs(kKindRoom)), L"R3 R1 ");
    EXPECT_TRUE(m_r2->IsDeleted());
}

// The height the page's help row leaves to the objects tree above it.
int HelpRowHeight(CVantorDbView& page)
{
    // The split has two rows with a gap between them, so what row 0 and the gap leave of the
    // client height is the help row. With 400 high, a gap of 5 and 300 for row 0, that is 95. The
    // least height is asked for only because GetRowInfo returns it too.
    CCtrlSplit& split = page.GetSplit();
    CRect client;
    split.GetClientRect(&client);
    int height = 0;
    int least = 0;
    split.GetRowInfo(0, height, least);
    return client.Height() - split.m_nRowGap - height;
}

TEST_F(VantorDbDlgTest, HidingTheExplanatoryTextsIsStoredAndTheNextOpeningStartsWithTheFullHelpRow)
{
    {
        DbDialog dialog(*m_document, nullptr, CVantorDbDlg::kGeneral);
        dialog.Run({[&](DbDialog& shown) {
            CVantorDbView& rooms = Show(shown, CVantorDbDlg::kRooms);
            EXPECT_EQ(HelpRowHeight(rooms), CVantorDbDlg::kHelpRowHeight);
            // The message is sent straight to the dialog and turns the explanatory texts off while
            // it is open.
            shown.SendMessage(WM_APP_HELP_START, 0, 0);
            EXPECT_EQ(HelpRowHeight(rooms), 0);
            // Other pages lose the help row altogether, but the general page goes down to a height
            // of its own.
            EXPECT_EQ(HelpRowHeight(*shown.GetPageView(CVantorDbDlg::kGeneral)), CVantorDbDlg::kGeneralHelpRowOff);
            EXPECT_FALSE(shown.ShowsExplanatoryText());
            shown.EndDialog(IDCANCEL);
        }});
    }
    // The default given is 1, so a 0 can only be a stored value. The block above has ended the
    // first dialog by now.
    EXPECT_EQ(AfxGetApp()->GetProfileInt(L"Options", L"ShowDatabaseExplanatoryText", 1), 0u);

    DbDialog again(*m_document, nullptr, CVantorDbDlg::kGeneral);
    again.Run({[&](DbDialog& shown) {
        EXPECT_FALSE(shown.ShowsExplanatoryText());
        // The stored choice and the row heights are separate things: the texts stay off in the new
        // dialog, yet its help row opens at full height.
        EXPECT_EQ(HelpRowHeight(Show(shown, CVantorDbDlg::kRooms)), CVantorDbDlg::kHelpRowHeight);
        shown.EndDialog(IDCANCEL);
    }});
}

TEST_F(VantorDbDlgTest, ACheckpointCommandPointsAtTheActivePagesAddButtonAndOnTheGeneralPageAtNoWindow)
{
    DbDialog dialog(*m_document, nullptr, CVantorDbDlg::kGeneral);
    dialog.Run({[&](DbDialog& shown) {
        // Opening the dialog reports three checkpoints by itself. They are checked and then
        // cleared, so that the counts below belong to one command each.
        ASSERT_EQ(g_dbCheckPoints.size(), 3u) << "the three checkpoints of the opening";
        EXPECT_EQ(g_dbCheckPoints[0].fromStep, 60354u);
        EXPECT_EQ(g_dbCheckPoints[0].target, shown.GetDlgItem(ID_SHEET_HELP)->m_hWnd);
        g_dbCheckPoints.clear();
        shown.SendMessage(WM_COMMAND, 60041, 0);
        ASSERT_EQ(g_dbCheckPoints.size(), 1u);
        EXPECT_EQ(g_dbCheckPoints[0].toStep, 60042u);
        // With the general page active the step is still reported, but without a window to point
        // at.
        EXPECT_EQ(g_dbCheckPoints[0].target, nullptr);
        CVantorDbView& days = Show(shown, CVantorDbDlg::kDays);
        // Cleared after the change of page, so the one report expected next can only come from the
        // command.
        g_dbCheckPoints.clear();
        shown.SendMessage(WM_COMMAND, 60041, 0);
        ASSERT_EQ(g_dbCheckPoints.size(), 1u);
        EXPECT_EQ(g_dbCheckPoints[0].target, days.GetCaption().GetButton(ID_DB_ADD)->m_hWnd);
        EXPECT_EQ(g_dbCheckPoints[0].view, &shown);
        g_dbCheckPoints.clear();
        shown.SendMessage(WM_COMMAND, 60026, 0);
        // This command reports six checkpoints in a row; the indexes pick out those at the main
        // side list and at OK, and the last one's step.
        ASSERT_EQ(g_dbCheckPoints.size(), 6u);
        EXPECT_EQ(g_dbCheckPoints[1].target, shown.GetSheet().MainList().m_hWnd);
        EXPECT_EQ(g_dbCheckPoints[3].target, shown.GetDlgItem(IDOK)->m_hWnd);
        EXPECT_EQ(g_dbCheckPoints[5].toStep, 60032u);
        shown.EndDialog(IDCANCEL);
    }});
}

class VantorDbDlgReadOnlyTest : public VantorDbDlgTest {
protected:
    // Passes true for readOnly, so the document is opened as a file that may only be read; all
    // else is as in the base fixture.
    VantorDbDlgReadOnlyTest() : VantorDbDlgTest(true) {}
};

TEST_F(VantorDbDlgReadOnlyTest, AFileThatMayOnlyBeReadRefusesOkAndSaveWithABalloonAndTheDialogKeepsTheEdits)
{
    ExpectRefusedWithTheEditsKept();
}

TEST_F(VantorDbDlgTest, AUserWhoMayOnlyViewTheSharedFileIsRefusedAsAReadOnlyFileIs)
{
    DbViewOnlyClient client;
    m_owner.m_thread.SetClient(&client);
    ExpectRefusedWithTheEditsKept();
    // Reached even after a failed ASSERT in the helper, which leaves only the function it stands
    // in. The client is a local object, so the thread must let go of it before the test returns.
    m_owner.m_thread.SetClient(nullptr);
}

TEST_F(VantorDbDlgTest, OtherCheckpointCommandsAndKeysOfTheDialogGoOnToTheActivePage)
{
    DbDialog dialog(*m_document, nullptr, CVantorDbDlg::kGeneral);
    dialog.Run({[&](DbDialog& shown) {
        CVantorDbView& days = Show(shown, CVantorDbDlg::kDays);
        shown.SendMessage(WM_COMMAND, 60500, 0);
        MSG posted{};
        // The dialog posts the command and does not send it, so it waits in the page's queue and
        // can be taken out here before the page handles it.
        ASSERT_TRUE(PeekMessage(&posted, days.m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
        EXPECT_EQ(LOWORD(posted.wParam), 60500);
        // The key has to arrive with both of its parameters unchanged, the key code as well as the
        // flags.
        shown.SendMessage(WM_KEYDOWN, VK_DOWN, 0x500001);
        ASSERT_TRUE(PeekMessage(&posted, days.m_hWnd, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
        EXPECT_EQ(posted.wParam, static_cast<WPARAM>(VK_DOWN));
        EXPECT_EQ(posted.lParam, 0x500001);
        // Caption button 3 shows no menu while the tutorials offer none.
        EXPECT_EQ(shown.SendMessage(WM_APP_CAPTION_MENU, 0, 0), 0);
        // A menu that was not shown must not leave the mouse captured.
        EXPECT_EQ(::GetCapture(), nullptr);
        shown.EndDialog(IDCANCEL);
    }});
}

TEST_F(VantorDbDlgTest, RightToLeftTheMainSideListStandsOnTheRight)
{
    // The flag is global, so the old value is kept and put back after the run; otherwise later
    // dialogs would be mirrored too.
    const bool wasRightToLeft = g_bRightToLeft;
    g_bRightToLeft = true;
    DbDialog dialog(*m_document, nullptr, CVantorDbDlg::kGeneral);
    dialog.Run({[&](DbDialog& shown) {
        CRect main;
        CRect second;
        shown.GetSheet().MainList().GetWindowRect(&main);
        shown.GetSheet().SecondList().GetWindowRect(&second);
        // Window rectangles are in screen coordinates, so the greater left edge really is the list
        // further to the right.
        EXPECT_GT(main.left, second.left);
        // Mirroring changes the places of the lists, not what they contain.
        EXPECT_EQ(shown.GetSheet().MainList().GetCount(), 6);
        shown.EndDialog(IDCANCEL);
    }});
    g_bRightToLeft = wasRightToLeft;
}

TEST_F(VantorDbDlgTest, ANewGroupIsASiblingOfTheSelectedOne)
{
    CObj* group = AddShown(new CObjGroup(), L"G1", L"Class 1");
    auto* subGroup = new CObjGroup();
    // The parent is set through the group's own reference before the sub-group is added, so G1a
    // enters the collection as a child of G1.
    subGroup->SetParents(CDataObjs(group->m_selfRef), false);
    AddShown(subGroup, L"G1a", L"Class 1a");
    DbDialog dialog(*m_document, nullptr, CVantorDbDlg::kGroups);
    dialog.Run({[&](DbDialog& shown) {
        auto& groups = static_cast<CVantorDbKindView&>(Show(shown, CVantorDbDlg::kGroups));
        Select(shown, groups, {L"G1a"});
        CObj* sibling = groups.AddObjects(2575);
        ASSERT_NE(sibling, nullptr);
        EXPECT_EQ(sibling->GetParent().m_pObj, shown.GetSchool().FindObjectById(L"G1")) << "beside a sub-group";
        Select(shown, groups, {L"G1"});
        // G1 has no parent, so a group beside it must have none either. Taking G1 itself as the
        // parent would make a child of it.
        EXPECT_EQ(groups.AddObjects(2575)->GetParent().m_pObj, nullptr) << "beside a top-level group";

        shown.SendMessage(WM_COMMAND, IDOK, 0);
    }});
    CObj* const applied = School().FindObjectById(L"G1");
    // The two children are G1a and the group made beside it. The second new group is at the top
    // level and does not count here.
    EXPECT_EQ(applied->GetChildren()->GetCount(), 2) << "the new sub-group reaches the document under its parent";
}

TEST_F(VantorDbDlgTest, RandomColoursGoToEveryObjectOfTheTreeForOneSelectedAndToTheSelectionForMore)
{
    DbDialog dialog(*m_document, nullptr, CVantorDbDlg::kRooms);
    dialog.Run({[&](DbDialog& shown) {
        CVantorDbView& rooms = Show(shown, CVantorDbDlg::kRooms);
        EXPECT_NE(rooms.GetCaption().GetButton(ID_DB_COLORS), nullptr);
        // Reads the colour in the working copy, where kNoColor stands for an object that has none.
        const auto colored = [&](const wchar_t* id) { return shown.GetSchool().FindObjectById(id)->m_color != CObj::kNoColor; };
        // R3 tells the two cases apart. It stays without colour when R1 and R2 are selected and
        // gets one when R1 alone is selected.
        Select(shown, rooms, {L"R1", L"R2"});
        rooms.OnAssignRandomColors();
        EXPECT_TRUE(colored(L"R1"));
        EXPECT_TRUE(colored(L"R2"));
        EXPECT_FALSE(colored(L"R3"));
        Select(shown, rooms, {L"R1"});
        rooms.OnAssignRandomColors();
        EXPECT_TRUE(colored(L"R3"));
        shown.EndDialog(IDCANCEL);
    }});
}

TEST_F(VantorDbDlgTest, ThePropertiesTreeRefusesValuesOfObjectsOutsideTheUsersDepartment)
{
    School().FindObjectById(L"R3")->m_departments.Add(CDataObjStr(L"North"));
    // R3 belongs to North while the user's department is South, so its values are refused. R1
    // lists no department and stays open to everyone. Both are set before the dialog is built, so
    // that its copy starts out with them.
    School().SetCurrentDepartment(L"South");
    DbDialog dialog(*m_document, nullptr, CVantorDbDlg::kRooms);
    dialog.Run({[&](DbDialog& shown) {
        CVantorDbView& rooms = Show(shown, CVantorDbDlg::kRooms);
        Select(shown, rooms, {L"R3"});
        EXPECT_FALSE(TypeValue(rooms, kPropName, L"Lab"));
        EXPECT_EQ(NameOf(shown.GetSchool(), L"R3"), L"Room 3");
        Select(shown, rooms, {L"R1"});
        EXPECT_TRUE(TypeValue(rooms, kPropName, L"Hall")) << "an object without departments";
        shown.EndDialog(IDCANCEL);
    }});
}

TEST_F(VantorDbDlgTest, AReferenceListRowCountsItsEntriesInItsCaptionFromTwoOn)
{
    CObj* maths = School().FindObjectById(L"S1");
    CObj* physics = AddShown(new CObjSubject(), L"S2", L"Physics");
    // R1 refers to one subject and R2 to two, the two sides of the limit from which the caption
    // carries a count.
    m_r1->SetPropertyValue(CObjProperty(kPropRoomSubjects, CObjPropertyValue(CDataObjs(maths->m_selfRef))));
    CDataObjs both(maths->m_selfRef);
    both.Add(physics->m_selfRef);
    m_r2->SetPropertyValue(CObjProperty(kPropRoomSubjects, CObjPropertyValue(both)));
    // The row in use, as the file's schema can have it.
    CObjs& roomsSchema = *School().GetObjs(kKindRoom);
    roomsSchema.m_infos.Find(kPropRoomSubjects)->m_bEnabled = true;
    // The row is enabled and the schema marked as changed before the dialog is built, so that its
    // copy has the row in use.
    roomsSchema.m_bSchemaChanged = true;
    DbDialog dialog(*m_document, nullptr, CVantorDbDlg::kRooms);
    dialog.Run({[&](DbDialog& shown) {
        CVantorDbView& rooms = Show(shown, CVantorDbDlg::kRooms);
        // Taken from the schema and not written out, so the test does not depend on the wording of
        // the caption.
        const CString caption =
            shown.GetSchool().GetObjs(kKindRoom)->m_infos.Find(kPropRoomSubjects)->GetCaption().GetText();
        Select(shown, rooms, {L"R1"});
        ASSERT_NE(Row(rooms, kPropRoomSubjects), nullptr);
        EXPECT_EQ(rooms.GetPropertiesTree()->GetItemText(Row(rooms, kPropRoomSubjects), 0), caption);
        EXPECT_EQ(ValueText(rooms, kPropRoomSubjects), L"Maths");
        Select(shown, rooms, {L"R2"});
        // The count belongs to the caption in column 0; with a single entry above, the caption
        // stays plain.
        EXPECT_EQ(rooms.GetPropertiesTree()->GetItemText(Row(rooms, kPropRoomSubjects), 0), caption + L" (2)");
        shown.EndDialog(IDCANCEL);
    }});
}

// Adds a teacher to the rooms and the subject, because the property tests extend the teachers'
// schema and one of them sets a value on T1.
class VantorDbGeneralViewTest : public VantorDbDlgTest {
protected:
    VantorDbGeneralViewTest()
    {
        auto* teacher = new CObjTeacher();
        AddShown(teacher, L"T1", L"Smith");
    }

    // ShowTab changes the tree behind the page's objects tree, so this has to run before
    // SelectRow. Every call returns the same page object, so a reference from an earlier call
    // stays good after a change of tab.
    static CVantorDbGeneralView& General(CVantorDbDlg& dialog, int tab)
    {
        auto& page = static_cast<CVantorDbGeneralView&>(Show(dialog, CVantorDbDlg::kGeneral));
        page.ShowTab(tab);
        return page;
    }
    // The row of the tab's tree with the data word selected, as a click selects it.
    static void SelectRow(CVantorDbGeneralView& page, DWORD data)
    {
        // The data word depends on the row: a kind for a kind's row, a property id for a
        // property's row, a phrase number in the vocabulary. The search covers the active tab's
        // tree only, so a row of another tab is not found.
        CDataTreeNode* const row = page.GetTabTree(page.GetActiveTab()).FindItemByData(data, nullptr, true);
        ASSERT_NE(row, nullptr) << data;
        // The tree control's item handles are the addresses of its data nodes, so the node found
        // can be passed on as a handle.
        page.GetObjectsTree()->SelectItem(reinterpret_cast<HTREEITEM>(row), 0, true, true, true, false);
        page.UpdateProperties();
    }
};

TEST_F(VantorDbGeneralViewTest, OnlyThePropertiesTabEnablesAddRemoveAndTheMoves)
{
    DbDialog dialog(*m_document, nullptr, CVantorDbDlg::kGeneral);
    dialog.Run({[&](DbDialog& shown) {
        for (const int tab : {CVantorDbGeneralView::kPropertiesTab, CVantorDbGeneralView::kVocabularyTab,
                              CVantorDbGeneralView::kInstitutionTab}) {
            CVantorDbGeneralView& page = General(shown, tab);
            EXPECT_EQ(page.GetObjectsTree()->GetDataTree(), &page.GetTabTree(tab));
            // The four buttons must be enabled on exactly one of the three tabs. IsWindowEnabled
            // returns a BOOL, and comparing it with FALSE makes a bool that can be set against the
            // condition.
            for (const UINT button : {ID_DB_ADD, ID_DB_REMOVE, ID_DB_MOVE_UP, ID_DB_MOVE_DOWN})
                EXPECT_EQ(page.GetCaption().GetButton(button)->IsWindowEnabled() != FALSE,
                          tab == CVantorDbGeneralView::kPropertiesTab) << tab << " " << button;
        }
        shown.EndDialog(IDCANCEL);
    }});
}

TEST_F(VantorDbGeneralViewTest, TwoAddedPropertiesReachTheDocumentInOneStepAndSurviveASaveAndReload)
{
    DbDialog dialog(*m_document, nullptr, CVantorDbDlg::kGeneral);
    int firstId = 0;
    const INT_PTR result = dialog.Run({[&](DbDialog& shown) {
        CVantorDbGeneralView& page = General(shown, CVantorDbGeneralView::kPropertiesTab);
        // The selected kind decides which schema the new property goes into.
        SelectRow(page, kKindTeacher);
        CObjPropertyInfo* const first = page.AddProperty();
        ASSERT_NE(first, nullptr);
        // With the new property's row selected, the next one goes to the same kind.
        CObjPropertyInfo* const second = page.AddProperty();
        ASSERT_NE(second, nullptr);
        firstId = first->GetPropertyId();
        // Added properties have ids above kPropFirstExtra, and the key is "p" with the distance
        // from it: the id kPropFirstExtra + 1 has the key "p1", the next one "p2".
        EXPECT_GE(firstId, kPropFirstExtra + 1);
        EXPECT_EQ(second->GetPropertyId(), firstId + 1);
        CString key;
        key.Format(L"p%d", firstId - kPropFirstExtra);
        EXPECT_EQ(first->m_strId, key);
        key.Format(L"p%d", firstId + 1 - kPropFirstExtra);
        EXPECT_EQ(second->m_strId, key);
        // AddProperty selects the row it makes, so the second property's key is shown, and the
        // caption and tag typed next go to that property too.
        EXPECT_EQ(ValueText(page, kPropId), key);
        EXPECT_TRUE(TypeValue(page, kPropName, L"Shoe size"));
        EXPECT_TRUE(TypeValue(page, kPropXmlTag, L"shoe"));
        CObjs& teachers = *shown.GetSchool().GetObjs(kKindTeacher);
        EXPECT_EQ(teachers.m_infos.GetAt(teachers.m_infos.GetCount() - 1), second);
        // Moving the second property up puts it before the first in the schema.
        page.OnMoveUp();
        // Second was the last entry, right behind first. After the move it stands at the place
        // before it, so its index is lower by one.
        EXPECT_EQ(teachers.m_infos.IndexOf(second->GetPropertyId()) + 1, teachers.m_infos.IndexOf(firstId));
        EXPECT_EQ(School().GetObjs(kKindTeacher)->m_infos.FindByKey(key), nullptr) << "the document waits for OK";
        shown.SendMessage(WM_COMMAND, IDOK, 0);
    }});
    ASSERT_EQ(result, IDOK);
    // The document is searched by key and not by id, since a document may give an added property
    // another id than the copy did.
    CString firstKey;
    firstKey.Format(L"p%d", firstId - kPropFirstExtra);
    CString secondKey;
    secondKey.Format(L"p%d", firstId + 1 - kPropFirstExtra);
    const CObjPropertyInfo* const own = School().GetObjs(kKindTeacher)->m_infos.FindByKey(secondKey);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->m_strCaption, L"Shoe size");
    EXPECT_EQ(own->m_strAttr, L"shoe");
    EXPECT_NE(School().GetObjs(kKindTeacher)->m_infos.FindByKey(firstKey), nullptr);
    // Two new properties, a caption, a tag and a move are still one step.
    EXPECT_EQ(m_document->GetUndo().GetUndoCount(), 1);

    // The document saved into its container and read again, as the next opening of the dialog does.
    CVantorDbWorkingCopy reread;
    reread.CopyFrom(*m_document);
    // Makes the reread school the current institution while its schema is examined.
    const CObjInstitutionScope scope = reread.Scope();
    const CObjPropertyInfo* const read = reread.GetSchool().GetObjs(kKindTeacher)->m_infos.FindByKey(secondKey);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_strCaption, L"Shoe size");
    EXPECT_EQ(read->m_strAttr, L"shoe");
    EXPECT_GE(read->GetPropertyId(), kPropFirstExtra + 1);
    EXPECT_FALSE(read->m_deleted);
}

TEST_F(VantorDbGeneralViewTest, AValueOfAPropertyAddedInTheDialogReachesTheDocumentUnderTheIdTheDocumentGivesIt)
{
    // Properties made and dropped before: the document hands out higher ids than the copy.
    School().NewPropertyId();
    School().NewPropertyId();
    // The id given by the copy, kept for comparison. The key is the same on both sides and serves
    // to find the property in the document.
    int copyId = 0;
    CString key;
    DbDialog dialog(*m_document, nullptr, CVantorDbDlg::kGeneral);
    const INT_PTR result = dialog.Run({[&](DbDialog& shown) {
        CVantorDbGeneralView& page = General(shown, CVantorDbGeneralView::kPropertiesTab);
        SelectRow(page, kKindTeacher);
        CObjPropertyInfo* const info = page.AddProperty();
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(TypeValue(page, kPropXmlTag, L"shoe"));
        copyId = info->GetPropertyId();
        key = info->m_strId;
        // The value is stored on the copy's teacher under the copy's id. On OK it has to be moved
        // to the id that the document chose.
        shown.GetSchool().FindObjectById(L"T1")->SetPropertyValue(CObjProperty(copyId, CObjPropertyValue(L"44")));
        shown.SendMessage(WM_COMMAND, IDOK, 0);
    }});
    ASSERT_EQ(result, IDOK);
    const CObjPropertyInfo* const own = School().GetObjs(kKindTeacher)->m_infos.FindByKey(key);
    ASSERT_NE(own, nullptr);
    // With equal ids the checks below could not tell whether the id had been translated, so the
    // test stops here in that case.
    ASSERT_NE(own->GetPropertyId(), copyId) << "the case of two ids";
    const int ownId = own->GetPropertyId();
    CObj& teacher = *School().FindObjectById(L"T1");
    CObjProperty value;
    EXPECT_EQ(teacher.GetPropertyValue(value, ownId).ToText(0), L"44");
    // Whatever the copy's id means in the document, the teacher must not have been given the value
    // under it.
    EXPECT_NE(teacher.GetPropertyValue(value, copyId).ToText(0), L"44") << "no value under the copy's id";
    ASSERT_EQ(m_document->GetUndo().GetUndoCount(), 1);
    m_document->GetUndo().UndoLastStep();
    // The value belongs to the same step as the property, so one undo takes it off the teacher as
    // well.
    EXPECT_NE(teacher.GetPropertyValue(value, ownId).ToText(0), L"44");
}

TEST_F(VantorDbGeneralViewTest, AnIdentifierChangedInALaterSessionReachesTheDocumentAndUndoGivesTheOldOneBack)
{
    // The first session sets the key and the second finds the property by it; no pointer could be
    // carried over, since each dialog has its own copy.
    CString key;
    DbDialog adding(*m_document, nullptr, CVantorDbDlg::kGeneral);
    ASSERT_EQ(adding.Run({[&](DbDialog& shown) {
                  CVantorDbGeneralView& page = General(shown, CVantorDbGeneralView::kPropertiesTab);
                  SelectRow(page, kKindTeacher);
                  CObjPropertyInfo* const info = page.AddProperty();
                  ASSERT_NE(info, nullptr);
                  EXPECT_TRUE(TypeValue(page, kPropXmlTag, L"shoe"));
                  key = info->m_strId;
                  shown.SendMessage(WM_COMMAND, IDOK, 0);
              }}),
              IDOK);
    DbDialog renaming(*m_document, nullptr, CVantorDbDlg::kGeneral);
    ASSERT_EQ(renaming.Run({[&](DbDialog& shown) {
                  CVantorDbGeneralView& page = General(shown, CVantorDbGeneralView::kPropertiesTab);
                  const CObjPropertyInfo* const read = shown.GetSchool().GetObjs(kKindTeacher)->m_infos.FindByKey(key);
                  ASSERT_NE(read, nullptr);
                  // The row's data word is the id in this dialog's copy, which is why the property
                  // is looked up there first.
                  SelectRow(page, static_cast<DWORD>(read->GetPropertyId()));
                  EXPECT_TRUE(TypeValue(page, kPropId, L"shoe_size"));
                  shown.SendMessage(WM_COMMAND, IDOK, 0);
              }}),
              IDOK);
    const CObjPropertyInfos& schema = School().GetObjs(kKindTeacher)->m_infos;
    const CObjPropertyInfo* const renamed = schema.FindByKey(L"shoe_size");
    ASSERT_NE(renamed, nullptr);
    EXPECT_EQ(schema.FindByKey(key), nullptr);
    // One step for adding and one for the new identifier, so a single undo takes back only the
    // latter.
    ASSERT_EQ(m_document->GetUndo().GetUndoCount(), 2);
    m_document->GetUndo().UndoLastStep();
    // The pointer is the same as before the undo: the property changes its key in place and is not
    // replaced, and the schema's lookup by key follows.
    EXPECT_EQ(schema.FindByKey(key), renamed);
    EXPECT_EQ(schema.FindByKey(L"shoe_size"), nullptr);
}

TEST_F(VantorDbGeneralViewTest, PropertiesMovedInTheDialogTakeTheirPlacesInTheDocumentAndUndoPutsThemBack)
{
    // In the order of creation: a is 0, b is 1 and c is 2.
    std::vector<CString> keys;
    // The new property's row is selected after AddProperty, so the tag and the name typed here go
    // to it.
    const auto add = [&keys](CVantorDbGeneralView& page, const wchar_t* tag) {
        CObjPropertyInfo* const info = page.AddProperty();
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(TypeValue(page, kPropXmlTag, tag));
        EXPECT_TRUE(TypeValue(page, kPropName, tag)) << "a property never named is not read back";
        keys.push_back(info->m_strId);
    };
    DbDialog adding(*m_document, nullptr, CVantorDbDlg::kGeneral);
    ASSERT_EQ(adding.Run({[&](DbDialog& shown) {
                  CVantorDbGeneralView& page = General(shown, CVantorDbGeneralView::kPropertiesTab);
                  SelectRow(page, kKindTeacher);
                  add(page, L"a");
                  add(page, L"b");
                  shown.SendMessage(WM_COMMAND, IDOK, 0);
              }}),
              IDOK);
    // b moved above a; c added and moved above a too.
    DbDialog moving(*m_document, nullptr, CVantorDbDlg::kGeneral);
    ASSERT_EQ(moving.Run({[&](DbDialog& shown) {
                  CVantorDbGeneralView& page = General(shown, CVantorDbGeneralView::kPropertiesTab);
                  // Selecting b by its id in the new copy and moving it up turns a, b into b, a.
                  SelectRow(page, static_cast<DWORD>(
                                      shown.GetSchool().GetObjs(kKindTeacher)->m_infos.FindByKey(keys[1])->GetPropertyId()));
                  page.OnMoveUp();
                  add(page, L"c");
                  // c comes in at the end, giving b, a, c. One move up makes it b, c, a, the order
                  // that the document is checked for.
                  page.OnMoveUp();
                  shown.SendMessage(WM_COMMAND, IDOK, 0);
              }}),
              IDOK);
    const CObjPropertyInfos& schema = School().GetObjs(kKindTeacher)->m_infos;
    // Among the live rows: a property added in a step that is undone stays, marked deleted.
    const auto place = [&schema](const CString& key) {
        const CObjPropertyInfo* const row = schema.FindByKey(key);
        // Counts the live rows before the property, so a deleted row in front does not shift the
        // result: behind one live and one deleted row the place is 1. A key that is unknown or
        // belongs to a deleted row gives -1.
        int live = 0;
        for (int i = 0; row != nullptr && !row->m_deleted && i < schema.IndexOf(row->GetPropertyId()); ++i)
            live += schema.GetAt(i)->m_deleted ? 0 : 1;
        return row != nullptr && !row->m_deleted ? live : -1;
    };
    EXPECT_LT(place(keys[1]), place(keys[2]));
    EXPECT_LT(place(keys[2]), place(keys[0]));
    // The first session is one step and the second the other. Undoing the last one therefore keeps
    // a and b and takes back the two moves together with c.
    ASSERT_EQ(m_document->GetUndo().GetUndoCount(), 2);
    // As on the document's thread, whose institution the journal's moves find the schemas in.
    const CObjInstitutionScope scope(&School());
    m_document->GetUndo().UndoLastStep();
    EXPECT_EQ(place(keys[2]), -1);
    // b is behind a again and directly next to it.
    EXPECT_LT(place(keys[0]), place(keys[1]));
    EXPECT_EQ(place(keys[1]), place(keys[0]) + 1) << "where it was";
    // Redo moves them again.
    m_document->GetUndo().RedoLastStep();
    EXPECT_LT(place(keys[1]), place(keys[2]));
    EXPECT_LT(place(keys[2]), place(keys[0]));
}

TEST_F(VantorDbGeneralViewTest, ATagOrIdentifierThatTheFileCannotStoreIsRefusedAndTheRestAreTaken)
{
    // row is the property row typed into, and taken tells whether the page has to accept the text.
    struct Case {
        int row;
        const wchar_t* text;
        bool taken;
    };
    // A tag begins with a letter or an underscore; digits, hyphens and dots may follow, so
    // "size-2.b" passes while "1x" and "-x" do not. Blanks, angle brackets and colons are refused,
    // as is a name beginning with XML, which the XML standard reserves. N and i are refused
    // although they are well formed. An empty tag is allowed but an empty identifier is not, and
    // an identifier may contain a blank.
    const Case cases[] = {
        {kPropXmlTag, L"a b", false},    {kPropXmlTag, L"1x", false},     {kPropXmlTag, L"-x", false},
        {kPropXmlTag, L".x", false},     {kPropXmlTag, L"a<b", false},    {kPropXmlTag, L"p:q", false},
        {kPropXmlTag, L"XMLtag", false}, {kPropXmlTag, L"N", false},      {kPropXmlTag, L"i", false},
        {kPropXmlTag, L"_x", true},      {kPropXmlTag, L"size-2.b", true}, {kPropXmlTag, L"Gr\u00f6\u00dfe", true},
        {kPropXmlTag, L"", true},        {kPropId, L"", false},           {kPropId, L"id", false},
        {kPropId, L"shoe size", true},
    };
    DbDialog dialog(*m_document, nullptr, CVantorDbDlg::kGeneral);
    dialog.Run({[&](DbDialog& shown) {
        CVantorDbGeneralView& page = General(shown, CVantorDbGeneralView::kPropertiesTab);
        SelectRow(page, kKindTeacher);
        CObjPropertyInfo* const info = page.AddProperty();
        ASSERT_NE(info, nullptr);
        for (const Case& entry : cases) {
            SCOPED_TRACE(WideToUtf8(entry.text));
            // All cases work on one property, so a refused text has to leave what the last
            // accepted one stored. The old value is therefore read anew in each round.
            const CString before = entry.row == kPropXmlTag ? info->m_strAttr : info->m_strId;
            CString message;
            EXPECT_EQ(TypeValue(page, entry.row, entry.text, &message), entry.taken);
            const CString after = entry.row == kPropXmlTag ? info->m_strAttr : info->m_strId;
            EXPECT_EQ(after, entry.taken ? CString(entry.text) : before);
            // In these cases there is a message exactly when the text is refused. The tag with
            // blanks below is the other kind: taken, but with a remark.
            EXPECT_EQ(message.IsEmpty(), entry.taken) << WideToUtf8(static_cast<LPCTSTR>(message));
        }
        // Blanks at the ends go, and the tree says so.
        CString message;
        EXPECT_TRUE(TypeValue(page, kPropXmlTag, L" shoe ", &message));
        EXPECT_EQ(info->m_strAttr, L"shoe");
        EXPECT_EQ(message, L"Some illegal characters were removed.");
        shown.EndDialog(IDCANCEL);
    }});
}

TEST_F(VantorDbGeneralViewTest, TheInstitutionsNameAndAKindsNameReachTheDocumentOnOkAndOneUndoTakesThemBack)
{
    // One number serves as the data word of the row in both trees and as the phrase looked up in
    // the document.
    constexpr DWORD kTeachersPhrase = 2504;
    DbDialog dialog(*m_document, nullptr, CVantorDbDlg::kGeneral);
    const INT_PTR result = dialog.Run({[&](DbDialog& shown) {
        CVantorDbGeneralView& page = General(shown, CVantorDbGeneralView::kInstitutionTab);
        SelectRow(page, kPropSchoolName);
        EXPECT_TRUE(TypeValue(page, kPropSchoolName, L"Hill School"));
        EXPECT_EQ(shown.GetSchool().m_strName, L"Hill School");
        // Only the tab changes here; page still refers to the same page object.
        General(shown, CVantorDbGeneralView::kVocabularyTab);
        SelectRow(page, kTeachersPhrase);
        EXPECT_TRUE(TypeValue(page, kTeachersPhrase, L"Tutors"));
        // The side list's title follows at once.
        EXPECT_EQ(shown.GetSheet().SecondList().GetItem(0, false)->GetText(), L"Tutors");
        // The side list already shows the new title, yet the document has neither change before
        // OK.
        EXPECT_NE(School().m_strName, L"Hill School") << "the document waits for OK";
        shown.SendMessage(WM_COMMAND, IDOK, 0);
    }});
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(School().m_strName, L"Hill School");
    EXPECT_EQ(School().m_vocabulary.GetPhraseText(kTeachersPhrase), L"Tutors");
    CSchedUndo& journal = m_document->GetUndo();
    // The institution's name and the phrase were edited on two tabs but share one step, so the
    // single undo below has to restore both.
    ASSERT_EQ(journal.GetUndoCount(), 1);
    journal.UndoLastStep();
    EXPECT_NE(School().m_strName, L"Hill School");
    EXPECT_NE(School().m_vocabulary.GetPhraseText(kTeachersPhrase), L"Tutors");
}

TEST_F(VantorDbGeneralViewTest, AnIconRowOffersTheProgramsIconsOfItsKindAndTheOneChosenReachesTheDocumentOnOk)
{
    // The row's number and the phrase's number differ: the first leads to the vocabulary's
    // property, the second to the program's images.
    constexpr DWORD kTeacherIconRow = 3850;
    constexpr UINT kTeacherPhrase = 2577;
    const CLangPhrase* const program = g_programLanguage.GetPhrases().Find(kTeacherPhrase);
    ASSERT_NE(program, nullptr);
    const std::vector<CGrfxImage>& images = program->GetImages(-1);
    // A second icon is needed, since the test has to choose one other than the icon shown.
    ASSERT_GE(images.size(), 2U) << "the program's teacher icons";
    CString chosenKey;
    DbDialog dialog(*m_document, nullptr, CVantorDbDlg::kGeneral);
    const INT_PTR result = dialog.Run({[&](DbDialog& shown) {
        CVantorDbGeneralView& page = General(shown, CVantorDbGeneralView::kVocabularyTab);
        SelectRow(page, kTeacherIconRow);
        CCtrlTree& properties = *page.GetPropertiesTree();
        const HTREEITEM row = Row(page, kTeacherIconRow);
        ASSERT_NE(row, nullptr);
        int kind = 0;
        EXPECT_TRUE(properties.GetItemEditKind(row, 1, kind, false));
        EXPECT_EQ(kind, kEditTreeChoice) << "a drop-down";
        // The window class has to be registered before the drop-down can be created. The test
        // makes the drop-down itself and passes it to OnBeginEdit, which fills it as for an edit
        // begun in the cell.
        RegisterDropDownClass();
        CCtrlDrop drop;
        ASSERT_TRUE(drop.CreateWithTree(0, 0, 200, 20, &page, 21821));
        page.OnBeginEdit(&properties, CCtrlTree::GetNode(row), &drop);
        auto& choices = dynamic_cast<CCtrlTree&>(*drop.GetCtrlWnd(0));
        CDataTree& icons = *choices.GetDataTree();
        // One row an icon, the shown one checked.
        int count = 0;
        for (CDataTreeNode* node = icons.GetRoot()->GetFirstChild(); node != nullptr; node = node->GetNext()) {
            // The rows have to follow the order of the program's images, not merely contain the
            // same keys.
            EXPECT_EQ(node->GetItem().GetText(), images[static_cast<std::size_t>(count)].GetKeyText());
            ++count;
        }
        EXPECT_EQ(count, static_cast<int>(images.size()));
        // Exactly one icon is checked, the one whose key the properties row shows.
        ASSERT_EQ(choices.GetChoices().GetCount(), 1);
        EXPECT_EQ(choices.GetChoices().GetPtrAt(0)->item->GetItem().GetText(), properties.GetItemText(row, 1));

        // Another icon chosen.
        CDataTreeNode* const other = choices.GetChoices().GetPtrAt(0)->item == icons.GetRoot()->GetFirstChild()
                                         ? icons.GetRoot()->GetFirstChild()->GetNext()
                                         : icons.GetRoot()->GetFirstChild();
        // Of the first two icons this is the one not checked, so the choice is a real change
        // whichever icon was set before.
        chosenKey = other->GetItem().GetText();
        CCtrlTreeChoices chosen;
        chosen.Add(CCtrlTreeChoice(other, 1));
        choices.SetChoices(chosen, false);
        // The record names the drop-down's tree as its control and goes straight to
        // OnPropertyEdited. There is no typed text to be checked first, as TypeValue does.
        CCtrlTreeNotify record;
        record.header.code = TREEN_ITEMEDITED;
        record.item = row;
        record.column = 1;
        record.control = &choices;
        LRESULT answer = 0;
        page.OnPropertyEdited(&record.header, &answer);
        // The vocabulary tab's own row shows the new key at once, before OK.
        EXPECT_EQ(page.GetTabTree(CVantorDbGeneralView::kVocabularyTab).FindItemByData(kTeacherIconRow, nullptr, true)
                      ->GetItem().GetCellText(1),
                  chosenKey);
        shown.SendMessage(WM_COMMAND, IDOK, 0);
    }});
    ASSERT_EQ(result, IDOK);
    CObjProperty icon;
    EXPECT_EQ(School().m_vocabulary.GetPropertyValue(icon, CLangVocabulary::PropertyOfPhrase(kTeacherIconRow)).ToText(0),
              chosenKey);
    // Besides the stored value, the lookup that the program draws its icons from has to return the
    // new one.
    EXPECT_EQ(GetPhraseImage(kTeacherPhrase, 0).GetKeyText(), chosenKey) << "the program shows it";
    ASSERT_EQ(m_document->GetUndo().GetUndoCount(), 1);
    m_document->GetUndo().UndoLastStep();
    // The undo is checked on the vocabulary's value: the key chosen must be gone from the document
    // again.
    EXPECT_NE(School().m_vocabulary.GetPropertyValue(icon, CLangVocabulary::PropertyOfPhrase(kTeacherIconRow)).ToText(0),
              chosenKey);
}

}  // namespace
}  // namespace test
