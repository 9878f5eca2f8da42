/*
 * Checks the conversion between field property numbers and their text keys in both directions, and
 * that a number or key without a partner gives an empty string or 0.
 */
#include "vocabulary/ObjectFieldKeys.h"

#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

namespace {

struct FieldKey {
    int property;
    const wchar_t* key;
};

// Expected pairs, written out here so that a changed number or key in the tested table makes the
// test fail.
constexpr FieldKey kSharedKeys[] = {
    {252, L"obj-id"}, {246, L"obj-name"}, {247, L"obj-first-name"}, {248, L"obj-middle-name"},
    {249, L"obj-last-name"}, {250, L"obj-short"}, {256, L"obj-note"}, {44, L"parents-code"},
    {43, L"grand-parents"}, {45, L"grand-parents-code"}, {268, L"scheduled"}, {118, L"objlist-count"},
    {137, L"len-periods"}, {140, L"qty-periods"}, {215, L"len-time"}, {216, L"qty-time"}, {298, L"custom"},
};

TEST(ObjectFieldKeys, TurnEverySharedPropertyIntoItsKeyAndBack)
{
    for (const FieldKey& shared : kSharedKeys) {
        EXPECT_EQ(GetObjectFieldKey(shared.property), CString(shared.key)) << shared.property;
        EXPECT_EQ(FindObjectFieldProperty(shared.key), shared.property) << shared.property;
    }
}

TEST(ObjectFieldKeys, GiveNothingForWhatTheyDoNotHold)
{
    // A key must match as a whole: other case or a trailing blank finds nothing, and 0 is the
    // answer for "not found".
    EXPECT_EQ(FindObjectFieldProperty(L"Obj-name"), 0);  // exact case
    EXPECT_EQ(FindObjectFieldProperty(L"obj-name "), 0);
    EXPECT_EQ(FindObjectFieldProperty(L"none"), 0);
    EXPECT_EQ(FindObjectFieldProperty(L""), 0);
    EXPECT_EQ(GetObjectFieldKey(0), CString());  // not "none"
    EXPECT_EQ(GetObjectFieldKey(-1), CString());
    EXPECT_EQ(GetObjectFieldKey(1), CString());
    // One past 298, the largest number in the list above.
    EXPECT_EQ(GetObjectFieldKey(299), CString());
    EXPECT_EQ(GetObjectFieldKey(400), CString());
}

}  // namespace
