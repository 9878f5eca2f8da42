/*
 * Checks a map from DWORD keys to texts: asking for a missing key stores an empty text and gives a
 * reference to it, while a lookup copies the text out or empties the output.
 */
#include "foundation/data/DataMapPtrToString.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

namespace {

TEST(DataMapPtrToString, AKeyGetsOneTextMadeEmptyOnFirstUse)
{
    CDataMapPtrToString texts;
    for (DWORD key : {DWORD{0}, DWORD{246 * 65536 + 11 * 256 + 30}, DWORD{0xFFFFFFFF}}) {
        CString& text = texts.GetOrAdd(key);
        EXPECT_TRUE(text.IsEmpty()) << key;
        text = L"Monday";
        // Addresses are compared because callers write through the reference; a second call must
        // reach the same stored text.
        EXPECT_EQ(&texts.GetOrAdd(key), &text) << key;
    }
    EXPECT_EQ(texts.GetCount(), 3);
}

TEST(DataMapPtrToString, LookupAnswersTheTextOrEmptiesTheOutput)
{
    CDataMapPtrToString texts;
    texts.GetOrAdd(7) = L"Period 1";
    texts.GetOrAdd(8);

    CString out = L"stale";
    EXPECT_TRUE(texts.Lookup(7, out));
    EXPECT_EQ(out, CString(L"Period 1"));
    out = L"stale";
    EXPECT_TRUE(texts.Lookup(8, out));  // an empty text is still a text
    EXPECT_EQ(out, CString());
    out = L"stale";
    EXPECT_FALSE(texts.Lookup(9, out));
    EXPECT_EQ(out, CString());
}

}  // namespace
