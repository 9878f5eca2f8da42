#include "foundation/container/DataContainerFile.h"
#include "foundation/data/DataStringID.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjProperty.h"
#include "model/institution/LangVocabulary.h"
#include "model/institution/ObjSchool.h"
#include "tests/model/TestInstitution.h"
#include "tests/support/StringPrinter.h"
#include "vocabulary/LangThreadContext.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

namespace {

// The root is the calling thread's institution, and its vocabulary the phrase lookup's.
class SchoolVocabulary : public testing::Test, public CLangThreadContext {
protected:
    SchoolVocabulary()
    {
        s_school = &school;
        SetInstitutionLookup([]() -> CObjInstitution* { return s_school; });
        SetLangThreadContext(this);
    }
    ~SchoolVocabulary() override
    {
        SetLangThreadContext(nullptr);
        SetInstitutionLookup(nullptr);
        s_school = nullptr;
    }

    int GetThreadOrientation() const override { return 0; }
    const CLangPhrases* GetInstitutionPhrases() const override { return &school.m_vocabulary.GetPhrases(); }

    void Set(UINT phraseId, const wchar_t* text)
    {
        school.m_vocabulary.SetPropertyValue(
            CObjProperty(CLangVocabulary::PropertyOfPhrase(phraseId), CObjPropertyValue(text)));
    }
    CString Get(UINT phraseId)
    {
        CObjProperty value;
        return school.m_vocabulary.GetPropertyValue(value, CLangVocabulary::PropertyOfPhrase(phraseId))
            .Format(g_DefaultTextFormat);
    }

    static inline CObjSchool* s_school = nullptr;
    CObjSchool school{false, L""};
    test::TestUndoJournal undo;
};

TEST_F(SchoolVocabulary, RecordsAndFlagsOnlyARealChange)
{
    Set(2577, L"Instructor");
    EXPECT_EQ(Get(2577), L"Instructor");
    ASSERT_EQ(undo.m_records.size(), 1U);
    EXPECT_EQ(undo.m_records[0].obj, &school.m_vocabulary);
    EXPECT_EQ(undo.m_records[0].propId, 2577 + 297);
    EXPECT_TRUE(school.m_vocabularyModified);
    EXPECT_TRUE(school.NeedsSave());

    school.ClearModified();
    Set(2577, L"Instructor");
    EXPECT_EQ(undo.m_records.size(), 1U);
    EXPECT_FALSE(school.m_vocabularyModified);

    // Its own wording wins over a schema row's caption; an empty text gives the word back to the UI
    // language.
    EXPECT_TRUE(school.HasOwnCaption(CDataStringID(2577)));
    EXPECT_FALSE(school.HasOwnCaption(CDataStringID(2581)));
    EXPECT_FALSE(school.HasOwnCaption(CDataStringID(L"Instructor")));
    Set(2577, L"");
    EXPECT_FALSE(school.HasOwnCaption(CDataStringID(2577)));
    EXPECT_EQ(school.m_vocabulary.GetPhraseText(2577), GetLanguagePhrase(2577));
}

TEST_F(SchoolVocabulary, IconItemsWithoutAnIconAddNoPhrase)
{
    EXPECT_EQ(Get(3850), L"");
    EXPECT_EQ(school.m_vocabulary.GetPhrases().Find(2577), nullptr);
    EXPECT_EQ(school.m_vocabulary.GetPhrases().Find(3850), nullptr);
}

TEST_F(SchoolVocabulary, WritesAndReadsBackThePhrasesWithTexts)
{
    Set(2581, L"Location");
    Set(7000, L"1");
    Set(7001, L"gone");
    Set(7001, L"");
    CDataContainerFile container;
    school.m_vocabulary.WriteXml(container);

    CLangVocabulary read;
    read.SetPropertyValue(CObjProperty(CLangVocabulary::PropertyOfPhrase(2575), CObjPropertyValue(L"Cohort")));
    read.ReadXml(container);
    EXPECT_EQ(read.GetPhraseText(2581), L"Location");
    EXPECT_EQ(read.GetPhraseText(7000), L"1");
    EXPECT_EQ(read.GetPhrases().Find(7001), nullptr);
    EXPECT_EQ(read.GetPhrases().Find(2575), nullptr);

    // A container without the part leaves no phrases.
    CDataContainerFile empty;
    read.ReadXml(empty);
    EXPECT_EQ(read.GetPhrases().Find(2581), nullptr);
}

TEST_F(SchoolVocabulary, SwitchesKindsAndItemsOff)
{
    EXPECT_TRUE(school.IsKindUsed(kKindStudent));
    Set(3858, L"0");
    EXPECT_FALSE(school.IsKindUsed(kKindStudent));
    Set(3856, L"0");
    EXPECT_FALSE(school.IsKindUsed(kKindStartRoom));
    EXPECT_FALSE(school.IsKindUsed(kKindRoom));
    Set(3856, L"1");
    EXPECT_TRUE(school.IsKindUsed(kKindEndRoom));
    EXPECT_TRUE(school.IsKindUsed(kKindActivity));

    // An empty switch: a school cannot ignore the unavailable item.
    ASSERT_TRUE(school.IsCurrentMode());
    EXPECT_EQ(school.IsSwitchOn(5758), 2);
}

}  // namespace
