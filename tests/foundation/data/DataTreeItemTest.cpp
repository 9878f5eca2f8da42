#include "foundation/data/DataTreeItem.h"

#include "foundation/text/DataPhraseServices.h"
#include "tests/foundation/color/TestColorServices.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr UINT kTreeCellPhrase = 2577;
bool g_treeCellsInGerman = false;

CString TreeCellPhrase(UINT id, int)
{
    if (id != kTreeCellPhrase)
        return CString();
    return g_treeCellsInGerman ? L"Lehrer" : L"Teacher";
}

TEST(DataTreeItem, APhraseIdInACellIsReadInTheLanguageOfTheMoment)
{
    g_treeCellsInGerman = false;
    SetDataPhraseServices({&TreeCellPhrase, &TreeCellPhrase});
    CDataTreeItem item;
    item.SetCellCount(2);
    item.SetText(static_cast<int>(kTreeCellPhrase));
    item.SetCellText(1, L"Teacher");
    EXPECT_EQ(item.GetText(), L"Teacher");

    g_treeCellsInGerman = true;
    EXPECT_EQ(item.GetText(), L"Lehrer");
    EXPECT_EQ(item.GetCellText(1), L"Teacher");  // a literal stays as it was
    const CString outside(L"outside");
    item.SetCellTextBuffer(0, &outside);
    EXPECT_EQ(item.GetText(), L"outside");
    SetDataPhraseServices({});
}

TEST(DataTreeItem, NumbersBecomeTextsAndMinusOneLeavesTheCellEmpty)
{
    const struct {
        int number;
        const wchar_t* text;
    } cases[] = {{-1, L""}, {0, L"0"}, {42, L"42"}, {-5, L"-5"}};
    CDataTreeItem item;
    item.SetCellCount(1);
    for (const auto& c : cases) {
        item.SetCellText(0, L"old");
        item.SetCellNumber(0, c.number);
        EXPECT_EQ(item.GetCellText(0), CString(c.text)) << c.number;
    }
}

TEST(DataTreeItem, AnExternalTextStandsInUntilTheCellGetsATextOfItsOwn)
{
    CDataTreeItem item;
    item.SetCellCount(2);
    const CString outside(L"outside");
    item.SetCellText(1, L"own");
    item.SetCellTextBuffer(1, &outside);
    EXPECT_EQ(item.GetCellText(1), L"outside");
    item.SetCellTextBuffer(1, nullptr);
    EXPECT_EQ(item.GetCellText(1), L"own");

    item.SetCellTextBuffer(1, &outside);
    item.SetCellText(1, L"new");
    EXPECT_EQ(item.GetCellText(1), L"new");
    EXPECT_EQ(item.GetCell(1)->externalText, nullptr);

    item.SetText(L"first");
    EXPECT_EQ(item.GetText(), L"first");
    EXPECT_EQ(item.GetCellText(0), L"first");
}

TEST(DataTreeItem, EachStyleSetterChangesItsOwnBits)
{
    using Setter = void (CDataTreeItem::*)(bool, int);
    using Getter = bool (CDataTreeItem::*)(int) const;
    const struct {
        const char* name;
        Setter set;
        Getter get;
        WORD bits;
    } cases[] = {
        {"bold", &CDataTreeItem::SetCellBold, &CDataTreeItem::IsCellBold, 0x0001},
        {"underline", &CDataTreeItem::SetCellUnderline, &CDataTreeItem::IsCellUnderline, 0x0002},
        {"italic", &CDataTreeItem::SetCellItalic, &CDataTreeItem::IsCellItalic, 0x0004},
        {"strikeout", &CDataTreeItem::SetCellStrikeOut, &CDataTreeItem::IsCellStrikeOut, 0x0008},
        {"link", &CDataTreeItem::SetCellLink, &CDataTreeItem::IsCellLink, 0x0010},
        {"link button", &CDataTreeItem::SetCellLinkButton, &CDataTreeItem::IsCellLinkButton, 0x0090},
        {"highlight", &CDataTreeItem::SetCellHighlight, &CDataTreeItem::IsCellHighlight, 0x0200},
        {"left-aligned", &CDataTreeItem::SetCellLeftAligned, &CDataTreeItem::IsCellLeftAligned, 0x0800},
    };
    for (const auto& c : cases) {
        CDataTreeItem item;
        item.SetCellCount(2);
        item.GetCell(1)->style = 0x0100;
        (item.*c.set)(true, 1);
        EXPECT_EQ(item.GetCell(1)->style, 0x0100 | c.bits) << c.name;
        EXPECT_TRUE((item.*c.get)(1)) << c.name;
        EXPECT_FALSE((item.*c.get)(0)) << c.name;
        (item.*c.set)(false, 1);
        EXPECT_EQ(item.GetCell(1)->style, 0x0100) << c.name;
        EXPECT_FALSE((item.*c.get)(1)) << c.name;
    }

    CDataTreeItem item;
    item.SetCellCount(1);
    item.SetCellTextCallback(0, true);
    EXPECT_EQ(item.GetCell(0)->style, 0x0040);
    EXPECT_TRUE(item.IsCellTextCallback(0));
}

TEST(DataTreeItem, TurningTheLinkButtonOffAlsoDropsThePlainLink)
{
    CDataTreeItem item;
    item.SetCellCount(1);
    item.SetCellLink(true, 0);
    item.SetCellLinkButton(false, 0);
    EXPECT_FALSE(item.IsCellLink(0));
}

TEST(DataTreeItem, AnEditKindTurnedOffIsKeptButDoesNotApply)
{
    CDataTreeItem item;
    item.SetCellCount(1);
    BYTE kind = 0;
    item.SetCellEditKind(true, 11, 0);
    EXPECT_TRUE(item.GetCellEditKind(0, kind));
    EXPECT_EQ(kind, 11);
    item.SetCellEditKind(false, 12, 0);
    EXPECT_FALSE(item.GetCellEditKind(0, kind));
    EXPECT_EQ(kind, 12);
}

TEST(DataTreeItem, DisablingARangeTouchesOnlyTheCellsThatExist)
{
    const struct {
        int first;
        int last;
        std::vector<bool> disabled;
    } cases[] = {
        {1, 5, {false, true, true}},
        {1, -1, {false, true, false}},
        {-2, 0, {true, false, false}},
        {3, 4, {false, false, false}},
    };
    for (const auto& c : cases) {
        CDataTreeItem item;
        item.SetCellCount(3);
        item.SetCellsDisabled(true, c.first, c.last);
        std::vector<bool> disabled;
        for (int column = 0; column < 3; ++column)
            disabled.push_back(item.IsCellDisabled(column));
        EXPECT_EQ(disabled, c.disabled) << c.first << ".." << c.last;
        item.SetCellsDisabled(false, 0, 2);
        EXPECT_FALSE(item.IsCellDisabled(1));
    }
}

TEST(DataTreeItem, ColumnsOutsideTheCellsGiveEmptyAnswers)
{
    test::ScopedColorServices colors;
    CDataTreeItem item;
    item.SetCellCount(1);
    for (int column : {-1, 1}) {
        item.SetCellText(column, L"x");
        item.SetCellBold(true, column);
        item.SetCellColor(RGB(1, 2, 3), column);
        item.SetCellSpan(column, 3);
        item.SetCellEditKind(true, 2, column);
        BYTE kind = 77;
        EXPECT_EQ(item.GetCell(column), nullptr);
        EXPECT_EQ(item.GetCellText(column), L"");
        EXPECT_FALSE(item.IsCellBold(column));
        EXPECT_EQ(item.GetCellSpan(column), 0);
        EXPECT_FALSE(item.GetCellEditKind(column, kind));
        EXPECT_EQ(kind, 77);
        // The theme's default text colour, not "no colour".
        EXPECT_EQ(item.GetCellColor(column), test::ThemeColorOf(16, 0));
    }
    const CDataTreeCell& cell = *item.GetCell(0);
    EXPECT_TRUE(cell.text.IsEmpty());
    EXPECT_EQ(cell.style, 0);
    EXPECT_EQ(cell.color, kTreeNoColor);
    EXPECT_EQ(cell.span, 255);
    EXPECT_EQ(item.GetCellColor(0), kTreeNoColor);
}

TEST(DataTreeItem, OnlyADifferentCellCountReplacesTheCells)
{
    CDataTreeItem item;
    item.SetCellCount(2);
    item.SetCellText(1, L"kept");
    item.SetCellBold(true, 1);
    item.SetCellCount(2);
    EXPECT_EQ(item.GetCellText(1), L"kept");
    EXPECT_TRUE(item.IsCellBold(1));

    item.SetCellCount(3);
    EXPECT_EQ(item.GetCellText(1), L"");
    EXPECT_FALSE(item.IsCellBold(1));
    item.SetCellCount(-4);
    EXPECT_EQ(item.GetCellCount(), 0);
}

TEST(DataTreeItem, TheImageAndItsStampBelongToTheRowNotToItsCells)
{
    CDataTreeItem item;
    EXPECT_EQ(item.GetImage().imageList, nullptr);
    EXPECT_EQ(item.GetImage().index, -1);
    EXPECT_EQ(item.GetImage().options, 0u);
    EXPECT_EQ(item.GetImageStamp(), 0);

    item.GetImage().index = 4;
    item.GetImage().sizeClass = 2;
    item.GetImage().options = 0x103;  // a marker, and the text greyed
    item.SetImageStamp(-1);
    item.SetCellCount(3);
    EXPECT_EQ(item.GetImage().index, 4);
    EXPECT_EQ(item.GetImage().sizeClass, 2);
    EXPECT_EQ(item.GetImage().options, 0x103u);
    EXPECT_EQ(item.GetImageStamp(), -1);
}

TEST(DataTreeItem, RowLinesAndMergingSetTheirFlags)
{
    const struct {
        bool rowLine;
        bool columnLines;
        bool on;
        bool off;
    } cases[] = {{true, false, true, false}, {false, true, false, true}};
    for (const auto& c : cases) {
        CDataTreeItem item;
        item.SetRowLines(c.rowLine, c.columnLines);
        EXPECT_EQ(item.HasFlag(CDataTreeItem::kRowLineOn), c.on);
        EXPECT_EQ(item.HasFlag(CDataTreeItem::kRowLineOff), c.off);
        EXPECT_EQ(item.HasFlag(CDataTreeItem::kColumnLines), c.columnLines);
    }

    CDataTreeItem item;
    item.SetAutoSpan(true);
    EXPECT_TRUE(item.IsAutoSpan());
    item.SetFlag(CDataTreeItem::kReadOnlyCheck, true);
    EXPECT_TRUE(item.IsReadOnly());
    item.SetMergedRows(-2);
    EXPECT_EQ(item.GetMergedRows(), -2);
    item.SetMergedRows(127);
    EXPECT_EQ(item.GetMergedRows(), 127);
}

}  // namespace
