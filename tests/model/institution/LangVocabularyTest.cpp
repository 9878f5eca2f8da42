/*
 * Checks a school's own wording: phrases set as text properties, icons kept on phrases, marks for
 * listed phrases, and switches that turn kinds off. The fixture registers its school as the
 * institution and itself as the thread's language context, so global lookups such as
 * GetPhraseImage see what Set has just stored. Set and Get take the property route, which also
 * feeds the undo journal and the modified flags. Further tests cover the XML round trip and
 * reading from several threads at once.
 */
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
#include "vocabulary/ProgramLanguage.h"

#include "tests/model/institution/TestSchool.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// The root is the calling thread's institution, and its vocabulary the phrase lookup's.
class SchoolVocabulary : public testing::Test, public CLangThreadContext {
protected:
    // The lookup lambda captures nothing and can reach the school only through the static pointer,
    // so that pointer is set before the lookup is registered.
    SchoolVocabulary()
    {
        s_school = &school;
        SetInstitutionLookup([]() -> CObjInstitution* { return s_school; });
        SetLangThreadContext(this);
    }
    // The registrations are global and would outlive the fixture. They are taken back here because
    // the destructor body runs before the school member is destroyed.
    ~SchoolVocabulary() override
    {
        SetLangThreadContext(nullptr);
        SetInstitutionLookup(nullptr);
        s_school = nullptr;
    }

    int GetThreadOrientation() const override { return 0; }
    // Hands out the school's live table, not a copy, so a later Set shows up in phrase lookups
    // without registering again.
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
    // A phrase's property id is its phrase id plus 297, here 2577 + 297 = 2874.
    EXPECT_EQ(undo.m_records[0].propId, 2577 + 297);
    EXPECT_TRUE(school.m_vocabularyModified);
    EXPECT_TRUE(school.NeedsSave());

    // Clears the flags left by the first Set, so that the check below can tell whether setting the
    // same text again raises them.
    school.ClearModified();
    Set(2577, L"Instructor");
    EXPECT_EQ(undo.m_records.size(), 1U);
    EXPECT_FALSE(school.m_vocabularyModified);

    // Its own wording wins over a schema row's caption; an empty text gives the word back to the UI
    // language.
    EXPECT_TRUE(school.HasOwnCaption(CDataStringID(2577)));
    EXPECT_FALSE(school.HasOwnCaption(CDataStringID(2581)));
    // A literal with the same letters is not the phrase: the wording belongs to the phrase id, not
    // to its text.
    EXPECT_FALSE(school.HasOwnCaption(CDataStringID(L"Instructor")));
    Set(2577, L"");
    EXPECT_FALSE(school.HasOwnCaption(CDataStringID(2577)));
    // With its own text emptied, the school answers with the UI language's word instead of an
    // empty string.
    EXPECT_EQ(school.m_vocabulary.GetPhraseText(2577), GetLanguagePhrase(2577));
}

TEST_F(SchoolVocabulary, IconItemsWithoutAnIconAddNoPhrase)
{
    // Reading must not create entries, neither for the item 3850 nor for phrase 2577, which holds
    // its icon. The two Find calls below would expose one.
    EXPECT_EQ(Get(3850), L"");
    EXPECT_EQ(school.m_vocabulary.GetPhrases().Find(2577), nullptr);
    EXPECT_EQ(school.m_vocabulary.GetPhrases().Find(3850), nullptr);
}

TEST_F(SchoolVocabulary, IconItemsStoreTheirIconOnTheKindNamePhrase)
{
    // The strip has to exist before the icon is set, because a source without one is ignored, as
    // the end of this test shows.
    test::TestIconStrip strip(L"Icons\\People.png");
    Set(3850, L"Icons\\People.png:8:7");
    const CLangPhrase* teacher = school.m_vocabulary.GetPhrases().Find(2577);
    ASSERT_NE(teacher, nullptr);
    EXPECT_EQ(teacher->GetDefaultVariant().ImagesToText(), L"Icons\\People.png:8:7");
    // The phrase now exists for its icon alone and its text stays empty, so an entry in the table
    // does not imply a wording.
    EXPECT_EQ(teacher->GetText(-1), L"");
    EXPECT_EQ(school.m_vocabulary.GetPhrases().Find(3850), nullptr);
    EXPECT_EQ(Get(3850), L"Icons\\People.png:8:7");
    // The teachers' icon everywhere follows it.
    EXPECT_EQ(GetPhraseImage(2577, 0).GetIndex(), 8);
    EXPECT_TRUE(school.m_vocabularyModified);

    // A source without a strip leaves the icon as it was.
    Set(3850, L"Icons\\Missing.png:1");
    EXPECT_EQ(Get(3850), L"Icons\\People.png:8:7");
}

TEST_F(SchoolVocabulary, ListsPhrasesAndTextsMadeOnlyOfListedPhrases)
{
    school.m_vocabulary.MarkListed(2577);
    school.m_vocabulary.MarkListed(2581);
    // A composed text counts as listed only when each of its parts is a listed phrase, and nested
    // compositions are followed down to their parts. With 2577 and 2581 marked, (2577, 2581)
    // passes, but (2577, 2575) fails on 2575 and a literal blank between two listed phrases fails
    // too.
    const struct {
        const char* name;
        CDataStringID text;
        bool listed;
    } cases[] = {
        {"a listed phrase", CDataStringID(2577), true},
        {"another phrase", CDataStringID(2575), false},
        {"a literal", CDataStringID(L"Teacher"), false},
        {"no source", CDataStringID(), false},
        {"listed parts", CDataStringID(2577, 2581), true},
        {"a part not listed", CDataStringID(2577, 2575), false},
        {"a literal part", CDataStringID(2577, L" ", 2581), false},
        {"parts of parts", CDataStringID(CDataStringID(2577, 2581), 2581), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(school.m_vocabulary.IsListed(c.text), c.listed) << c.name;
    // The marks add no phrase, and a new reading forgets them.
    EXPECT_EQ(school.m_vocabulary.GetPhrases().Find(2577), nullptr);
    CDataContainerFile empty;
    school.m_vocabulary.ReadXml(empty);
    EXPECT_FALSE(school.m_vocabulary.IsListed(2577));
}

// Run under ThreadSanitizer too: the document's threads read the table while no one changes it.
TEST_F(SchoolVocabulary, ThreadedReadsLeaveThePhrasesAsTheyWere)
{
    test::TestIconStrip strip(L"Icons\\People.png");
    // Item 3851 puts its icon on phrase 2581, where the readers expect index 3. Item 3850 and its
    // phrase 2577 stay without an icon, so the threads read both the filled and the empty case.
    Set(3851, L"Icons\\People.png:3");
    Set(2504, L"Tutor");
    school.m_vocabulary.MarkListed(2504);
    // Counts the stored phrases. Comparing the count before and after the threads shows whether a
    // read inserted an entry.
    const auto count = [this] {
        int phrases = 0;
        school.m_vocabulary.GetPhrases().ForEach([&phrases](const CLangPhrase&) { ++phrases; });
        return phrases;
    };
    const int before = count();

    std::vector<std::thread> readers;
    // Sized before any thread starts and one slot per thread: the references stay valid, and no
    // two threads write the same counter.
    std::vector<int> mismatches(4, 0);
    for (int& mismatched : mismatches) {
        readers.emplace_back([this, &mismatched] {
            for (int i = 0; i < 200; ++i) {
                CObjProperty icon;
                mismatched += school.m_vocabulary.GetPropertyValue(icon, CLangVocabulary::PropertyOfPhrase(3850))
                                      .Format(g_DefaultTextFormat)
                                      .IsEmpty()
                    ? 0
                    : 1;
                // 2504 is marked but 2505 is not, so the pair must never count as listed.
                mismatched += school.m_vocabulary.IsListed(CDataStringID(2504, 2505)) ? 1 : 0;
                mismatched += GetPhraseImage(2581, 0).GetIndex() == 3 ? 0 : 1;
                mismatched += GetPhraseImage(2577, 0).GetImageList() == nullptr ? 0 : 1;
            }
        });
    }
    for (std::thread& reader : readers)
        reader.join();
    // Threads only add up their mismatches. The comparison waits until all of them are joined,
    // when the counters can be read without a race.
    EXPECT_EQ(mismatches, std::vector<int>(4, 0));
    EXPECT_EQ(count(), before);
}

TEST_F(SchoolVocabulary, WritesAndReadsBackThePhrasesWithTexts)
{
    Set(2581, L"Location");
    // "1" is stored as ordinary text here and must come back unchanged.
    Set(7000, L"1");
    Set(7001, L"gone");
    // Set and then emptied, this phrase has no text left to write, so it must not reappear after
    // reading.
    Set(7001, L"");
    CDataContainerFile container;
    school.m_vocabulary.WriteXml(container);

    CLangVocabulary read;
    // Gives the target a phrase that the container lacks. Reading replaces the table and does not
    // merge into it, so 2575 has to be gone afterwards.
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
    // No switch has been set yet, and a switch without text leaves its kind in use.
    EXPECT_TRUE(school.IsKindUsed(kKindStudent));
    Set(3858, L"0");
    EXPECT_FALSE(school.IsKindUsed(kKindStudent));
    // One switch governs several kinds: "0" in 3856 turns off rooms and start rooms together, and
    // "1" brings end rooms back.
    Set(3856, L"0");
    EXPECT_FALSE(school.IsKindUsed(kKindStartRoom));
    EXPECT_FALSE(school.IsKindUsed(kKindRoom));
    Set(3856, L"1");
    EXPECT_TRUE(school.IsKindUsed(kKindEndRoom));
    EXPECT_TRUE(school.IsKindUsed(kKindActivity));

    // An empty switch: a school cannot ignore the unavailable item.
    school.m_type = g_programLanguage.GetOrientations().GetSchool();
    ASSERT_TRUE(school.IsCurrentMode());
    // The answer is a number and not a plain yes or no: 2 here, where a set or unset switch alone
    // would not tell the school's case apart.
    EXPECT_EQ(school.IsSwitchOn(5758), 2);
}

}  // namespace
