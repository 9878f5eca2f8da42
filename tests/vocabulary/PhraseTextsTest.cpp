/*
 * Checks that a phrase id object looks its text up at each call: the same object gives the
 * orientation's wording, then the institution's, then that of another language.
 */
#include "foundation/data/DataStringID.h"
#include "tests/support/StringPrinter.h"
#include "tests/vocabulary/VocabularyTest.h"

#include <gtest/gtest.h>

namespace {

class PhraseTextsTest : public VocabularyTest {};

TEST_F(PhraseTextsTest, APhraseIdTextFollowsTheOrientationTheInstitutionAndTheLanguage)
{
    LoadLanguage(kAlpha);
    TestThreadContext::SetOrientation(Orientation(L"school"));
    const CDataStringID teacher(900003);
    EXPECT_EQ(teacher.GetText(), CString(L"Teacher"));

    CLangPhrases institution;
    institution.FindOrAdd(900003).SetText(L"Coach");
    TestThreadContext::SetInstitution(&institution);
    EXPECT_EQ(teacher.GetText(), CString(L"Coach"));
    // The stored form is never the institution's wording.
    EXPECT_EQ(teacher.GetTextDefaultLanguage(), CString());

    // The institution must be taken away first, or its "Coach" would hide the new language's text.
    TestThreadContext::SetInstitution(nullptr);
    LoadLanguage(kBeta);
    EXPECT_EQ(teacher.GetText(), CString(L"Beta School"));
}

}  // namespace
