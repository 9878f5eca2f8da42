/*
 * Checks how the tree control writes, reads and draws single cells: texts, numbers, colours,
 * fonts, edit kinds, check values and texts supplied on demand. The fixture fills a data tree and
 * attaches it to the control, so a test can set what the control reports (Text) against what the
 * model holds (Stored). The two part where a column mirrors the row's check value. For callback
 * cells the control asks CellOwner first and then the parent window, whose notices m_notices
 * records and can answer.
 */
#include "controls/tree/CtrlTree.h"

#include "graphics/GrfxDC.h"
#include "model/dates/TimeOfDayText.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/mfc/DC.h"
#include "platform/ui/painting/Painting.h"
#include "platform/win/MulDiv.h"
#include "tests/controls/tree/TestTreeNotices.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

namespace {

using Node = CDataTreeNode;

// Texts the owner gives for callback cells, and whether it draws them itself.
class CellOwner : public CDataTreeOwner {
public:
    // The same text serves whichever cell is asked for. An empty text counts as no answer and
    // sends the control on to the parent.
    CString GetCellText(CCtrlTree*, CDataTree*, CDataTreeNode*, int, bool) override { return text; }
    bool DrawCellText(CCtrlTree*, CDataTree*, CDataTreeNode*, int, const CString&, CGrfxDC*, const RECT&,
        int) override
    {
        // Counted before the answer is given, so a refusal to draw counts as a question too.
        ++drawn;
        return draws;
    }

    CString text;
    bool draws = false;
    int drawn = 0;
};

// Four columns (properties 1 to 4), one row of data word 7 and one of 8.
class TreeCellsTest : public test::TreeNoticesTest {
protected:
    void SetUp() override
    {
        TreeNoticesTest::SetUp();
        // Properties start at 1 and column indexes at 0, so column 1 carries property 2. The edit
        // kind rules further down depend on this difference.
        for (int property = 1; property <= 4; ++property)
            m_model.AddColumn(property, L"Column", 0, -1, 25);
        row = m_model.InsertItem(L"Row", TVI_ROOT, TVI_LAST, nullptr, false);
        row->GetItem().SetData(7);
        other = m_model.InsertItem(L"Other", TVI_ROOT, TVI_LAST, nullptr, false);
        other->GetItem().SetData(8);
        MakeNoted(m_tree);
        // The columns and rows are in the model before it is attached.
        m_tree.SetDataTree(&m_model, true, true, true);
    }
    void TearDown() override
    {
        m_tree.DestroyWindow();
        TreeNoticesTest::TearDown();
    }
    // What the control reports, after callbacks and check values have had their say. Copied into a
    // std::wstring for comparing and printing.
    std::wstring Text(HTREEITEM item, int column) { return static_cast<LPCWSTR>(m_tree.GetItemText(item, column)); }
    // Goes to the node directly, past the control, to show what was really written to the model.
    static std::wstring Stored(const Node* node, int column)
    {
        return static_cast<LPCWSTR>(node->GetItem().GetCellText(column));
    }
    // The font tests need the vertical resolution of the screen to turn points into pixels. A DC
    // from GetDC has to be given back with ReleaseDC.
    static int ScreenPixelsPerInch()
    {
        const HDC screen = ::GetDC(nullptr);
        const int pixels = ::GetDeviceCaps(screen, LOGPIXELSY);
        ::ReleaseDC(nullptr, screen);
        return pixels;
    }

    // The model is built with the owner's address, so the owner comes first here and is destroyed
    // after it.
    CellOwner m_owner;
    CDataTree m_model{&m_owner, 1};
    CCtrlTree m_tree;
    Node* row = nullptr;
    Node* other = nullptr;
};

TEST_F(TreeCellsTest, SettersRefuseItemsTheyDoNotShowAndColumnsOutsideTheCells)
{
    CDataTree elsewhere(nullptr, 2);
    elsewhere.AddColumn(1, L"Column");
    Node* const foreign = elsewhere.InsertItem(L"Foreign", TVI_ROOT, TVI_LAST, nullptr, false);
    // Three items the control does not show: none at all, the root marker, which is not a node,
    // and a node of a tree that is not attached.
    for (HTREEITEM item : {static_cast<HTREEITEM>(nullptr), TVI_ROOT, static_cast<HTREEITEM>(foreign)}) {
        EXPECT_FALSE(m_tree.SetItemText(item, 0, CDataStringID(L"x")));
        EXPECT_FALSE(m_tree.SetItemNumber(item, 0, 1, L""));
        EXPECT_FALSE(m_tree.SetItemBold(item, 0, true));
        EXPECT_EQ(Text(item, 0), L"");
        EXPECT_FALSE(m_tree.IsItemBold(item, 0));
        EXPECT_EQ(m_tree.GetItemData(item), 0u);
    }
    EXPECT_EQ(Stored(foreign, 0), L"Foreign");

    // A column beyond the cells is not reported as a failure. With a shown row the setters return
    // true for column 9, but nothing can be read back, so a caller cannot learn from the result
    // that the write went nowhere.
    EXPECT_TRUE(m_tree.SetItemText(row, 9, CDataStringID(L"x")));
    EXPECT_TRUE(m_tree.SetItemBold(row, 9, true));
    EXPECT_EQ(Text(row, 9), L"");
    EXPECT_FALSE(m_tree.IsItemBold(row, 9));
    // Starts at -1 to prove that the call writes 0 even when it returns false.
    int kind = -1;
    EXPECT_FALSE(m_tree.GetItemEditKind(row, 9, kind, true));
    EXPECT_EQ(kind, 0);
}

TEST_F(TreeCellsTest, NumbersColoursAndBoldRangesAreWrittenAsTheirTexts)
{
    // The unit follows after one space; an empty unit leaves no space behind, as "-3" shows.
    m_tree.SetItemNumber(row, 1, 45, L"min");
    EXPECT_EQ(Text(row, 1), L"45 min");
    m_tree.SetItemNumber(row, 1, -3, L"");
    EXPECT_EQ(Text(row, 1), L"-3");

    int kind = 0;
    // -1 stands for no colour: the text is empty, but the cell still becomes a colour cell of kind
    // 6. Such a cell can be shown as a colour and not edited, hence the two different answers
    // below.
    m_tree.SetItemColorCell(row, 2, -1);
    EXPECT_EQ(Text(row, 2), L"");
    EXPECT_FALSE(m_tree.GetItemEditKind(row, 2, kind, false));
    EXPECT_TRUE(m_tree.GetItemEditKind(row, 2, kind, true));
    EXPECT_EQ(kind, 6);
    // Colours are stored as decimal COLORREF values: RGB(0, 0, 255) is 255 * 65536, so the text is
    // "16711680".
    m_tree.SetItemColorCell(row, 2, RGB(0, 0, 255));
    EXPECT_EQ(Text(row, 2), std::to_wstring(RGB(0, 0, 255)));

    // The last argument stretches the change to columns 1, 2 and 3. Left out, as for the other row
    // below, it touches column 1 alone.
    m_tree.SetItemBold(row, 1, true, false, 3);
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(m_tree.IsItemBold(row, column), column >= 1) << column;
    m_tree.SetItemBold(other, 1, true);
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(m_tree.IsItemBold(other, column), column == 1) << column;

    // A bold column, and a checked row in check-list mode, are bold too.
    m_model.GetColumn(3)->bold = true;
    EXPECT_TRUE(m_tree.IsItemBold(other, 3));
    m_tree.m_bCheckListMode = true;
    m_tree.SetItemCheckBox(other, true, true, false);
    EXPECT_TRUE(m_tree.IsItemBold(other, 0));
}

TEST_F(TreeCellsTest, FontCellsWriteFaceAndPointsAndReadThemBack)
{
    struct Case {
        const char* name;
        const wchar_t* face;
        int size;
        COLORREF color, stored;
        const wchar_t* text;
    };
    // Sizes are in tenths of a point and the text drops the fraction: 105 gives "10". Pure white
    // and pure black are both stored as kTreeNoColor. An empty face gives an empty text, yet the
    // colour is still kept.
    const Case cases[] = {
        {"white is automatic", L"Arial", 105, RGB(255, 255, 255), kTreeNoColor, L"Arial, 10"},
        {"black is automatic", L"Georgia", 80, 0, kTreeNoColor, L"Georgia, 8"},
        {"a colour is kept", L"Arial", 120, RGB(200, 0, 0), RGB(200, 0, 0), L"Arial, 12"},
        {"no face, no text", L"", 100, RGB(1, 2, 3), RGB(1, 2, 3), L""},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        ASSERT_TRUE(m_tree.SetItemFont(row, 1, t.face, t.size, true, false, true, true, t.color));
        EXPECT_EQ(Text(row, 1), t.text);
        int kind = 0;
        m_tree.GetItemEditKind(row, 1, kind, true);
        EXPECT_EQ(kind, 8);
        // The flag passed as false leaves bit 0x2 clear, so the low four bits are 0x1 + 0x4 + 0x8
        // = 0xD.
        EXPECT_EQ(row->GetItem().GetCell(1)->style & 0xF, 0x1 | 0x4 | 0x8);
        EXPECT_EQ(row->GetItem().GetCell(1)->color, t.stored);
    }

    // A font cell can also come from a plain text. "Verdana, 8" is read back as face Verdana and
    // size 80, while the style flags come from the cell and not from the text.
    m_tree.SetItemText(row, 2, CDataStringID(L"Verdana, 8"));
    m_tree.SetItemUnderline(row, 2, true);
    CString face = L"untouched";
    int size = 0;
    // Each flag starts as the opposite of the expected result, so an output left unwritten would
    // show.
    bool bold = true;
    bool underline = false;
    bool italic = true;
    bool strikeOut = true;
    ASSERT_TRUE(m_tree.GetItemFont(row, 2, &face, &size, &bold, &underline, &italic, &strikeOut, nullptr));
    EXPECT_EQ(std::wstring(face), L"Verdana");
    EXPECT_EQ(size, 80);
    EXPECT_FALSE(bold);
    EXPECT_TRUE(underline);
    EXPECT_FALSE(italic);
    EXPECT_FALSE(strikeOut);

    face = L"untouched";
    size = 7;
    // Column 3 holds no font text: the call fails and leaves the caller's variables as they were.
    // Null outputs are accepted.
    EXPECT_FALSE(m_tree.GetItemFont(row, 3, &face, &size, nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(std::wstring(face), L"untouched");
    EXPECT_EQ(size, 7);
}

TEST_F(TreeCellsTest, FontDialogChoicesBecomeCellsAndCellsBecomeDialogFonts)
{
    const int pixels = ScreenPixelsPerInch();
    LOGFONT chosen;
    // A negative height is the height of the characters in pixels. At 96 pixels per inch, 12
    // points give 12 * 96 / 72 = 16, so lfHeight is -16.
    chosen.lfHeight = -MulDiv(12, pixels, 72);
    chosen.lfWeight = 600;
    chosen.lfItalic = 1;
    std::wcsncpy(chosen.lfFaceName, L"Arial", LF_FACESIZE - 1);
    ASSERT_TRUE(m_tree.SetItemLogFont(row, 1, chosen, RGB(0, 128, 0)));
    EXPECT_EQ(Text(row, 1), L"Arial, 12");
    EXPECT_TRUE(m_tree.IsItemBold(row, 1));
    EXPECT_TRUE(m_tree.IsItemItalic(row, 1));
    EXPECT_FALSE(m_tree.IsItemUnderline(row, 1));
    EXPECT_EQ(m_tree.GetItemColor(row, 1), RGB(0, 128, 0));

    // The border of bold: weight 600 above made the cell bold, 599 does not.
    chosen.lfWeight = 599;
    m_tree.SetItemLogFont(row, 1, chosen, 0);
    EXPECT_FALSE(m_tree.IsItemBold(row, 1));

    // Bold again for the way back. The cell remembers that it is bold and not the weight, so the
    // 600 chosen earlier returns as 800.
    m_tree.SetItemBold(row, 1, true);
    LOGFONT back;
    ASSERT_TRUE(m_tree.GetItemLogFont(row, 1, back));
    EXPECT_EQ(std::wstring(back.lfFaceName), L"Arial");
    EXPECT_EQ(back.lfHeight, -MulDiv(12, pixels, 72));
    EXPECT_EQ(back.lfWeight, 800);
    EXPECT_EQ(back.lfItalic, 1);
    // Column 2 has no font text, so there is no dialog font to build from it.
    EXPECT_FALSE(m_tree.GetItemLogFont(row, 2, back));
}

// Each case adds one rule to those before it; the row has data word 7, column 1 property 2.
TEST_F(TreeCellsTest, EditKindsResolveFromTheCellTheOwnersMapsAndTheColumn)
{
    // Resolves column 1, the one with property 2, and passes on both answers: the kind, and
    // whether the cell may be edited or shown.
    const auto resolved = [this](HTREEITEM item, bool forDisplay, bool* editable = nullptr) {
        int kind = 0;
        const bool can = m_tree.GetItemEditKind(item, 1, kind, forDisplay);
        if (editable != nullptr)
            *editable = can;
        return kind;
    };
    EXPECT_EQ(resolved(row, true), 0);
    m_model.GetColumn(1)->editKind = 2;
    EXPECT_EQ(resolved(row, false), 2);
    // Type 0 applies to rows of any data word and beats the column's own kind. The entry for type
    // 7 below beats it in turn for the first row, while the other row, of data word 8, stays at
    // 11.
    m_tree.SetEditKindForType(0, 2, 11);
    EXPECT_EQ(resolved(row, false), 11);
    m_tree.SetEditKindForType(7, 2, 13);
    EXPECT_EQ(resolved(row, false), 13);
    EXPECT_EQ(resolved(other, false), 11);
    // Goes by column index, unlike SetEditKindForType, which takes the property. Index 1 is the
    // resolved column; the option for index 2 below changes nothing here, although 2 is this
    // column's property.
    m_tree.SetCellOption(7, 1, 14);
    EXPECT_EQ(resolved(row, false), 14);
    m_tree.SetCellOption(7, 2, 1);  // another column
    EXPECT_EQ(resolved(row, false), 14);
    m_tree.SetItemEditKind(row, 1, 4);
    EXPECT_EQ(resolved(row, false), 4);
    // Kind 0 in the cell means not set, so the lookup falls back to the option for data word 7 and
    // finds 14 again.
    m_tree.SetItemEditKind(row, 1, 0);
    EXPECT_EQ(resolved(row, false), 14);

    struct Case {
        const char* name;
        int kind;
        bool editableControl, readOnlyChoice, forDisplay;
        int reported;
        bool editable;
    };
    // Asking for display is more lenient than asking to edit: kinds 6 and 17 are accepted for
    // showing where nothing may be changed. In a control that edits nothing, 5 is shown as 6 and
    // 18 as 17, but asked for editing, 5 stays 5 and is refused. A text is refused there even for
    // display.
    const Case cases[] = {
        {"text", 2, true, false, false, 2, true},
        {"read-only colour, to edit", 6, true, false, false, 6, false},
        {"read-only colour, to show", 6, true, false, true, 6, true},
        {"read-only choices, to show", 17, true, false, true, 17, true},
        {"a read-only choice's text", 2, true, true, false, 2, false},
        {"a read-only choice's swatch, to show", 6, true, true, true, 6, true},
        {"colour of a control that edits nothing, to show", 5, false, false, true, 6, true},
        {"colour of a control that edits nothing, to edit", 5, false, false, false, 5, false},
        {"choices of a control that edits nothing, to show", 18, false, false, true, 17, true},
        {"text of a control that edits nothing", 2, false, false, true, 2, false},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        // The cell's own kind outranks the rules left over from the first half of the test, so
        // they do not disturb the cases.
        m_tree.SetItemEditKind(row, 1, t.kind);
        m_tree.m_bEditable = t.editableControl;
        // A new list for each case. Handing over an empty one clears the read-only choice of the
        // case before.
        CCtrlTreeChoices readOnly;
        if (t.readOnlyChoice)
            readOnly.Add(CCtrlTreeChoice(row, 1));
        m_tree.SetReadOnlyChoices(readOnly);
        bool editable = !t.editable;
        EXPECT_EQ(resolved(row, t.forDisplay, &editable), t.reported);
        EXPECT_EQ(editable, t.editable);
    }
}

TEST_F(TreeCellsTest, TheCheckValueColumnMirrorsTheRowsCheckValue)
{
    m_tree.m_nCheckValueColumn = 1;
    // Written while the cell is still an ordinary text. It must survive beneath the mirrored value
    // and come to light again at the end.
    m_tree.SetItemText(row, 1, CDataStringID(L"kept"));
    struct Case {
        const char* name;
        DWORD style;
        int kind;
        const wchar_t* typed;
        bool checked;
        int value;
    };
    // Style and edit kind go in pairs: 0x0802 with 1, 0x1002 with 13, 0x2002 with 14. Times are
    // held in minutes, so "8:30" is 8 * 60 + 30 = 510 and "1:45" is 105.
    const Case cases[] = {
        {"a number", 0x0802, 1, L"12", true, 12},
        {"a number ends at its first other character", 0x0802, 1, L"7 lessons", true, 7},
        {"zero unchecks", 0x0802, 1, L"0", false, 0},
        {"nothing unchecks", 0x0802, 1, L"", false, 0},
        {"a time of day", 0x1002, 13, L"8:30", true, 510},
        {"a duration", 0x2002, 14, L"1:45", true, 105},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        m_tree.SetItemStyle(row, t.style);
        m_tree.SetItemEditKind(row, 1, t.kind);
        // Checked with 99 beforehand, so each typed text has to change the value, and the two
        // cases that uncheck have something to uncheck.
        m_tree.SetCheck(row, true, 99, false);
        ASSERT_TRUE(m_tree.SetItemText(row, 1, CDataStringID(t.typed)));
        int value = -1;
        EXPECT_EQ(m_tree.GetCheck(row, &value), t.checked);
        EXPECT_EQ(value, t.value);
        // The typed text went to the check value, and the model's cell was left alone.
        EXPECT_EQ(Stored(row, 1), L"kept");
    }

    m_tree.SetItemStyle(row, 0x0802);
    m_tree.SetItemEditKind(row, 1, 1);
    // An unchecked row reads as 0, whatever value was passed along with the uncheck.
    m_tree.SetCheck(row, false, 1, false);
    EXPECT_EQ(Text(row, 1), L"0");
    m_tree.SetCheck(row, true, 3, false);
    EXPECT_EQ(Text(row, 1), L"3");
    m_tree.SetItemStyle(row, 0x1002);
    m_tree.SetItemEditKind(row, 1, 13);
    m_tree.SetCheck(row, true, 600, false);
    EXPECT_EQ(std::wstring(m_tree.GetItemText(row, 1)), std::wstring(FormatTimeOfDay(600)));
    // The check value is still 600. Only its reading changes: as a duration it is 600 / 60 = 10
    // hours, "10:00".
    m_tree.SetItemStyle(row, 0x2002);
    m_tree.SetItemEditKind(row, 1, 14);
    EXPECT_EQ(Text(row, 1), L"10:00");

    // Without the style's bit, or in another column, the cell is a text like any other.
    m_tree.SetItemEditKind(row, 1, 13);
    EXPECT_EQ(Text(row, 1), L"kept");
    m_tree.SetItemText(row, 1, CDataStringID(L"typed"));
    EXPECT_EQ(Text(row, 1), L"typed");
    EXPECT_EQ(m_tree.GetCheck(row), true);
}

TEST_F(TreeCellsTest, CallbackCellsAskTheOwnerThenTheParent)
{
    // Marks one cell. HasCallbackColumn looks at the columns' own flags, so it stays false until a
    // whole column takes its text from the owner.
    m_tree.SetItemTextCallback(row, 2, true);
    EXPECT_TRUE(m_tree.IsCellCallback(row, 2));
    EXPECT_FALSE(m_tree.IsCellCallback(row, 1));
    EXPECT_FALSE(m_tree.HasCallbackColumn());
    m_model.GetColumn(3)->textFromOwner = true;
    EXPECT_TRUE(m_tree.IsCellCallback(other, 3));
    EXPECT_TRUE(m_tree.HasCallbackColumn());

    m_owner.text = L"owner's";
    EXPECT_EQ(Text(row, 2), L"owner's");
    EXPECT_EQ(m_notices.Count(TREEN_GETDISPTEXT), 0);
    // The owner's answer is also written to the model's cell. It is no fallback, though: once the
    // owner falls silent below, the text is empty and not the old answer.
    EXPECT_EQ(Stored(row, 2), L"owner's");

    m_owner.text.Empty();
    EXPECT_EQ(Text(row, 2), L"");
    ASSERT_EQ(m_notices.Count(TREEN_GETDISPTEXT), 1);

    // The parent's reply travels back in the record. Both the text and the changed rectangle reach
    // the caller, whose bottom goes from 4 to 77.
    m_notices.answer = [](CCtrlTreeNotify& record) {
        record.text = L"parent's";
        record.rect.bottom = 77;
    };
    RECT rect{1, 2, 3, 4};
    EXPECT_EQ(std::wstring(m_tree.GetItemText(row, 2, false, nullptr, &rect)), L"parent's");
    EXPECT_EQ(rect.bottom, 77);
    const CCtrlTreeNotify& asked = *m_notices.Last(TREEN_GETDISPTEXT);
    EXPECT_EQ(asked.item, static_cast<HTREEITEM>(row));
    EXPECT_EQ(asked.column, 2);
    EXPECT_EQ(asked.control, &m_tree);
    EXPECT_EQ(asked.rect.left, 1);
    EXPECT_EQ(asked.header.idFrom, 100u);
}

TEST_F(TreeCellsTest, ACallbackCellIsDrawnByTheOwnerOrTheParentOrTheControl)
{
    m_tree.SetItemTextCallback(row, 1, true);
    m_owner.text = L"Monday";
    CClientDC client(&m_tree);
    CGrfxDC dc(m_tree.GetSafeHwnd(), false, &client, CRect(0, 0, 300, 200), 0);
    RECT cell{10, 20, 110, 40};

    // An empty result tells the control that nothing is left to draw. When the owner draws, the
    // parent is not even asked.
    m_owner.draws = true;
    EXPECT_EQ(std::wstring(m_tree.GetItemText(row, 1, true, &dc, &cell)), L"");
    EXPECT_EQ(m_notices.Count(TREEN_DRAWTEXT), 0);

    m_owner.draws = false;
    // The owner declines and the parent does not handle the notice, so the text comes back for the
    // control to draw.
    EXPECT_EQ(std::wstring(m_tree.GetItemText(row, 1, true, &dc, &cell)), L"Monday");
    ASSERT_EQ(m_notices.Count(TREEN_DRAWTEXT), 1);
    const CCtrlTreeNotify& drawn = *m_notices.Last(TREEN_DRAWTEXT);
    EXPECT_EQ(std::wstring(drawn.text), L"Monday");
    EXPECT_EQ(drawn.rect.left, 10);
    EXPECT_NE(drawn.dc, nullptr);

    m_notices.answer = [](CCtrlTreeNotify& record) { record.handled = true; };
    EXPECT_EQ(std::wstring(m_tree.GetItemText(row, 1, true, &dc, &cell)), L"");
    // The owner was asked first in each of the three calls, the one the parent handled included.
    EXPECT_EQ(m_owner.drawn, 3);
}

TEST_F(TreeCellsTest, StylesSpansAndObjectsOfItems)
{
    m_tree.SetColumnSpan(1, 2);
    EXPECT_EQ(m_tree.GetItemSpan(row, 1), 2);
    // A span of 0 is a value of its own and overrides the column's 2; it does not mean unset.
    m_tree.SetItemSpan(row, 1, 0);
    EXPECT_EQ(m_tree.GetItemSpan(row, 1), 0);

    m_tree.SetItemStyle(row, 2);
    EXPECT_EQ(m_tree.GetItemStyle(row), 2u);
    // The style set for data word 7 replaces the row's own style 2. Its low part gives check kind
    // 1, and 0x0400 marks the alternative style.
    m_tree.SetStyleForData(7, 0x0401, false);
    EXPECT_EQ(m_tree.GetItemStyle(row), 0x0401u);
    EXPECT_TRUE(m_tree.HasAltCheckStyle(row));
    EXPECT_EQ(m_tree.GetItemCheckKind(row), 1);
    // A read-only check hides the whole style, so the row reports 0 although the style for its
    // data word still stands.
    row->GetItem().SetFlag(CDataTreeItem::kReadOnlyCheck, true);
    EXPECT_EQ(m_tree.GetItemStyle(row), 0u);

    int object = 0;
    // The address of a plain int stands in for an object. This holds only as long as the pointer
    // is kept and compared and not used as a CObj.
    CObj* const standsFor = reinterpret_cast<CObj*>(&object);
    ASSERT_TRUE(m_tree.SetItemObject(other, standsFor));
    EXPECT_EQ(m_tree.GetItemObject(other), standsFor);
    ASSERT_EQ(m_notices.Count(TREEN_ITEMCHANGED), 1);
    // Setting an object from the program sends one notice, which names no item.
    EXPECT_EQ(m_notices.Last(TREEN_ITEMCHANGED)->item, nullptr);
}

}  // namespace
