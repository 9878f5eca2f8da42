/*
 * Paints a tree in a real window and compares the pixels with theme colours, with stored pictures
 * or with other cells of the same picture. Tests put columns and rows into the model, call Show to
 * create the window and attach the model, then set checks, selection or the hot cell and take a
 * picture with Paint or TreePixels. Sample points come from the tree's rectangles or from the
 * fixed row and header heights. A test that shows the tree more than once destroys the window in
 * between, while the model and the tree object stay.
 */
#include "controls/tree/CtrlTree.h"

#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxColors.h"
#include "graphics/GrfxDC.h"
#include "foundation/files/UtilPath.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxUiMetrics.h"
#include "platform/mfc/DC.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/controls/TestPixels.h"
#include "tests/controls/tree/TestImageUpdates.h"
#include "tests/controls/tree/TestTreeWindow.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/TestData.h"
#include "tests/support/gdi/PixelMaps.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using Node = CDataTreeNode;

// Rows of 20 pixels under a 24-pixel header in a view of 10 rows, buttons of 13 pixels.
class TreePaintingTest : public test::TreeWindowTest {
protected:
    // Literal positions in the tests follow from these: row i covers y from 24 + 20 * i to 43 + 20
    // * i, so row 2 lies at 64 to 83.
    static constexpr int kRowHeight = 20;
    static constexpr int kHeaderHeight = 24;
    static constexpr int kWidth = 300;

    void TearDown() override
    {
        m_tree.DestroyWindow();
        TreeWindowTest::TearDown();
    }
    // The heights are set before the window is made, and the model is attached once it exists. The
    // window is just high enough for the header and the given rows: 10 rows make 24 + 200 = 224
    // pixels.
    void Show(int rows = 10, int width = kWidth)
    {
        m_tree.m_nMinRowHeight = kRowHeight;
        m_tree.m_nHeaderHeight = kHeaderHeight;
        m_tree.UpdateRowHeight();
        Make(m_tree, CRect(0, 0, width, kHeaderHeight + rows * kRowHeight), 100, WS_VSCROLL | WS_HSCROLL);
        m_tree.SetDataTree(&m_model, true, true, true);
        m_model.UpdateControls(false, false);
    }
    // The picture is of the parent, but the tree sits at its top left corner, so the tree's client
    // coordinates can be used in it directly. Pumping until idle lets the pending paint happen
    // before the pixels are read.
    PixelImage Paint()
    {
        m_tree.Invalidate(FALSE);
        PumpUntilIdle();
        return PixelsOf(m_parent.GetSafeHwnd());
    }
    // The tree's window alone, frame included.
    PixelImage TreePixels()
    {
        // RDW_FRAME also redraws the non-client area, which Invalidate leaves out. The window's
        // rectangle is then mapped to the parent to cut the tree out of the parent's picture.
        m_tree.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
        PumpUntilIdle();
        CRect window;
        m_tree.GetWindowRect(&window);
        m_parent.ScreenToClient(&window);
        return PixelsOf(m_parent.GetSafeHwnd()).Copy(window);
    }
    // Goes through the tree, not the model, so it is called after Show.
    void Check(Node* node) { m_tree.SetCheck(node, true, 1, false); }
    Node* Add(const wchar_t* text, HTREEITEM parent)
    {
        return m_model.InsertItem(text, parent, TVI_LAST, nullptr, false);
    }
    static COLORREF Slot(int slot) { return GetThemeColor(slot, 0); }

    // The sizes are fixed because the place of the tree lines and of the text depends on them; the
    // tree line test counts on the 13 pixels.
    ScopedValue<CSize> m_box{UiCheckBoxSize, CSize(15, 15)};
    ScopedValue<CSize> m_button{UiSmallCheckSize, CSize(13, 13)};
    CDataTree m_model{nullptr, 1};
    CCtrlTree m_tree;
};

TEST_F(TreePaintingTest, AnEmptyTreeShowsItsTextInTheMiddle)
{
    m_model.AddColumn(1, L"Name", 0, -1, 100);
    Show();
    const CRect items = m_tree.GetItemsRect();
    const COLORREF background = m_tree.m_background.GetRgb();
    // With no text set, no pixel of the items area may differ from the background, so there is no
    // ink box.
    EXPECT_FALSE(test::InkBox(Paint(), items, background));

    m_tree.SetEmptyText(L"Nothing to show");
    const PixelImage pixels = Paint();
    const auto ink = test::InkBox(pixels, items, background);
    ASSERT_TRUE(ink);
    const CRect box(*ink);
    // Two pixels of play, as the ink of the letters does not fill the text's box evenly.
    EXPECT_LE(std::abs(box.CenterPoint().x - items.CenterPoint().x), 2);
    EXPECT_LE(std::abs(box.CenterPoint().y - items.CenterPoint().y), 2);
    // Smoothed letters blend into the background at their edges, so only the darkest pixel comes
    // close to the text colour, and that within a tolerance.
    EXPECT_TRUE(test::NearPixel(test::DarkestPixel(pixels, box), Slot(THEME_TEXT_ACCENT), 60));
}

TEST_F(TreePaintingTest, AColumnColourIsBlendedTowardsBlack)
{
    m_model.AddColumn(1, L"Plain", 0, 100, -1);
    // The first column is fixed at 100 pixels and this one takes the remaining 200, so x = 50 lies
    // in the plain column and x = 200 in the coloured one. There are no rows, so y = 150 shows the
    // bare view.
    m_model.AddColumn(1, L"Coloured", 0, -1, 1, 0, CDataColor(RGB(200, 100, 50)));
    Show();
    const PixelImage pixels = Paint();
    EXPECT_EQ(pixels.At(50, 150), PixelOf(m_tree.m_background.GetRgb()));
    EXPECT_EQ(pixels.At(200, 150), PixelOf(BlendColor(RGB(200, 100, 50), RGB(0, 0, 0), 20)));
    // The header strip and its line.
    EXPECT_EQ(pixels.At(150, kHeaderHeight - 2), PixelOf(Slot(THEME_LINE)));
}

// A and B selected, C not: one outline around both, no line between them.
TEST_F(TreePaintingTest, AdjacentSelectedRowsShareOneOutline)
{
    m_model.AddColumn(1, L"Name", 0, -1, 100);
    Node* const a = Add(L"A", TVI_ROOT);
    Node* const b = Add(L"B", TVI_ROOT);
    Add(L"C", TVI_ROOT);
    Show();
    m_tree.SelectItem(a, CCtrlTree::kSelectAdd, true, false, false, false);
    // Selected by adding, so that A stays selected beside B.
    m_tree.SelectItem(b, CCtrlTree::kSelectAdd, false, false, false, false);
    const PixelImage pixels = Paint();
    const std::uint32_t frame = PixelOf(Slot(THEME_SELECTION));
    const std::uint32_t fill = PixelOf(Slot(THEME_WINDOW_SOFT));
    const int top = kHeaderHeight;
    // A covers y = 24 to 43 and B 44 to 63. The outline shows at 24 and 63 only; 43 and 44, where
    // the rows meet, have the fill. At the sides it runs through at x = 2 and at the last pixel,
    // and y = 69, in C, is plain background.
    EXPECT_EQ(pixels.At(150, top), frame);
    EXPECT_EQ(pixels.At(150, top + kRowHeight - 1), fill);
    EXPECT_EQ(pixels.At(150, top + kRowHeight), fill);
    EXPECT_EQ(pixels.At(150, top + 2 * kRowHeight - 1), frame);
    EXPECT_EQ(pixels.At(2, top + kRowHeight), frame);  // the leading edge, after the head
    EXPECT_EQ(pixels.At(kWidth - 1, top + kRowHeight), frame);
    EXPECT_EQ(pixels.At(150, top + 2 * kRowHeight + 5), PixelOf(m_tree.m_background.GetRgb()));
}

// P over twelve children: the line through their buttons' column has its dots on even pixels in
// every row, also after a scroll by one row.
TEST_F(TreePaintingTest, TreeLinesLineUpAcrossRows)
{
    m_model.AddColumn(1, L"Name", 0, -1, 100);
    Node* const p = Add(L"P", TVI_ROOT);
    // Thirteen rows in a view of ten leave three to scroll, so the first child can become the top
    // row.
    std::vector<Node*> children;
    for (int i = 0; i < 12; ++i)
        children.push_back(Add(L"", p));
    m_model.SetExpanded(p, true);
    Show();
    // 13 + 8 + 2 = 23, by integer division of 17 by 2.
    const int x = 13 + (13 + 4) / 2 + 2;
    const std::uint32_t line = PixelOf(Slot(THEME_FRAME));
    for (const HTREEITEM top : {static_cast<HTREEITEM>(p), static_cast<HTREEITEM>(children[0])}) {
        m_tree.SetFirstVisibleItem(top);
        const PixelImage pixels = Paint();
        // P's own row has no line in this column, so the check starts under it while P is on top;
        // after the scroll a child is first and the check starts right under the header.
        const int first = top == p ? kHeaderHeight + kRowHeight : kHeaderHeight;
        for (int y = first; y < kHeaderHeight + 10 * kRowHeight; ++y) {
            SCOPED_TRACE(y);
            // The dots go by the position in the window, not by the row. Were they counted from
            // each row's start, an odd row height would break the pattern where two rows meet.
            EXPECT_EQ(pixels.At(x, y) == line, y % 2 == 0);
        }
        // The horizontal line from it to the child's text.
        EXPECT_EQ(pixels.At(x + 4, first + kRowHeight / 2), line);
    }
}

TEST_F(TreePaintingTest, ColourCellsShowSwatchesExceptForWhiteAndBlack)
{
    m_model.AddColumn(1, L"Name", 0, 100, -1);
    m_model.AddColumn(1, L"Colour", 0, 100, -1, 6);  // read-only: an empty one shows no prompt
    struct Case {
        const wchar_t* value;
        int colours;  // distinct colours along the swatch's middle
    };
    // The texts are colour values in decimal. White and black leave the cell blank, so one colour
    // is found; 255 is pure red and gives at least background, frame and red; the last value draws
    // a rainbow with ten or more.
    const Case cases[] = {{L"16777215", 1}, {L"0", 1}, {L"255", 3}, {L"2147483647", 10}};
    for (const Case& t : cases)
        Add(L"Row", TVI_ROOT)->GetItem().SetCellText(1, t.value);
    Show();
    const PixelImage pixels = Paint();
    const CRect column = m_tree.GetColumnsExtent(1, 1);
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(cases[i].value)));
        const int y = kHeaderHeight + i * kRowHeight + kRowHeight / 2;
        std::set<std::uint32_t> colours;
        for (int x = column.left; x < column.right; ++x)
            colours.insert(pixels.At(x, y));
        // A blank cell must have exactly one colour, while a swatch has only a lower bound, since
        // smooth transitions can add shades.
        if (cases[i].colours == 1)
            EXPECT_EQ(colours.size(), 1u);
        else
            EXPECT_GE(static_cast<int>(colours.size()), cases[i].colours);
    }
    // 30 pixels wide from 2 pixels in, framed.
    const int y = kHeaderHeight + 2 * kRowHeight + kRowHeight / 2;
    // The row with 255 is the third, so y = 24 + 40 + 10 = 74. The swatch covers left + 2 to left
    // + 31: its first inner pixel is left + 3, its frame ends at left + 31, and left + 33 is
    // outside.
    EXPECT_EQ(pixels.At(column.left + 3, y), PixelOf(RGB(255, 0, 0)));
    EXPECT_EQ(pixels.At(column.left + 31, y), PixelOf(Slot(THEME_LINE)));
    EXPECT_EQ(pixels.At(column.left + 33, y), PixelOf(m_tree.m_background.GetRgb()));
}

// One tree with every part a row can show, in both reading directions: three levels of tree lines,
// the check styles checked, unchecked and disabled, images with markers 1 to 6 and a reserved 7, a
// swatch and the rainbow, a link, a hovered button link, a badge, a password, an editable empty
// cell's prompt, two selected rows in one outline, row and column lines and a column colour.
class TreePixelsTest : public TreePaintingTest {
protected:
    // Exactly the rows Fill makes visible: 8 under and with Checks, 10 with Images including the
    // third level, and 10 with Cells. A row added to Fill needs a higher count here, or the last
    // one falls out of the picture.
    static constexpr int kRows = 28;
    static constexpr int kPixelsWidth = 420;

    // Fills the model only, so it runs once and serves every picture. The stored pictures depend
    // on the order, the texts and the column widths, so a change to any of them needs new
    // pictures.
    void Fill()
    {
        m_model.AddColumn(1, L"Name", 0, -1, 1);
        m_model.AddColumn(2, L"Value", 0, 90, -1);
        m_model.AddColumn(3, L"Colour", 0, 44, -1, 6);
        m_model.AddColumn(4, L"Note", 0, 90, -1, 0, CDataColor(RGB(250, 240, 200)));
        Node* const checks = Add(L"Checks", TVI_ROOT);
        struct Box {
            const wchar_t* text;
            DWORD style;
            bool checked, disabled;
        };
        for (const Box& box : {Box{L"Radio", 1, true, false}, Box{L"Radio off", 1, false, false},
                 Box{L"Box", 2, true, false}, Box{L"Box disabled", 2, true, true},
                 Box{L"Alternative", 0x400, true, false}, Box{L"Alternative off", 0x400, false, true},
                 Box{L"Text button", CCtrlTree::kTextButtonCheck, true, false}}) {
            Node* const node = Add(box.text, checks);
            node->GetItem().SetStyle(box.style);
            node->GetItem().SetCellsDisabled(box.disabled, 0, -1);
            // A null stands for a box that stays unchecked. The checks themselves wait for
            // PaintAll, as they are set through the tree and not in the model.
            m_checked.push_back(box.checked ? node : nullptr);
        }
        Node* const images = Add(L"Images", TVI_ROOT);
        // 0 is the image without a marker, 1 to 6 are the markers and 7 the reserved place.
        for (int state = 0; state <= 7; ++state) {
            Node* const node = Add(L"Marker", images);
            node->GetItem().GetImage() = CDataTreeImage{nullptr, 11, 1, static_cast<DWORD>(state)};
            // One row gets a child of its own, which gives the picture its third level of lines.
            if (state == 1) {
                Node* const deep = Add(L"Third level", node);
                deep->GetItem().GetImage() = CDataTreeImage{nullptr, 6, 1, 0};
                m_model.SetExpanded(node, true);
            }
        }
        Node* const cells = Add(L"Cells", TVI_ROOT);
        Add(L"Swatch", cells)->GetItem().SetCellText(2, L"255");
        Add(L"Rainbow", cells)->GetItem().SetCellText(2, L"2147483647");
        Node* const link = Add(L"Link", cells);
        link->GetItem().SetCellText(1, L"Open");
        link->GetItem().SetCellLink(true, 1);
        m_hovered = Add(L"Button link", cells);
        m_hovered->GetItem().SetCellText(1, L"Run");
        m_hovered->GetItem().SetCellLinkButton(true, 1);
        Node* const badge = Add(L"Badge", cells);
        badge->GetItem().SetCellText(1, L"12");
        badge->GetItem().SetCellHighlight(true, 1);
        Node* const password = Add(L"Password", cells);
        password->GetItem().SetCellText(1, L"secret");
        password->GetItem().SetCellEditKind(true, 4, 1);
        Add(L"Prompt", cells)->GetItem().SetCellEditKind(true, 2, 1);
        // Added one after the other, so that they touch and share one outline.
        m_selected = {Add(L"Selected", cells), Add(L"Selected too", cells)};
        // All three branches must be open, or their rows would be missing from the picture.
        for (Node* parent : {checks, images, cells})
            m_model.SetExpanded(parent, true);
    }
    // Makes a window, paints it in the given direction and destroys it again, so that it can be
    // called repeatedly on the same model. The checks, the selection and the hot cell are set anew
    // each time.
    PixelImage PaintAll(bool rightToLeft)
    {
        // Set before Show, so that the window is created and laid out in this direction, and put
        // back when the function returns.
        const ScopedValue<bool> direction(g_bRightToLeft, rightToLeft);
        m_tree.m_nRowLines = 1;
        m_tree.m_nColumnLines = 1;
        Show(kRows, kPixelsWidth);
        m_tree.SetImageList(CCtrlTree::GetGlyphImages(CCtrlTree::GetGlyphStripId(0)), 1, false);
        // Markers show only while the states belong to the control's current generation, so this
        // comes after the model is attached.
        test::MakeStatesCurrent(m_tree);
        for (Node* node : m_checked)
            if (node != nullptr)
                Check(node);
        for (Node* node : m_selected)
            m_tree.SelectItem(node, CCtrlTree::kSelectAdd, false, false, false, false);
        // The hot cell is written directly instead of moving the mouse, so the picture does not
        // depend on where the cursor is. It must be set after Show and before the pixels are
        // taken.
        m_tree.m_hHotItem = m_hovered;
        m_tree.m_nHotColumn = 1;
        m_tree.m_nHotPart = 0x04;
        const PixelImage pixels = TreePixels();
        m_tree.DestroyWindow();
        return pixels;
    }

    std::vector<Node*> m_checked;
    std::vector<Node*> m_selected;
    Node* m_hovered = nullptr;
};

TEST_F(TreePixelsTest, EveryPartOfARowInBothDirections)
{
    // Both pictures come from the same filled model, so they differ only by the reading direction.
    Fill();
    EXPECT_TRUE(MatchesGolden(PaintAll(false), TestDataPath("goldens/tree-rows.png"), 8, 20));
    EXPECT_TRUE(MatchesGolden(PaintAll(true), TestDataPath("goldens/tree-rows-rtl.png"), 8, 20));
}

TEST_F(TreePixelsTest, TheEmptyTreeAndTheOtherGlyphStrip)
{
    m_model.AddColumn(1, L"Name", 0, -1, 1);
    m_tree.SetEmptyText(L"Nothing to show here yet");
    Show(6);
    EXPECT_TRUE(MatchesGolden(TreePixels(), TestDataPath("goldens/tree-empty.png"), 8, 20));
    // The first window goes before rows are added; the empty text belongs to the tree without
    // rows, and the second picture needs a new window.
    m_tree.DestroyWindow();

    Node* const parent = Add(L"Parent", TVI_ROOT);
    // One child for each check style, so the other glyph strip is seen for all three.
    for (const DWORD style : {1u, 2u, 0x400u}) {
        Node* const node = Add(L"Child", parent);
        node->GetItem().SetStyle(style);
    }
    m_model.SetExpanded(parent, true);
    // Chosen before Show, while there is no window, so the new one is painted in this theme from
    // the start.
    m_tree.m_nTheme = 4;
    Show(6);
    for (Node* node = parent->GetFirstChild(); node != nullptr; node = node->GetNext())
        Check(node);
    EXPECT_TRUE(MatchesGolden(TreePixels(), TestDataPath("goldens/tree-theme-4.png"), 8, 20));
}

}  // namespace

namespace {

// One row per case in a view of 300 pixels: column 0 of 100 pixels, column 1 of 200.
class TreeCellPaintingTest : public TreePaintingTest {
protected:
    // kind applies to the whole second column; a cell can still take a kind of its own through
    // SetCellEditKind. The widths add up to the view's 300 pixels.
    void Columns(int kind)
    {
        m_model.AddColumn(1, L"Name", 0, 100, -1);
        m_model.AddColumn(2, L"Value", 0, 200, -1, kind);
    }
    // Cuts one cell out of a picture, so that cells of different rows can be compared with each
    // other whatever their position.
    PixelImage CellPixels(const PixelImage& pixels, Node* node, int column)
    {
        return pixels.Copy(m_tree.GetCellRect(node, column, 0, 0));
    }
};

// The row of the path shows the same pixels as a text row showing the shortened path itself.
TEST_F(TreeCellPaintingTest, FileCellsShowTheirPathShortenedToTheCellInItsFont)
{
    Columns(9);
    CString longPath = L"C:\\Schools";
    // Each round adds 23 characters to the first 10, so the loop ends at 309: far too long for a
    // cell of 200 pixels.
    while (longPath.GetLength() < 300)
        longPath += L"\\Timetables of the year";
    const CString paths[] = {L"C:\\Schools\\North\\Timetables\\2026\\Spring term\\week plan.xml", longPath};
    std::vector<std::pair<Node*, Node*>> rows;
    for (const CString& path : paths) {
        Node* const file = Add(L"File", TVI_ROOT);
        file->GetItem().SetCellText(1, CDataStringID(path));
        Node* const text = Add(L"Text", TVI_ROOT);
        // The partner row is given a plain read-only text kind of its own, as the column's kind
        // would treat its text as a path too. Its text can only be set after Show, when the font
        // for measuring is known.
        text->GetItem().SetCellEditKind(true, 3, 1);
        rows.emplace_back(file, text);
    }
    Show();
    {
        CClientDC dc(&m_tree);
        // The path is shortened by measured width, so the cell's font must be in the DC first. The
        // previous font goes back before the DC is released.
        CFont* const previous = dc.SelectObject(&m_tree.GetCellFont(0)->screenFont);
        for (const auto& [file, text] : rows) {
            // The cell's 200 pixels less 4 are what the text may fill; another margin would
            // shorten the path at a different place and the pictures would differ.
            const CString shortened = CompactPathForDisplay(file->GetItem().GetCellText(1), &dc, 200 - 4);
            // Makes sure that the long path really was cut, from 309 characters to under 100.
            EXPECT_LT(shortened.GetLength(), 100);
            text->GetItem().SetCellText(1, CDataStringID(shortened));
        }
        dc.SelectObject(previous);
    }
    const PixelImage pixels = Paint();
    for (const auto& [file, text] : rows) {
        // No differing pixel is allowed: both cells have the same width, font and text.
        EXPECT_EQ(ComparePixelMaps(CellPixels(pixels, file, 1), CellPixels(pixels, text, 1), 0).pixels, 0);
    }
}

TEST_F(TreeCellPaintingTest, EmptyEditableCellsShowTheirPrompt)
{
    struct Case {
        const char* name;
        int kind;
        const wchar_t* text;
        bool editable, prompts, shown;
    };
    // Black and white count as empty here because they show no swatch, so their cells prompt
    // although they hold a value. The read-only kinds 3 and 6 never prompt, and either switch of
    // the control turns the prompt off for a cell that could be edited.
    const Case cases[] = {
        {"text", 2, L"", true, true, true},
        {"number", 1, L"", true, true, true},
        {"black colour", 5, L"0", true, true, true},
        {"white colour", 5, L"16777215", true, true, true},
        {"read-only text", 3, L"", true, true, false},
        {"read-only colour", 6, L"0", true, true, false},
        {"a control that edits nothing", 2, L"", false, true, false},
        {"prompts off", 2, L"", true, false, false},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        // The kind belongs to the column, so every case starts with an empty model and new
        // columns. The window of the case before is already gone.
        m_model.RemoveAllColumns();
        m_model.DeleteAll();
        Columns(t.kind);
        Node* const node = Add(L"Row", TVI_ROOT);
        node->GetItem().SetCellText(1, t.text);
        m_tree.m_bEditable = t.editable;
        m_tree.m_bPromptsShown = t.prompts;
        Show();
        const PixelImage pixels = Paint();
        const CRect cell = m_tree.GetCellRect(node, 1, 0, 0);
        const auto ink = test::InkBox(pixels, cell, m_tree.m_background.GetRgb());
        // An assertion, not an expectation, because the ink box is dereferenced below when a
        // prompt is due.
        ASSERT_EQ(ink.has_value(), t.shown);
        if (t.shown) {
            EXPECT_TRUE(test::NearPixel(test::DarkestPixel(pixels, *ink), m_tree.m_promptColor.GetRgb(), 60));
        }
        m_tree.DestroyWindow();
    }
}

// Markers 1 to 6 run from their colour to a darker one, edged darker still; 7 keeps the place blank.
// The states are an update's of the control's generation.
TEST_F(TreeCellPaintingTest, StateMarkersShowTheirColours)
{
    Columns(3);
    constexpr COLORREF colours[] = {RGB(0, 255, 0), RGB(255, 255, 0), RGB(255, 192, 255), RGB(0, 192, 255),
        RGB(255, 96, 96), RGB(255, 192, 0)};
    std::vector<Node*> rows;
    for (int state = 1; state <= 7; ++state) {
        rows.push_back(Add(L"Row", TVI_ROOT));
        // The images have no picture, only a state, so whatever is painted in their place is the
        // marker.
        rows.back()->GetItem().GetImage().options = static_cast<DWORD>(state);
    }
    for (const bool rightToLeft : {false, true}) {
        SCOPED_TRACE(rightToLeft ? "right to left" : "left to right");
        const ScopedValue<bool> direction(g_bRightToLeft, rightToLeft);
        Show();
        // Needed after each Show: without it the states would not be current and no marker would
        // be painted.
        test::MakeStatesCurrent(m_tree);
        const PixelImage pixels = Paint();
        for (int state = 1; state <= 7; ++state) {
            SCOPED_TRACE(state);
            const CRect marker = m_tree.GetItemImageRect(rows[state - 1]);
            ASSERT_EQ(marker.Width(), 8);  // the head's last pixel, then the marker's seven
            const int y = marker.CenterPoint().y;
            // Left to right, the head's pixel is at left and the marker runs from left + 1 to its
            // edge at left + 7. Right to left this is mirrored: the marker starts at left + 6 and
            // its edge is at left.
            const int inner = rightToLeft ? marker.left + 6 : marker.left + 1;
            const int edge = rightToLeft ? marker.left : marker.left + 7;
            if (state == 7) {
                // The width was checked above for this state too, so the place is kept, but not
                // one pixel in it is painted.
                EXPECT_TRUE(test::AllPixels(pixels, marker, m_tree.m_background.GetRgb()));
                continue;
            }
            const COLORREF dark = BlendColor(colours[state - 1], RGB(0, 0, 0), 40);
            // The gradient's first band is already a step on.
            EXPECT_TRUE(test::NearPixel(pixels.At(inner, y), colours[state - 1], 16));
            // The edge is compared exactly, being one solid colour: the gradient's dark end,
            // blended once more towards black.
            EXPECT_EQ(pixels.At(edge, y), PixelOf(BlendColor(dark, RGB(0, 0, 0), 25)));
        }
        m_tree.DestroyWindow();
    }
}

// In full-row mode the hot row is highlighted unless it says not to, and checked rows are drawn
// selected; outside it an editable hot cell is framed for editing.
TEST_F(TreeCellPaintingTest, HotRowsAndHotCells)
{
    Columns(3);
    Node* const hot = Add(L"Hot", TVI_ROOT);
    hot->GetItem().SetCellEditKind(true, 2, 1);
    hot->GetItem().SetCellText(1, L"x");
    Node* const quiet = Add(L"Quiet", TVI_ROOT);
    // This is the flag by which a row says that it does not want the highlight.
    quiet->GetItem().SetFlag(CDataTreeItem::kReadOnlyCheck, true);
    Node* const checked = Add(L"Checked", TVI_ROOT);
    checked->GetItem().SetStyle(2);
    Show();
    Check(checked);
    const COLORREF background = m_tree.m_background.GetRgb();
    // Tells whether the row differs anywhere from the background. The first 150 pixels are left
    // out because the texts would count as a difference, and one pixel at the top and bottom
    // because lines of the neighbouring rows may lie there.
    const auto rowTouched = [&](const PixelImage& pixels, Node* node) {
        CRect text = m_tree.GetRowRect(node, true, -1, false, 0);
        text.left += 150;  // past the texts
        text.DeflateRect(0, 1);
        return !test::AllPixels(pixels, text, background);
    };

    m_tree.m_bFullRowMode = true;
    for (Node* node : {hot, quiet}) {
        // Both rows are made hot in turn; only the first may change, so the two together show that
        // the flag and not the mode decides.
        m_tree.m_hHotItem = node;
        EXPECT_EQ(rowTouched(Paint(), node), node == hot);
    }
    const CRect checkedRow = m_tree.GetRowRect(checked, true, -1, false, 0);
    // Sampled beyond the texts and a few pixels below the row's upper edge, where only the fill
    // can be.
    EXPECT_EQ(Paint().At(checkedRow.left + 150, checkedRow.top + 5), PixelOf(Slot(THEME_PANE_BACK)));

    m_tree.m_bFullRowMode = false;
    m_tree.m_hHotItem = hot;
    m_tree.m_nHotColumn = 1;
    const PixelImage pixels = Paint();
    const CRect cell = m_tree.GetCellRect(hot, 1, 0, 0);
    // The frame is at the second pixel from the left and the fill 20 pixels from the right, clear
    // of the text. The cell's top pixel row stays background, so the frame does not reach it.
    EXPECT_EQ(pixels.At(cell.left + 1, cell.CenterPoint().y), PixelOf(m_tree.m_editCellFrame.GetRgb()));
    EXPECT_EQ(pixels.At(cell.right - 20, cell.CenterPoint().y), PixelOf(m_tree.m_editCellFill.GetRgb()));
    EXPECT_EQ(pixels.At(cell.right - 20, cell.top), PixelOf(m_tree.m_background.GetRgb()));
    // The other row is no longer hot and outside full-row mode must look untouched.
    EXPECT_FALSE(rowTouched(pixels, quiet));
}

TEST_F(TreeCellPaintingTest, AStaticEdgeFramesTheWindow)
{
    Columns(3);
    Show();
    // SWP_FRAMECHANGED makes Windows work out the non-client area again; without it the new edge
    // style would not take effect on a window already shown.
    m_tree.ModifyStyleEx(0, WS_EX_STATICEDGE, SWP_FRAMECHANGED);
    // Paint redraws only the client area, and the edge lies outside it.
    const PixelImage pixels = TreePixels();
    const std::uint32_t frame = PixelOf(Slot(THEME_WINDOW));
    EXPECT_EQ(pixels.At(0, 0), frame);
    EXPECT_EQ(pixels.At(pixels.Width() / 2, pixels.Height() - 1), frame);
    EXPECT_EQ(pixels.At(pixels.Width() - 1, pixels.Height() / 2), frame);
}

}  // namespace

namespace {

// Drawn from each row's prepared copy, the images look as drawn straight, tinted or not; the copy
// follows a change of the row's image.
TEST_F(TreeCellPaintingTest, CachedImagesLookAsDrawnStraight)
{
    Columns(3);
    Node* const plain = Add(L"Plain", TVI_ROOT);
    plain->GetItem().GetImage() = CDataTreeImage{nullptr, 11, 1, 0};
    Node* const tinted = Add(L"Tinted", TVI_ROOT);
    // This row differs from the plain one in three ways: another picture, the tint, and its
    // disabled cells. That covers a copy that had to be altered as well as one that was not.
    tinted->GetItem().GetImage() = CDataTreeImage{nullptr, 2, 1, 0, false, true};
    tinted->GetItem().SetCellsDisabled(true, 0, -1);
    Show();
    m_tree.SetImageList(CCtrlTree::GetGlyphImages(CCtrlTree::GetGlyphStripId(0)), 1, false);
    // The rectangles are read anew at each call, so the parts match the picture just taken.
    const auto images = [&](const PixelImage& pixels) {
        std::vector<PixelImage> parts;
        for (Node* node : {plain, tinted})
            parts.push_back(pixels.Copy(m_tree.GetItemImageRect(node)));
        return parts;
    };
    const std::vector<PixelImage> straight = images(Paint());
    // The same images, this time with the last argument true, which makes the tree draw from
    // prepared copies. The pictures taken before are the measure.
    m_tree.SetImageList(CCtrlTree::GetGlyphImages(CCtrlTree::GetGlyphStripId(0)), 1, true);
    std::vector<PixelImage> cached = images(Paint());
    for (size_t i = 0; i < straight.size(); ++i)
        EXPECT_EQ(ComparePixelMaps(cached[i], straight[i], 0).pixels, 0) << i;
    // Guards the comparison above: if neither image were painted, all parts would be equal and the
    // test would pass for nothing.
    EXPECT_GT(ComparePixelMaps(cached[0], cached[1], 0).pixels, 0);

    // Both rows now have picture 2 and neither is disabled, so they must look alike. A copy kept
    // from before would still show picture 11 in one or the disabled look in the other.
    plain->GetItem().GetImage().index = 2;
    tinted->GetItem().SetCellsDisabled(false, 0, -1);
    cached = images(Paint());
    EXPECT_EQ(ComparePixelMaps(cached[0], cached[1], 0).pixels, 0);
}

}  // namespace

namespace {

// A highlighted cell is a badge as wide as its text and 12 pixels, at the side its alignment gives,
// or over the whole cell when centred; in red for a red cell.
TEST_F(TreeCellPaintingTest, HighlightedCellsAreBadgesByTheirAlignment)
{
    // The three columns have equal widths and alignments 0, 1 and 2, so the same text gives one
    // badge at each side and one across the cell.
    m_model.AddColumn(1, L"Left", 0, 100, -1);
    m_model.AddColumn(2, L"Right", 1, 100, -1);
    m_model.AddColumn(3, L"Centre", 2, 100, -1);
    Node* const node = Add(L"", TVI_ROOT);
    Node* const red = Add(L"", TVI_ROOT);
    for (int column = 0; column < 3; ++column) {
        for (Node* row : {node, red}) {
            row->GetItem().SetCellText(column, L"12");
            row->GetItem().SetCellHighlight(true, column);
        }
        red->GetItem().SetCellColor(RGB(255, 0, 0), column);
    }
    for (const bool rightToLeft : {false, true}) {
        SCOPED_TRACE(rightToLeft ? "right to left" : "left to right");
        const ScopedValue<bool> direction(g_bRightToLeft, rightToLeft);
        Show();
        const PixelImage pixels = Paint();
        CClientDC dc(&m_tree);
        CFont* const previous = dc.SelectObject(&m_tree.GetCellFont(0)->screenFont);
        // Measured in the font the cell is painted with, so the expected width holds for whatever
        // font the machine gives.
        const int width = dc.GetTextExtent(CString(L"12")).cx + 12;
        dc.SelectObject(previous);
        for (int column = 0; column < 3; ++column) {
            SCOPED_TRACE(column);
            const CRect cell = m_tree.GetCellRect(node, column, 0, 0);
            const auto badge = test::InkBox(pixels, cell, m_tree.m_background.GetRgb());
            ASSERT_TRUE(badge);
            const CRect box(*badge);
            // The status box leaves two pixels at each side and one at the top.
            const int alignment = m_tree.GetCellAlignment(node, column);
            // The ink is 4 pixels narrower than the badge because of the margins: text + 12 - 4 at
            // a side, and 100 - 4 = 96 across a centred cell.
            const int boxWidth = alignment == 2 ? cell.Width() - 4 : width - 4;
            EXPECT_EQ(box.Width(), boxWidth);
            // The alignment was asked of the tree for this cell, so the same sum serves both
            // reading directions: a right badge ends 2 pixels before the cell's right edge, the
            // others start 2 pixels after its left.
            EXPECT_EQ(box.left, alignment == 1 ? cell.right - 2 - boxWidth : cell.left + 2);
            const CRect redCell = m_tree.GetCellRect(red, column, 0, 0);
            // The fifth pixel from the badge's side of the cell: inside the badge but before its
            // text, so the colour is the pure fill. For a right badge in 100 pixels that is left +
            // 95.
            EXPECT_EQ(pixels.At(redCell.left + (alignment == 1 ? redCell.Width() - 5 : 4), redCell.top + 3),
                PixelOf(RGB(255, 0, 0)));
        }
        m_tree.DestroyWindow();
    }
}

}  // namespace

namespace {

// A check cell shows a box, checked when it has a text, at the side its alignment gives.
TEST_F(TreeCellPaintingTest, CheckCellsShowABoxCheckedByTheirText)
{
    m_model.AddColumn(1, L"Name", 0, 100, -1);
    // The kind whose cells show a check box; any text counts as checked, and the row left without
    // one is the unchecked box.
    m_model.AddColumn(2, L"Left", 0, 100, -1, 19);
    m_model.AddColumn(3, L"Right", 1, 100, -1, 19);
    Node* const unchecked = Add(L"", TVI_ROOT);
    Node* const checked = Add(L"", TVI_ROOT);
    for (int column = 1; column <= 2; ++column)
        checked->GetItem().SetCellText(column, L"1");
    Show();
    const PixelImage pixels = Paint();
    for (int column = 1; column <= 2; ++column) {
        SCOPED_TRACE(column);
        const COLORREF background = m_tree.m_background.GetRgb();
        const CRect left = m_tree.GetCellRect(unchecked, column, 0, 0);
        const auto box = test::InkBox(pixels, left, background);
        ASSERT_TRUE(box);
        EXPECT_LE(CRect(*box).Width(), UiIconSize);
        // The box's middle must be nearer to its own side than half the cell: measured from the
        // left edge for column 1 and from the right edge for column 2.
        EXPECT_LT(std::abs(CRect(*box).CenterPoint().x - (column == 1 ? left.left : left.right)), left.Width() / 2);
        const PixelImage off = CellPixels(pixels, unchecked, column);
        const PixelImage on = CellPixels(pixels, checked, column);
        // Only a difference is asked for, not a certain look: it shows that the text changed the
        // box.
        EXPECT_GT(ComparePixelMaps(off, on, 0).pixels, 0);
    }
}

}  // namespace

namespace {

// The owner gives a callback cell's text and, drawing nothing itself, leaves a colour for it in the DC.
class ColouringOwner : public CDataTreeOwner {
public:
    CString GetCellText(CCtrlTree*, CDataTree*, CDataTreeNode*, int, bool) override { return L"Owner's"; }
    bool DrawCellText(CCtrlTree*, CDataTree*, CDataTreeNode*, int, const CString&, CGrfxDC* dc, const RECT&,
        int) override
    {
        // By returning false the owner leaves the drawing to the tree, which then has to use the
        // colour it finds in the DC.
        dc->SetTextColor(kColour);
        return false;
    }
    static constexpr COLORREF kColour = RGB(200, 0, 0);
};

TEST_F(TreeCellPaintingTest, ACallbackCellTakesTheColourItsOwnerLeaves)
{
    ColouringOwner owner;
    CDataTree model(&owner, 2);
    model.AddColumn(1, L"Name", 0, 100, -1);
    model.AddColumn(2, L"Value", 0, 200, -1);
    Node* const node = model.InsertItem(L"Row", TVI_ROOT, TVI_LAST, nullptr, false);
    // From now on the tree asks the owner for this cell's text; none is stored in the model.
    node->GetItem().SetCellTextCallback(1, true);
    // Does by hand what Show does, because Show would attach the fixture's model, which has no
    // owner.
    m_tree.m_nMinRowHeight = kRowHeight;
    m_tree.UpdateRowHeight();
    Make(m_tree, CRect(0, 0, kWidth, kHeaderHeight + 5 * kRowHeight));
    m_tree.SetDataTree(&model, true, true, true);
    model.UpdateControls(false, false);
    const PixelImage pixels = Paint();
    const CRect cell = m_tree.GetCellRect(node, 1, 0, 0);
    const auto ink = test::InkBox(pixels, cell, m_tree.m_background.GetRgb());
    ASSERT_TRUE(ink);
    EXPECT_TRUE(test::NearPixel(test::DarkestPixel(pixels, *ink), ColouringOwner::kColour, 60));
    // The model and its owner are locals, so the window goes while both still exist and cannot
    // paint from them later.
    m_tree.DestroyWindow();
}

}  // namespace
