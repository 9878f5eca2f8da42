#include "foundation/data/DataSave.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(DataSave, RestoresAnIntegerWhenTheScopeEnds)
{
    int theme = 3;
    {
        CDataSave saved(&theme);
        theme = 6;
    }
    EXPECT_EQ(theme, 3);
}

TEST(DataSave, RestoresAFlagWhenAnExceptionLeavesTheScope)
{
    bool drawing = false;
    try {
        CDataSave saved(&drawing);
        drawing = true;
        throw std::runtime_error("failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(drawing);
}

TEST(DataSave, NestedSavesUnwindToTheOldestValue)
{
    int value = 1;
    {
        CDataSave outer(&value);
        value = 2;
        {
            CDataSave inner(&value);
            value = 3;
        }
        EXPECT_EQ(value, 2);
        value = 4;
    }
    EXPECT_EQ(value, 1);
}

// The variable to keep may be missing: a saver of none restores nothing.
TEST(DataSave, AVariableThatMayBeMissingIsRestoredOnlyWhenThere)
{
    int number = 1;
    bool flag = false;
    for (const bool there : {true, false}) {
        {
            CDataSave savedNumber(there ? &number : nullptr);
            CDataSave savedFlag(there ? &flag : nullptr);
            number = 2;
            flag = true;
        }
        EXPECT_EQ(number, there ? 1 : 2) << there;
        EXPECT_EQ(flag, !there) << there;
        number = 1;
        flag = false;
    }
}

}  // namespace
