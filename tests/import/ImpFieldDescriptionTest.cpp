/*
 * Checks the text a CImpField gives for itself: one entry of kind and property for each target
 * that has a name, in the order added, then the options set on it, all joined by commas. A table
 * of cases adds targets by number and compares the whole string, so a changed order or name fails.
 * The expected words, such as Supervisor for kind 0, depend on the school fixture's vocabulary.
 */
#include "import/ImpField.h"
#include "tests/import/ImpSchoolTest.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using ImpFieldDescriptionTest = ImpSchoolTest;

TEST_F(ImpFieldDescriptionTest, DescribesTheTargetsAndThenTheOptions)
{
    const struct {
        std::vector<std::pair<int, int>> targets;
        const wchar_t* newProperty;
        const wchar_t* text;
    } cases[] = {
        {{}, L"", L""},
        {{{-1, -1}, {40, 246}}, L"", L""},  // no collection of that kind
        // A whole is left out beside its parts, whatever their order.
        {{{0, 246}, {0, 247}}, L"", L"Supervisor:First Name"},
        {{{0, 249}, {0, 246}, {4, 246}}, L"", L"Supervisor:Last Name"},
        {{{0, 272}, {0, 137}}, L"", L"Supervisor:Length:Periods"},
        {{{0, 274}, {0, 216}, {1, 140}}, L"", L"Supervisor:Quantity:Time, Group:Quantity:Periods"},
        {{{1, 40}, {1, 43}, {1, 44}, {1, 45}}, L"",
         L"Group:Sub Group of, Group:Sub Group of (2), Group:Sub Group of:Code, Group:Sub Group of (2):Code"},
        {{{30, 94}, {30, 95}, {30, 99}, {30, 298}, {30, 90}, {30, 27}}, L"",
         L"Cell:Supervisor, Cell:Group, Cell:Theme, Cell:New Property, Cell:Term"},
        {{{32, 27}, {32, 94}, {32, 295}}, L"", L"Blocked Cell:Color, Blocked Cell:Note"},
        {{{0, 298}, {1, 298}}, L"Badge", L"Supervisor:Badge, Group:Badge"},
        {{{0, 298}}, L"", L"Supervisor:New Property"},
    };
    for (const auto& c : cases) {
        CImpField field(L"i", L"F", 0, 0);
        for (const auto& [kind, id] : c.targets)
            field.m_targets.Add(CImpFieldProperty(kind, id));
        // Property 298 shows this name in its entry. With an empty name the text falls back to New
        // Property, as the last case expects.
        field.m_strNewPropName = c.newProperty;
        EXPECT_EQ(field.GetDescription(), CString(c.text)) << c.text;
    }
}

TEST_F(ImpFieldDescriptionTest, OptionsFollowTheTargetsInTheirOwnOrder)
{
    CImpField field(L"i", L"F", 0, 0);
    // Kind 2 goes in before kind 0 and must come out first, so the targets are not sorted by kind
    // on their way into the text.
    field.m_targets.Add(CImpFieldProperty(2, 246));
    field.m_targets.Add(CImpFieldProperty(0, 246));
    field.m_bNewItem = field.m_bHeading = field.m_bCommaSeparated = field.m_bNewObj = true;
    EXPECT_EQ(field.GetDescription(), CString(L"Location:Name, Supervisor:Name, Multiple values separated by comma, "
                                              L"New resource even if name exists, Applies to subsequent items too, "
                                              L"Beginning of a new item"));
}

}  // namespace

