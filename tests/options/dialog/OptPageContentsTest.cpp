/*
 * Checks the dialog's contents page, which shows one type's cell settings as a tree of rows and
 * writes ticks and typed values to the working records. Most tests edit the document's records
 * through Stored, Shown and Format, open the dialog with Run and then act on rows as the tree
 * control would. Inside Run the page's own records count, as they are a copy; the document changes
 * only with OK. Rows are found by their code and parent, and a null row means that the page does
 * not offer the setting. The last tests install the program's sample grid and check that it
 * follows the tree, and the tree its clicks.
 */
#include "options/dialog/OptPageContents.h"

#include "controls/BaseDialog.h"
#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjProperty.h"
#include "model/institution/LangVocabulary.h"
#include "model/institution/ObjSchool.h"
#include "options/Opts.h"
#include "options/dialog/OptDlg.h"
#include "grid/cells/GridCells.h"
#include "tests/options/dialog/ScriptedOptDlg.h"
#include "platform/ui/painting/WindowRendering.h"
#include "tests/support/TestData.h"
#include "tests/support/gdi/PixelMaps.h"
#include "tests/views/TestTimetableWindow.h"
#include "views/VantorContentsSample.h"
#include "views/VantorView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <utility>

namespace {

using Page = COptPageContents;

// The document's records must be edited before Run, since the page works on a copy taken for the
// dialog. Type -1 is the default type; another type uses its record while its own sameAsDefault is
// set.
class OptPageContentsTest : public test::TimetableWindowTest {
protected:
    OptPageContentsTest()
    {
        RegisterBaseDialogClass();
        OpenTimetable();
        document = m_view->GetDoc();
        options = dynamic_cast<COpts*>(document->GetOptions());
        test::ShareTabRecord(*m_view, *options);
    }

    // Opens a new dialog at each call and hands the script its contents page. A test can thus call
    // it twice and change the document or the view in between.
    INT_PTR Run(std::function<void(Page&)> checks)
    {
        test::ScriptedOptPageDlg<Page> dialog(COptView::kTypeTimetable, m_frame, &COptDlg::GetContentsPage);
        return dialog.Run(std::move(checks));
    }
    // The document's record of the type, edited before the dialog opens, with nothing shown in its cells.
    COptCellSettings& Stored(int type)
    {
        COptCellSettings& record = options->GetView(0).m_viewSettings.GetAt(type);
        // The insertion succeeds only at the first call for a type, so later calls leave the
        // record alone. Without this, a second Stored(-1) after OK would hide the very format that
        // the test wants to check.
        if (m_cleared.insert(type).second) {
            // Only the scheduled cell is emptied; the title cells keep the formats they came with.
            for (int index = 0; index < COptFormatTextCell::kKinds; ++index)
                record.GetFormat(COptCellSettings::kKeyCell).GetAt(index).HideAllProperties();
        }
        return record;
    }
    // Always gives a format to write to. To check that a format is absent, the tests use
    // FindPropertyFormat, which gives null.
    static COptFormatTextCellProperty& Format(COptCellSettings& record, int key, int kind, int propId)
    {
        return *record.GetFormat(key).GetTextCellFormat(kind).GetPropertyFormat(propId, true);
    }
    // Works on the scheduled cell only. The position is a place in the cell, such as 8 for "Bottom
    // - Right"; formats with the same position share that place and are ordered within it.
    static COptFormatTextCellProperty& Shown(COptCellSettings& record, int kind, int propId, int position)
    {
        COptFormatTextCellProperty& format = Format(record, COptCellSettings::kKeyCell, kind, propId);
        format.m_visible = true;
        format.m_position = position;
        return format;
    }
    // Sets the mark first and then calls the page's handler directly, so the handler finds the row
    // as it is after a click. On a null row the assertion leaves this function only, and the
    // calling test goes on.
    static void Tick(Page& page, HTREEITEM item, bool checked)
    {
        ASSERT_NE(item, nullptr);
        page.GetTree().SetCheck(item, checked, 1, false);
        page.OnCheckChanged(item, checked);
    }
    // Null when the page has no such row, as for a kind that is switched off.
    static HTREEITEM CellRow(Page& page, int kind, int propId)
    {
        return page.FindPropertyRow(COptCellSettings::kKeyCell, kind, propId);
    }

    CVantorDoc* document = nullptr;
    COpts* options = nullptr;
    // Types whose scheduled cell Stored has already emptied in this test.
    std::set<int> m_cleared;
};

// The teacher's record is set to shared, so the one test sees the default type, a sharing type
// and, after the untick, a type with its own record.
TEST_F(OptPageContentsTest, TheDefaultTypeShowsItsSectionsWithoutCopyButtonsAndASharedTypeOnlyItsSwitch)
{
    Stored(kKindTeacher).m_switches.sameAsDefault = 1;
    Run([&](Page& page) {
        CCtrlTree& tree = page.GetTree();
        // The default type can't share with itself and the base set can't be renamed, so neither
        // row exists.
        EXPECT_EQ(page.FindRow(Page::kRowSameAsDefault, nullptr), nullptr);
        EXPECT_EQ(page.FindRow(Page::kRowName, nullptr), nullptr);
        for (const DWORD section : {Page::kRowScheduledCell, Page::kRowTitleCell, Page::kRowOptions}) {
            const HTREEITEM row = page.FindRow(section, nullptr);
            ASSERT_NE(row, nullptr) << section;
            // Column 2 holds the Copy button. Under the default type the sections have none, while
            // a type with its own record gets one below.
            EXPECT_FALSE(CCtrlTree::GetNode(row)->GetItem().IsCellLinkButton(2)) << section;
        }
        EXPECT_NE(CellRow(page, kKindTeacher, kPropName), nullptr);
        EXPECT_NE(page.FindRow(Page::kRowSmallestFont, nullptr), nullptr);

        page.SelectObjectType(kKindTeacher);
        const HTREEITEM same = page.FindRow(Page::kRowSameAsDefault, nullptr);
        ASSERT_NE(same, nullptr);
        EXPECT_TRUE(tree.IsItemChecked(same));
        EXPECT_EQ(page.FindRow(Page::kRowScheduledCell, nullptr), nullptr);
        EXPECT_EQ(page.FindRow(Page::kRowOptions, nullptr), nullptr);

        // Its own record: the sections, each with its Copy button.
        Tick(page, same, false);
        EXPECT_EQ(page.GetViewSettings().GetAt(kKindTeacher).m_switches.sameAsDefault, 0);
        // This local hides the fixture's options member for the rest of the script.
        const HTREEITEM options = page.FindRow(Page::kRowOptions, nullptr);
        ASSERT_NE(options, nullptr);
        EXPECT_TRUE(CCtrlTree::GetNode(options)->GetItem().IsCellLinkButton(2));
        // The row is looked up again, because the untick has given the tree new rows and the
        // earlier handle is not relied on.
        EXPECT_FALSE(tree.IsItemChecked(page.FindRow(Page::kRowSameAsDefault, nullptr)));
    });
}

TEST_F(OptPageContentsTest, ThePrintAndExportPageHasNoSmallestFontSizeRowAndTicksThePrintHighlight)
{
    // Built without the dialog, straight on the document's options, as the dialog shows only the
    // view's page here.
    const auto page = std::make_unique<Page>(Page::kPrintExport, options);
    ASSERT_TRUE(page->CreatePage(m_frame, CRect(0, 0, 480, 360)));
    EXPECT_EQ(page->FindRow(Page::kRowSmallestFont, nullptr), nullptr);
    ASSERT_NE(page->FindRow(Page::kRowForceAngle, nullptr), nullptr);
    Tick(*page, page->FindRow(Page::kRowHighlightMissing, nullptr), true);
    // The same row writes another switch on each kind of page: highlightMissing here,
    // highlightMissingView on the dialog's page.
    EXPECT_EQ(page->GetViewSettings().GetAt(-1).m_switches.highlightMissing, 1);
    // No dialog owns this page, so its window is destroyed by hand while the object that handles
    // its messages still exists.
    page->DestroyWindow();
}

TEST_F(OptPageContentsTest, TheDailyChangesShowTheirGroupWithTheCanceledCellsModes)
{
    // The first run is in the timetable's ordinary mode, where the group must be missing; the
    // second follows after the mode change.
    Run([&](Page& page) { EXPECT_EQ(page.FindRow(Page::kRowCanceledCells, nullptr), nullptr); });
    m_view->SetPageAndMode(CVantorThreadView::kPageTimetable, CVantorThreadView::kModeDailyChanges);
    // The view stays in its old mode when it can't show daily changes, and the checks below would
    // then fail for want of data.
    if (m_view->GetScheduleMode() != CVantorThreadView::kModeDailyChanges)
        GTEST_SKIP() << "the sample has no daily changes to show";
    Run([&](Page& page) {
        // Edits change the record in place, so this reference shows each new value without being
        // fetched again.
        const COptCellSwitches& switches = page.GetViewSettings().GetAt(-1).m_switches;
        const HTREEITEM canceled = page.FindRow(Page::kRowCanceledCells, nullptr);
        ASSERT_NE(canceled, nullptr);
        ASSERT_NE(page.FindRow(Page::kRowChangeStripes, nullptr), nullptr);
        // The row goes through three modes: the untick gives 0 and an empty value, the choice of
        // entry 1 gives 1 and ticks the row, and a tick gives 2. A tick therefore does not bring
        // back the mode chosen before.
        Tick(page, canceled, false);
        EXPECT_EQ(switches.canceledCells, 0);
        EXPECT_TRUE(page.GetTree().GetItemText(canceled, Page::kValueColumn).IsEmpty());
        page.OnValueEdited(canceled, L"", 1);
        EXPECT_EQ(switches.canceledCells, 1);
        EXPECT_TRUE(page.GetTree().IsItemChecked(canceled));
        EXPECT_FALSE(page.GetTree().GetItemText(canceled, Page::kValueColumn).IsEmpty());
        Tick(page, canceled, true);
        EXPECT_EQ(switches.canceledCells, 2);
    });
}

TEST_F(OptPageContentsTest, ASwitchedOffKindHasNoRowAndKeepsItsFormatsThroughOk)
{
    // A student format shown at place 2 is stored first, so there is something to lose when the
    // page has no row for it.
    Shown(Stored(-1), kKindStudent, kPropName, 2);
    document->GetSchool()->m_vocabulary.SetPropertyValue(
        CObjProperty(CLangVocabulary::PropertyOfPhrase(3858), CObjPropertyValue(L"0")));
    const INT_PTR result = Run([&](Page& page) {
        EXPECT_EQ(CellRow(page, kKindStudent, kPropName), nullptr);
        EXPECT_NE(CellRow(page, kKindTeacher, kPropName), nullptr);
        // The page lies two windows below the dialog, hence the parent of its parent gets the OK
        // command.
        page.GetParent()->GetParent()->SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(result, IDOK);
    // Looked up without creating, so a format lost on the way through OK shows as null and not as
    // a new default one.
    const COptFormatTextCellProperty* const kept = Stored(-1)
                                                       .GetFormat(COptCellSettings::kKeyCell)
                                                       .GetTextCellFormat(kKindStudent)
                                                       .FindPropertyFormat(kPropName);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->m_visible);
    EXPECT_EQ(kept->m_position, 2);
}

// The teacher's name stands at place 8 in size 90 and bold, so its code, once ticked, gets 8, 90
// and bold as well.
TEST_F(OptPageContentsTest, ATickedPropertyTakesThePlaceOfTheFirstShownOneAndANameOrCodeItsFont)
{
    COptCellSettings& record = Stored(-1);
    COptFormatTextCellProperty& name = Shown(record, kKindTeacher, kPropName, 8);
    name.m_fontSize = 90;
    name.m_bold = true;
    Format(record, COptCellSettings::kKeyCell, kKindTeacher, kPropShortName).m_visible = false;
    // The note at place 2 is the first shown property of the cell, while the start time is hidden
    // with place 6. The start time must come up at 6 and not take over the 2.
    Shown(record, kKindCell, kPropCellNote, 2);
    Format(record, COptCellSettings::kKeyCell, kKindCell, kPropCellStartTime).m_position = 6;
    Run([&](Page& page) {
        // Fetched from the page: the references above belong to the document's record, which the
        // ticks do not touch.
        COptCellSettings& working = page.GetViewSettings().GetAt(-1);
        Tick(page, CellRow(page, kKindTeacher, kPropShortName), true);
        const COptFormatTextCellProperty& code = Format(working, COptCellSettings::kKeyCell, kKindTeacher, kPropShortName);
        EXPECT_TRUE(code.m_visible);
        EXPECT_EQ(code.m_position, 8);
        EXPECT_EQ(code.m_fontSize, 90);
        EXPECT_TRUE(code.m_bold);

        // The cell's own properties keep their place and font.
        Tick(page, CellRow(page, kKindCell, kPropCellStartTime), true);
        const COptFormatTextCellProperty& start =
            Format(working, COptCellSettings::kKeyCell, kKindCell, kPropCellStartTime);
        EXPECT_TRUE(start.m_visible);
        EXPECT_EQ(start.m_position, 6);
    });
}

// Unticking an object row hides all its properties. Ticking it again does not restore what was
// shown before but shows one fixed property per kind.
TEST_F(OptPageContentsTest, ObjectRowsHideEverythingAndShowOnlyTheirDefaultPropertyAgain)
{
    COptCellSettings& record = Stored(-1);
    Shown(record, kKindTeacher, kPropName, 4);
    Shown(record, kKindTeacher, kPropShortName, 4);
    Shown(record, kKindActivity, kPropName, 4);
    Shown(record, kKindCell, kPropCellStartTime, 4);
    Run([&](Page& page) {
        COptFormatTextCell& cell = page.GetViewSettings().GetAt(-1).GetFormat(COptCellSettings::kKeyCell);
        CCtrlTree& tree = page.GetTree();
        struct Case {
            int kind;
            int shownAgain;
        };
        // Activities had their name shown and come back with the short name; the cell had its
        // start time and comes back with the note. The teacher had two properties shown and comes
        // back with one.
        for (const Case& row : {Case{kKindTeacher, kPropName}, Case{kKindActivity, kPropShortName},
                 Case{kKindCell, kPropCellNote}}) {
            COptFormatTextCellObj& object = cell.GetTextCellFormat(row.kind);
            const HTREEITEM propertyRow = CellRow(page, row.kind, row.shownAgain);
            ASSERT_NE(propertyRow, nullptr) << row.kind;
            const HTREEITEM objectRow = CCtrlTree::GetParentItem(propertyRow);
            EXPECT_TRUE(tree.IsItemChecked(objectRow)) << row.kind;
            Tick(page, objectRow, false);
            EXPECT_FALSE(object.HasVisibleProperties()) << row.kind;
            Tick(page, objectRow, true);
            // Counts the visible formats, so a second one that wrongly came back would be noticed
            // too.
            int shown = 0;
            object.ForEachProperty([&](const COptFormatTextCellProperty& format) { shown += format.m_visible ? 1 : 0; });
            EXPECT_EQ(shown, 1) << row.kind;
            EXPECT_TRUE(object.FindPropertyFormat(row.shownAgain)->m_visible) << row.kind;
            EXPECT_TRUE(tree.IsItemChecked(propertyRow)) << row.kind;
        }
        // Unticking the last shown property unticks its object row; ticking one ticks it.
        const HTREEITEM name = CellRow(page, kKindTeacher, kPropName);
        Tick(page, name, false);
        EXPECT_FALSE(tree.IsItemChecked(CCtrlTree::GetParentItem(name)));
        Tick(page, name, true);
        EXPECT_TRUE(tree.IsItemChecked(CCtrlTree::GetParentItem(name)));
    });
}

TEST_F(OptPageContentsTest, PlacesAnglesAndOrdersOfTheDetailRows)
{
    COptCellSettings& record = Stored(-1);
    // Teacher, subject and room share place 4 in the orders 1, 2 and 3. The group stands alone at
    // 8, to show what stays untouched and to receive the subject later.
    Shown(record, kKindTeacher, kPropName, 4).m_userOrder = 1;
    Shown(record, kKindSubject, kPropName, 4).m_userOrder = 2;
    Shown(record, kKindRoom, kPropName, 4).m_userOrder = 3;
    Shown(record, kKindGroup, kPropName, 8);
    Run([&](Page& page) {
        COptCellSettings& working = page.GetViewSettings().GetAt(-1);
        COptFormatTextCell& cell = working.GetFormat(COptCellSettings::kKeyCell);
        const auto shown = [&](int kind) -> COptFormatTextCellProperty& {
            return Format(working, COptCellSettings::kKeyCell, kind, kPropName);
        };
        // A detail row is found below its property's row, because the same code occurs under many
        // properties.
        const auto detail = [&](int kind, DWORD code) { return page.FindRow(code, CellRow(page, kind, kPropName)); };

        // Order 1 typed for the third moves it first, the others follow without gaps.
        page.OnValueEdited(detail(kKindRoom, Page::kRowOrder), L"1", -1);
        // The room moves from 3 to 1, which pushes the teacher from 1 to 2 and the subject from 2
        // to 3.
        EXPECT_EQ(shown(kKindRoom).m_order, 1);
        EXPECT_EQ(shown(kKindTeacher).m_order, 2);
        EXPECT_EQ(shown(kKindSubject).m_order, 3);
        EXPECT_EQ(page.GetTree().GetItemText(detail(kKindTeacher, Page::kRowOrder), Page::kValueColumn), L"2");

        // One place, one angle.
        page.OnValueEdited(detail(kKindTeacher, Page::kRowAngle), L"90\u00B0", 90);
        EXPECT_EQ(shown(kKindSubject).m_angle, 90);
        EXPECT_EQ(shown(kKindRoom).m_angle, 90);
        EXPECT_EQ(shown(kKindGroup).m_angle, 0);
        EXPECT_EQ(page.GetTree().GetItemText(detail(kKindSubject, Page::kRowAngle), Page::kValueColumn), L"90\u00B0");

        // The same place again changes nothing; a new place puts the format after the others there.
        const int order = shown(kKindSubject).m_userOrder;
        // Choosing place 4 for a format already there must not send it to the end of that place's
        // order.
        page.OnValueEdited(detail(kKindSubject, Page::kRowPosition), Page::GetPositionText(4), 4);
        EXPECT_EQ(shown(kKindSubject).m_userOrder, order);
        page.OnValueEdited(detail(kKindSubject, Page::kRowPosition), Page::GetPositionText(8), 8);
        EXPECT_EQ(shown(kKindSubject).m_position, 8);
        // Finds the place through the address of the group's format, so the test does not assume
        // how place values map to indices.
        const COptFormatTextCellPart* place = nullptr;
        for (int index = 0; index < COptFormatTextCellPart::kPositions; ++index)
            if (std::ranges::count(cell.GetPosition(index).m_formats, &shown(kKindGroup)) != 0)
                place = &cell.GetPosition(index);
        ASSERT_NE(place, nullptr);
        // The group was there first and the subject was moved in, so the subject has to come last.
        ASSERT_EQ(place->m_formats.size(), 2u);
        EXPECT_EQ(place->m_formats.back(), &shown(kKindSubject));
        EXPECT_EQ(page.GetTree().GetItemText(detail(kKindSubject, Page::kRowPosition), Page::kValueColumn),
            L"Bottom - Right");

        page.OnValueEdited(detail(kKindGroup, Page::kRowPrefix), L"(", -1);
        page.OnValueEdited(detail(kKindGroup, Page::kRowNewLine), L"No", 0);
        EXPECT_EQ(shown(kKindGroup).m_prefix, L"(");
        EXPECT_FALSE(shown(kKindGroup).m_newLine);
    });
}

// The cases run on one row, each from the state the one before left. Typed 8 stores 80 and ticks
// the row; 0 unticks it, empties its text and leaves 80; 9 stores 90; -3 unticks it and leaves 90.
// The size thus outlives the switch.
TEST_F(OptPageContentsTest, TheSmallestFontSizeRowTicksForAPositiveSizeOnly)
{
    Run([&](Page& page) {
        const COptCellSwitches& switches = page.GetViewSettings().GetAt(-1).m_switches;
        const HTREEITEM row = page.FindRow(Page::kRowSmallestFont, nullptr);
        ASSERT_NE(row, nullptr);
        struct Case {
            const wchar_t* typed;
            bool on;
            int size;
            const wchar_t* shown;
        };
        for (const Case& edit : {Case{L"8", true, 80, L"8"}, Case{L"0", false, 80, L""}, Case{L"9", true, 90, L"9"},
                 Case{L"-3", false, 90, L""}}) {
            page.OnValueEdited(row, edit.typed, -1);
            EXPECT_EQ(switches.autoLowerGridFont != 0, edit.on) << edit.typed;
            EXPECT_EQ(switches.smallestFontSize, edit.size) << edit.typed;
            EXPECT_EQ(page.GetTree().IsItemChecked(row), edit.on) << edit.typed;
            EXPECT_EQ(page.GetTree().GetItemText(row, Page::kValueColumn), edit.shown) << edit.typed;
        }
        Tick(page, page.FindRow(Page::kRowMergeSubject, nullptr), true);
        EXPECT_EQ(switches.mergeSubjectCells, 1);
        // On the view's page this tick belongs to highlightMissingView, and the switch for
        // printing has to stay at 0.
        Tick(page, page.FindRow(Page::kRowHighlightMissing, nullptr), false);
        EXPECT_EQ(switches.highlightMissingView, 0);
        EXPECT_EQ(switches.highlightMissing, 0);
    });
}

TEST_F(OptPageContentsTest, CopyToAllOnOptionsOverwritesTheOtherTypesAndLeavesTheCurrentOne)
{
    // The teacher needs a record of its own, since a sharing type shows no Options row to copy
    // from.
    Stored(kKindTeacher).m_switches.sameAsDefault = 0;
    Stored(kKindTeacher).m_switches.mergeSubjectCells = 1;
    Stored(kKindTeacher).m_switches.gradientColors = 0;
    Run([&](Page& page) {
        COptViewSettings& records = page.GetViewSettings();
        page.SelectObjectType(kKindTeacher);
        // A copy and not a reference, so that it still holds the old switches after the copying.
        const COptCellSwitches before = records.GetAt(kKindTeacher).m_switches;
        page.CopyToAll(page.FindRow(Page::kRowOptions, nullptr));
        EXPECT_EQ(records.GetAt(kKindTeacher).m_switches, before);
        // Starts at 1 because the teacher, the source, is type 0.
        for (int type = 1; type <= COptViewSettings::kLastType; ++type) {
            COptCellSwitches copied = records.GetAt(type).m_switches;
            EXPECT_EQ(copied.mergeSubjectCells, 1) << type;
            EXPECT_EQ(copied.gradientColors, 0) << type;
            // Takes sameAsDefault out of the comparison, so that the remaining switches can be
            // compared as a whole.
            copied.sameAsDefault = before.sameAsDefault;
            EXPECT_EQ(copied, before) << type;
        }
        // Copying to all reaches the other types but not the default record, which keeps its 0.
        EXPECT_EQ(records.GetAt(-1).m_switches.mergeSubjectCells, 0);
    });
}

// The scheduled cell is copied kind by kind. A title cell describes its own type, so the teacher's
// title format has to arrive under the kind of the type that receives it.
TEST_F(OptPageContentsTest, CopyToAllOnTheCellSectionsGivesTheOtherTypesTheBlocksOfTheirOwnKinds)
{
    COptCellSettings& teacher = Stored(kKindTeacher);
    teacher.m_switches.sameAsDefault = 0;
    Shown(teacher, kKindRoom, kPropName, 8);
    Format(teacher, COptCellSettings::kKeyObjectTitle, kKindTeacher, kPropName).m_bold = true;
    Format(teacher, COptCellSettings::kKeyObjectTitle, kKindTeacher, kPropName).m_visible = true;
    Run([&](Page& page) {
        COptViewSettings& records = page.GetViewSettings();
        page.SelectObjectType(kKindTeacher);
        // Each section's Copy button is pressed on its own, as the scheduled cell and the title
        // cell are separate sections.
        page.CopyToAll(page.FindRow(Page::kRowScheduledCell, nullptr));
        page.CopyToAll(page.FindRow(Page::kRowTitleCell, nullptr));
        for (const int type : {kKindGroup, kKindActivity}) {
            COptCellSettings& other = records.GetAt(type);
            const COptFormatTextCellProperty& room = Format(other, COptCellSettings::kKeyCell, kKindRoom, kPropName);
            EXPECT_TRUE(room.m_visible) << type;
            EXPECT_EQ(room.m_position, 8) << type;
            // For the group type this reads the group's name format in the title, which must now
            // be bold as the teacher's was.
            const COptFormatTextCellProperty* const title = other.GetFormat(COptCellSettings::kKeyObjectTitle)
                                                                .GetTextCellFormat(type)
                                                                .FindPropertyFormat(kPropName);
            ASSERT_NE(title, nullptr) << type;
            EXPECT_TRUE(title->m_bold) << type;
            // The teacher's own block must not be carried into another type's title, so the lookup
            // has to find nothing.
            EXPECT_EQ(other.GetFormat(COptCellSettings::kKeyObjectTitle)
                          .GetTextCellFormat(kKindTeacher)
                          .FindPropertyFormat(kPropName),
                nullptr)
                << type;
        }
        EXPECT_TRUE(Format(records.GetAt(kKindTeacher), COptCellSettings::kKeyObjectTitle, kKindTeacher, kPropName).m_bold);
    });
}

TEST_F(OptPageContentsTest, CopyToAllOnAFontRowGivesEveryShownRowThatFont)
{
    COptCellSettings& record = Stored(-1);
    // Gives the source a font name, size, slant and text colour at once, to see which of them the
    // copying takes along.
    COptFormatTextCellProperty& name = Shown(record, kKindTeacher, kPropName, 4);
    name.m_fontName = L"Serif";
    name.m_fontSize = 140;
    name.m_italic = true;
    name.m_textColor = 0x0000FF;
    Run([&](Page& page) {
        COptCellSettings& working = page.GetViewSettings().GetAt(-1);
        page.CopyToAll(page.FindRow(Page::kRowFont, CellRow(page, kKindTeacher, kPropName)));
        // A row of another section, the day titles, shows that the copying does not stop at the
        // scheduled cell.
        const COptFormatTextCellProperty& other = Format(working, COptCellSettings::kKeyDay, kKindDay, kPropName);
        EXPECT_EQ(other.m_fontName, L"Serif");
        EXPECT_EQ(other.m_fontSize, 140);
        EXPECT_TRUE(other.m_italic);
        // The text colour is not part of what is copied: the source is red (0x0000FF), and the
        // day's stays 0.
        EXPECT_EQ(other.m_textColor, 0u);
    });
}

TEST_F(OptPageContentsTest, TickingAfterAResetTakesNoFormatOfTheRecordsBeforeIt)
{
    COptCellSettings& record = Stored(-1);
    // Size 170 serves as a marker: if it turns up after the reset, a format of the old records was
    // used.
    Shown(record, kKindTeacher, kPropName, 8).m_fontSize = 170;
    Run([&](Page& page) {
        // Unticked just before the reset, so the page has a recently hidden format that it could
        // wrongly fall back on.
        Tick(page, CellRow(page, kKindTeacher, kPropName), false);
        page.ResetToDefaults();
        // The unticked format is gone with the old records; the new one of its place serves.
        COptFormatTextCellObj& teacher =
            page.GetViewSettings().GetAt(-1).GetFormat(COptCellSettings::kKeyCell).GetTextCellFormat(kKindTeacher);
        // The record is fetched after the reset, as the old ones are gone. With everything hidden,
        // no shown property can hand its font to the code.
        teacher.HideAllProperties();
        // Fills the tree again from the record just changed, so that the tick below starts from
        // rows that match it.
        page.SelectObjectType(-1);
        Tick(page, CellRow(page, kKindTeacher, kPropShortName), true);
        const COptFormatTextCellProperty* const code = teacher.FindPropertyFormat(kPropShortName);
        ASSERT_NE(code, nullptr);
        EXPECT_TRUE(code->m_visible);
        EXPECT_NE(code->m_fontSize, 170);
    });
}

TEST_F(OptPageContentsTest, AFurtherSetShowsItsNameAndRenamingItRenamesTheTab)
{
    COptView& set = options->AddView(options->GetView(0));
    set.m_name = L"Week";
    set.m_optionsType = COptView::kTypeTimetable;
    // Built here and not through Run, because the script also needs the dialog's tabs and working
    // options.
    test::ScriptedOptPageDlg<Page> dialog(COptView::kTypeTimetable, m_frame, &COptDlg::GetContentsPage);
    dialog.Run([&](Page& page) {
        // The base set is active at first and offers no name row; the row appears with the further
        // set at tab 1.
        EXPECT_EQ(page.FindRow(Page::kRowName, nullptr), nullptr);
        dialog.GetTabs().ActivateTabByUser(1);
        const HTREEITEM name = page.FindRow(Page::kRowName, nullptr);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(page.GetTree().GetItemText(name, Page::kValueColumn), L"Week");
        page.OnValueEdited(name, L"Month", -1);
        // The new name has to reach both the working set and the label of its tab.
        EXPECT_EQ(dialog.GetWorkingOptions().GetView(1).m_name, L"Month");
        EXPECT_EQ(dialog.GetTabs().GetTabLabel(1), L"Month");
    });
}

TEST_F(OptPageContentsTest, ActivationTurnsToTheTypeOfTheTabsBrowseOrToTheDefaultWhenItsRecordIsShared)
{
    CSchedBrowse& browse = *m_view->GetActiveBrowse();
    const int kept = browse.m_viewKind;
    // The low 16 bits hold the kind and the bits above are kept: 0x20005 would first become
    // 0x20000 and then take the room's kind.
    browse.m_viewKind = (browse.m_viewKind & ~0xFFFF) | kKindRoom;
    Stored(kKindRoom).m_switches.sameAsDefault = 0;
    Run([&](Page& page) {
        EXPECT_EQ(page.GetObjectType(), kKindRoom);
        EXPECT_NE(page.FindRow(Page::kRowScheduledCell, nullptr), nullptr) << "the type's own sections";
    });
    // Only this switch differs between the two runs. With a shared record there would be no
    // sections to show for the room, so the page turns to the default type.
    Stored(kKindRoom).m_switches.sameAsDefault = 1;
    Run([&](Page& page) { EXPECT_EQ(page.GetObjectType(), -1); });
    // The browse belongs to the view, so its former kind is put back.
    browse.m_viewKind = kept;
}

// The program's sample grid, installed for one test.
class OptPageContentsSampleTest : public OptPageContentsTest {
protected:
    // The maker is global and must be set before the page is built; the destructor clears it so
    // that other tests run without a sample.
    OptPageContentsSampleTest() { SetOptContentsSampleMaker(&CVantorContentsSample::Make); }
    ~OptPageContentsSampleTest() override { SetOptContentsSampleMaker(nullptr); }

    // Fetches the grid through the page's current sample at each call.
    static CGridCells& Grid(Page& page)
    {
        auto* const sample = dynamic_cast<CVantorContentsSample*>(page.GetSample());
        EXPECT_NE(sample, nullptr);
        return *sample->GetGrid();
    }
    // Joins the plain text of all the blocks in all the inner cells. A missing cell gives an empty
    // text, as the loop then starts with a null position.
    static CString CellText(CGridCells& grid, int row, int col)
    {
        CString text;
        CGridTextCell* const cell = grid.GetCell(row, col);
        for (POSITION at = cell != nullptr ? cell->m_innerCells.GetHeadPosition() : nullptr; at != nullptr;) {
            for (const CGrfxFormattedText& block : cell->m_innerCells.GetNext(at).m_blocks)
                text += block.GetPlainText(CDataArrMap<int>());
        }
        return text;
    }
    // Stays empty if the page has no sample text for the key. The order here is property, kind,
    // view key, the reverse of Format's.
    static CString SampleText(Page& page, int propId, int kind, int viewKey)
    {
        CString text;
        page.GetSampleTexts().Lookup(Page::RowKey(propId, kind, viewKey), text);
        return text;
    }
    // Calls the sample's click handler directly, so the result does not depend on pixel positions
    // or the mouse.
    void Click(Page& page, int row, int col)
    {
        auto* const sample = dynamic_cast<CVantorContentsSample*>(page.GetSample());
        sample->OnCellClicked(sample->GetGrid(), CGridCellIndices(row, col, 0), nullptr);
    }
};

TEST_F(OptPageContentsSampleTest, TheSampleShowsTheNumberedTextsOfTheViewsLayoutAndFollowsEachTick)
{
    COptCellSettings& record = Stored(-1);
    Shown(record, kKindTeacher, kPropName, 4);
    // The sample takes its shape from the view's layout. For the types 1 and 3 it has 2 rows and 3
    // columns with the lesson at row 1, column 2; for the others 3 rows and 2 columns with the
    // lesson at row 2, column 1.
    const int code = m_view->GetBrowseViewType(*m_view->GetActiveBrowse());
    // Where the layout puts the lesson cell, and its shape.
    const int rows = code == 1 || code == 3 ? 2 : 3;
    const int cellRow = rows - 1;
    const int cellCol = code == 1 || code == 3 ? 2 : 1;
    Run([&](Page& page) {
        ASSERT_NE(page.GetSample(), nullptr);
        CGridCells& grid = Grid(page);
        EXPECT_EQ(grid.GetRowCount(), rows);
        // The rows and columns add up to 5 in both shapes.
        EXPECT_EQ(grid.GetColCount(), 5 - rows);
        const CString teacher = SampleText(page, kPropName, kKindTeacher, COptCellSettings::kKeyCell);
        ASSERT_FALSE(teacher.IsEmpty());
        EXPECT_NE(teacher.Find(L":"), -1) << "the object row's caption, a colon and the property's";
        // The one text shown carries the number {1} in front of its caption.
        EXPECT_NE(CellText(grid, cellRow, cellCol).Find(L"{1} " + teacher), -1) << std::wstring(static_cast<LPCTSTR>(CellText(grid, cellRow, cellCol)));

        Tick(page, CellRow(page, kKindSubject, kPropName), true);
        // Looked up after the tick that shows the subject, and the grid below is fetched again for
        // the refilled sample.
        const CString subject = SampleText(page, kPropName, kKindSubject, COptCellSettings::kKeyCell);
        EXPECT_NE(CellText(Grid(page), cellRow, cellCol).Find(subject), -1) << "the sample follows the tick";
        Tick(page, CellRow(page, kKindTeacher, kPropName), false);
        EXPECT_EQ(CellText(Grid(page), cellRow, cellCol).Find(teacher), -1);
    });
}

// Only the teacher's name is shown in the lesson cell, so a click on that cell can mean just this
// one property row.
TEST_F(OptPageContentsSampleTest, ClickingASampleTextTwiceOpensAndThenFoldsItsRows)
{
    Shown(Stored(-1), kKindTeacher, kPropName, 4);
    const int code = m_view->GetBrowseViewType(*m_view->GetActiveBrowse());
    const int cellRow = code == 1 || code == 3 ? 1 : 2;
    const int cellCol = code == 1 || code == 3 ? 2 : 1;
    Run([&](Page& page) {
        const HTREEITEM teacher = CellRow(page, kKindTeacher, kPropName);
        ASSERT_NE(teacher, nullptr);
        EXPECT_FALSE(CCtrlTree::IsItemExpanded(teacher));
        Click(page, cellRow, cellCol);
        EXPECT_TRUE(CCtrlTree::IsItemExpanded(teacher)) << "the first click opens the text's settings";
        EXPECT_TRUE(CCtrlTree::IsItemExpanded(page.FindRow(Page::kRowTitleCell, nullptr)));
        Click(page, cellRow, cellCol);
        EXPECT_FALSE(CCtrlTree::IsItemExpanded(teacher)) << "the second click folds them";
        // The second click folds the property's own row and leaves the object row above it open.
        EXPECT_TRUE(CCtrlTree::IsItemExpanded(CCtrlTree::GetParentItem(teacher)));
        // A cell without texts of the page folds everything back to the sections.
        Click(page, 0, 0);
        EXPECT_FALSE(CCtrlTree::IsItemExpanded(teacher));
    });
}

TEST_F(OptPageContentsSampleTest, TheFactoryDefaultSampleLooksAsItsGolden)
{
    Run([&](Page& page) {
        // The defaults are restored and the default type chosen before the sample is filled, so
        // that the document's stored formats and the browse's kind do not influence the picture.
        page.ResetToDefaults();
        page.SelectObjectType(-1);
        page.FillSample();
        const std::optional<PixelImage> image = RenderWindow(Grid(page).GetSafeHwnd());
        ASSERT_TRUE(image.has_value());
        EXPECT_TRUE(MatchesGolden(*image, TestDataPath("goldens/options-contents-sample.png"), 0, 0));
    });
}

}  // namespace
