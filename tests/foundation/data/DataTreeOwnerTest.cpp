#include "foundation/data/DataTreeOwner.h"

#include "foundation/data/CtrlTreeChoices.h"
#include "foundation/data/DataTree.h"

#include <gtest/gtest.h>

namespace {

class PlainOwner : public CDataTreeOwner {};

TEST(DataTreeOwner, AnOwnerThatOverridesNothingLetsEverythingThrough)
{
    PlainOwner owner;
    CDataTree model(&owner, 0);
    model.AddColumn(0, L"Text");
    CDataTreeNode* b = model.InsertItem(L"b", nullptr, nullptr, nullptr, false);
    model.InsertItem(L"a", nullptr, nullptr, nullptr, false);

    bool ascending = true;
    EXPECT_TRUE(owner.OnBeforeSort(&model, 0, nullptr, &ascending, false, nullptr));
    EXPECT_TRUE(ascending);
    EXPECT_TRUE(model.SortItems(0, nullptr, nullptr, false, true, false, nullptr));
    EXPECT_EQ(model.GetRoot()->GetLastChild(), b);

    CString text(L"typed");
    EXPECT_TRUE(owner.OnEndEdit(nullptr, b, 0, text, true));
    EXPECT_EQ(text, L"typed");

    int minimum = -7;
    int maximum = -7;
    CString format(L"x");
    int decimals = 5;
    bool flags[3] = {true, true, true};
    owner.GetEditLimits(nullptr, b, minimum, maximum, format, decimals, flags[0], flags[1], flags[2]);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 99999);
    EXPECT_EQ(format, L"");
    EXPECT_EQ(decimals, 0);
    EXPECT_FALSE(flags[0] || flags[1] || flags[2]);

    CString extension(L"txt");
    CString filter;
    bool severalFiles = true;
    owner.GetFileFilter(nullptr, b, extension, filter, severalFiles);
    EXPECT_EQ(extension, L"");
    EXPECT_EQ(filter, L"All Files (*.*)|*.*||");
    EXPECT_TRUE(severalFiles);

    CCtrlTreeChoices choices;
    CString summary(L"kept");
    EXPECT_FALSE(owner.GetChoicesText(nullptr, &model, choices, 0, summary));
    EXPECT_EQ(summary, L"kept");
    EXPECT_EQ(owner.GetCellText(nullptr, &model, b, 0, true), L"");
    EXPECT_EQ(owner.GetToolTip(nullptr, b, 0, nullptr, 0), L"");
    EXPECT_FALSE(owner.DrawCellText(nullptr, &model, b, 0, L"b", nullptr, RECT{}, 0));
    EXPECT_EQ(owner.GetItemForKey(&model, 1), nullptr);
}

}  // namespace
