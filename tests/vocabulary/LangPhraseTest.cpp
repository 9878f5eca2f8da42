/*
 * Checks how one phrase picks its text, English text and images for an orientation, how a variant
 * keeps its icons and its split text, and how a phrase table finds and adds ids. The fixture loads
 * a vocabulary for each test only so that Orientation() can turn a key into an index of the
 * orientation table; the phrases under test are local objects, mostly filled by AddVariants. An
 * orientation of -1 stands for the calling thread's current one, set through TestThreadContext.
 * The last test works on a bare table and needs no fixture.
 */
#include "tests/support/StringPrinter.h"
#include "tests/vocabulary/VocabularyTest.h"
#include "vocabulary/LangPhrase.h"
#include "vocabulary/LangPhrases.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

namespace {

class LangPhraseTest : public VocabularyTest {
protected:
    // The orientation table of the base vocabulary: generic, school with genericschool,
    // elementaryschool and highschool nested, college, hospital, university.
    LangPhraseTest() { LoadLanguage(kAlpha); }

    // A phrase with the default text "default" and a variant per key, whose text is its key.
    static void AddVariants(CLangPhrase& phrase, std::initializer_list<const wchar_t*> keys)
    {
        // Must come before the variants are added: setting the phrase's plain text afterwards
        // would drop them. The text equals none of the keys, so a result shows which step of the
        // chain answered.
        phrase.SetText(L"default");
        for (const wchar_t* key : keys)
            phrase.GetOrCreateVariant(key, true)->SetText(key);
    }
};

TEST_F(LangPhraseTest, TheOrientationChainTriesTheOwnKeyTheParentOrientationZeroThenTheDefault)
{
    const struct {
        std::initializer_list<const wchar_t*> variants;
        const wchar_t* orientation;
        const wchar_t* text;
    } cases[] = {
        {{L"generic", L"school"}, L"school", L"school"},
        {{L"generic", L"school"}, L"highschool", L"school"},  // the parent's variant
        {{L"generic", L"school", L"highschool"}, L"highschool", L"highschool"},
        {{L"generic", L"school"}, L"hospital", L"generic"},  // orientation 0's variant
        {{L"generic", L"school"}, L"college", L"generic"},
        {{L"school"}, L"hospital", L"default"},
        {{L"school"}, L"generic", L"default"},
        {{L"highschool"}, L"school", L"default"},  // the chain never goes down
        {{L"tv"}, L"hospital", L"default"},  // a key the table does not hold is never reached
    };
    // Example: with {generic, school}, "highschool" has no variant of its own, so its parent
    // "school" answers. With {school} alone, "hospital" finds neither its own key nor a parent nor
    // "generic", and gets "default".
    for (const auto& c : cases) {
        CLangPhrase phrase(1);
        AddVariants(phrase, c.variants);
        EXPECT_EQ(phrase.GetText(Orientation(c.orientation)), CString(c.text)) << c.orientation;
    }
}

TEST_F(LangPhraseTest, TheCurrentOrientationIsTheThreadsOrZeroWithoutAnApplicationThread)
{
    CLangPhrase phrase(1);
    AddVariants(phrase, {L"generic", L"school"});
    // The test has set no orientation yet, so -1 ends at index 0, whose key is "generic".
    EXPECT_EQ(phrase.GetText(-1), CString(L"generic"));
    TestThreadContext::SetOrientation(Orientation(L"elementaryschool"));
    EXPECT_EQ(phrase.GetText(-1), CString(L"school"));
    // An index past the table has no key of its own.
    TestThreadContext::SetOrientation(999);
    // Without a key there is no parent to try either, so the search goes straight on to
    // orientation 0.
    EXPECT_EQ(phrase.GetText(-1), CString(L"generic"));
}

TEST_F(LangPhraseTest, TheFirstVariantFoundAnswersEvenWithAnEmptyText)
{
    CLangPhrase phrase(1);
    AddVariants(phrase, {L"generic", L"school"});
    // With false the call only finds an existing variant; the text is emptied but the variant
    // stays in the chain.
    phrase.GetOrCreateVariant(L"school", false)->SetText(CString());
    // "highschool" goes up to "school" and stops there. Going on past the empty text would have
    // given "generic".
    EXPECT_EQ(phrase.GetText(Orientation(L"highschool")), CString());
}

TEST_F(LangPhraseTest, APhraseWithoutVariantsAnswersEveryOrientationWithItsDefault)
{
    CLangPhrase phrase(1);
    phrase.SetText(L"only");
    EXPECT_EQ(phrase.GetText(Orientation(L"school")), CString(L"only"));
    // No orientation is looked up, so no index is wrong.
    EXPECT_EQ(phrase.GetText(12345), CString(L"only"));
    // With false a missing variant gives null and is not created, which the next check confirms.
    EXPECT_EQ(phrase.GetOrCreateVariant(L"school", false), nullptr);
    EXPECT_FALSE(phrase.HasVariants());
}

TEST_F(LangPhraseTest, ImagesComeFromTheFirstVariantAlongTheChainThatHasAny)
{
    CLangPhrase phrase(1);
    AddVariants(phrase, {L"generic", L"school", L"highschool"});
    // The image indexes 1 to 4 differ per holder, so each result names the variant it came from.
    // The "highschool" variant is left without images on purpose.
    phrase.GetDefaultVariant().SetImages({m_graphics.Image(kTime, 1)});
    phrase.GetOrCreateVariant(L"generic", false)->SetImages({m_graphics.Image(kTime, 2)});
    phrase.GetOrCreateVariant(L"school", false)->SetImages({m_graphics.Image(kTime, 3), m_graphics.Image(kTime, 4)});
    // Unlike texts, an empty image list does not end the search: "highschool" exists but has no
    // images, so the first of the two images of "school" answers.
    EXPECT_EQ(phrase.GetImage(Orientation(L"highschool")), m_graphics.Image(kTime, 3));
    EXPECT_EQ(phrase.GetImages(Orientation(L"school")).size(), 2u);
    EXPECT_EQ(phrase.GetImage(Orientation(L"hospital")), m_graphics.Image(kTime, 2));

    // Taking images away step by step moves the answer for "hospital" from orientation 0's variant
    // to the default variant, and at last to an empty image with index -1.
    phrase.GetOrCreateVariant(L"generic", false)->SetImages({});
    EXPECT_EQ(phrase.GetImage(Orientation(L"hospital")), m_graphics.Image(kTime, 1));
    phrase.GetDefaultVariant().SetImages({});
    EXPECT_EQ(phrase.GetImage(Orientation(L"hospital")), CGrfxImage());
    EXPECT_EQ(CGrfxImage().GetIndex(), -1);
}

TEST_F(LangPhraseTest, TheEnglishTextOfAVariantWithoutOneIsTheDefaults)
{
    CLangPhrase phrase(1);
    AddVariants(phrase, {L"generic", L"school"});
    // The "school" variant gets no English text, so the two results below tell the variant's own
    // English text from the default's.
    phrase.GetDefaultVariant().SetEnglishText(L"Default English");
    phrase.GetOrCreateVariant(L"generic", false)->SetEnglishText(L"Generic English");
    EXPECT_EQ(phrase.GetEnglishText(Orientation(L"hospital")), CString(L"Generic English"));
    // The school variant is found first; its parent's English text is not asked for.
    EXPECT_EQ(phrase.GetEnglishText(Orientation(L"highschool")), CString(L"Default English"));

    // Plain text replaces the variants, so "school" no longer has its own wording. The English
    // text of the default variant is not touched by this.
    phrase.SetText(L"Plain");
    EXPECT_EQ(phrase.GetText(Orientation(L"school")), CString(L"Plain"));
    EXPECT_EQ(phrase.GetEnglishText(Orientation(L"school")), CString(L"Default English"));
}

TEST_F(LangPhraseTest, KeepVariantsRemovesTheKeysNotListed)
{
    CLangPhrase phrase(1);
    AddVariants(phrase, {L"generic", L"school", L"hospital"});
    // An empty list removes nothing, so it cannot be used to clear the variants.
    phrase.KeepVariants(CDataObjStrs());
    EXPECT_EQ(phrase.GetText(Orientation(L"hospital")), CString(L"hospital"));
    phrase.KeepVariants(CDataObjStrs(L"school, generic"));
    EXPECT_EQ(phrase.GetText(Orientation(L"hospital")), CString(L"generic"));
    // The variant is really gone and not just passed over, or the call would return it.
    EXPECT_EQ(phrase.GetOrCreateVariant(L"hospital", false), nullptr);
    // Keys are compared exactly.
    phrase.KeepVariants(CDataObjStrs(L"School"));
    EXPECT_FALSE(phrase.HasVariants());
    EXPECT_EQ(phrase.GetText(Orientation(L"school")), CString(L"default"));
}

TEST_F(LangPhraseTest, IconTextsGiveImagesOfTheStripTheyName)
{
    const struct {
        const wchar_t* iconText;
        std::vector<int> indexes;  // of the Time strip
        const wchar_t* written;
    } cases[] = {
        {L"Icons\\Time.png:18:16", {18, 16}, L"Icons\\Time.png:18:16"},
        {L"Icons\\Time.png:7", {7}, L"Icons\\Time.png:7"},
        {L"Icons\\Time.png:x:5", {0, 5}, L"Icons\\Time.png:0:5"},
        {L"Icons\\Time.png", {}, L""},  // the source alone empties the images
    };
    for (const auto& c : cases) {
        CLangPhraseOriented variant;
        // Each case starts with a foreign image, so an empty result proves that the images were
        // cleared and not that nothing was set.
        variant.SetImages({m_graphics.Image(kBuildings, 1)});
        variant.SetImagesFromText(c.iconText);
        std::vector<CGrfxImage> expected;
        for (const int index : c.indexes)
            expected.push_back(m_graphics.Image(kTime, index));
        EXPECT_EQ(variant.GetImages(), expected) << c.iconText;
        // The written form holds the indexes as they were read: "x" is no number, counts as 0 and
        // comes back as 0.
        EXPECT_EQ(variant.ImagesToText(), CString(c.written));
    }

    CLangPhraseOriented variant;
    variant.SetImagesFromText(L"Icons\\Time.png:3");
    // A source that names no strip, and an empty text, leave the images as they are: index 3 from
    // the first call survives both. A known strip without indexes would have cleared them.
    variant.SetImagesFromText(L"Icons\\Nowhere.png:4");
    variant.SetImagesFromText(CString());
    EXPECT_EQ(variant.GetImages(), (std::vector<CGrfxImage>{m_graphics.Image(kTime, 3)}));

    // Every index is written after the first image's strip.
    variant.SetImages({m_graphics.Image(kTime, 3), m_graphics.Image(kBuildings, 9)});
    // The text has room for one source only. Index 9 belongs to the other strip but stands after
    // the first strip's name.
    EXPECT_EQ(variant.ImagesToText(), CString(L"Icons\\Time.png:3:9"));
}

TEST_F(LangPhraseTest, TheTextListIsMadeOncePerText)
{
    CLangPhraseOriented variant;
    variant.SetText(L"Preschool; Elementary; Middle; High");
    const CDataObjStrs* list = variant.GetTextList();
    // The list is split at semicolons here and at commas below, and the blanks after the
    // separators are not part of the entries.
    ASSERT_EQ(list->GetCount(), 4);
    EXPECT_EQ(list->GetAt(1).m_strText, CString(L"Elementary"));
    // The same pointer shows that the second call reuses the list.
    EXPECT_EQ(variant.GetTextList(), list);

    variant.SetText(L"One, Two");
    // The list is asked for again because the new text needs a new one; the pointer taken before
    // SetText is no longer used.
    EXPECT_EQ(variant.GetTextList()->GetCount(), 2);
    EXPECT_EQ(variant.GetTextList()->GetAt(1).m_strText, CString(L"Two"));
}

TEST(LangPhrasesTest, FindingAnUnknownIdChangesNothing)
{
    CLangPhrases phrases;
    EXPECT_EQ(phrases.Find(7), nullptr);
    // Asked twice because a first call that quietly added the id would only show in the second.
    EXPECT_EQ(phrases.Find(7), nullptr);
    CLangPhrase& added = phrases.FindOrAdd(7);
    EXPECT_EQ(added.GetId(), 7u);
    EXPECT_EQ(added.GetText(-1), CString());
    added.SetText(L"seven");
    // Equal addresses show that a known id gives the existing phrase and not a second one.
    EXPECT_EQ(&phrases.FindOrAdd(7), &added);
    EXPECT_EQ(phrases.Find(7), &added);
    phrases.RemoveAll();
    EXPECT_EQ(phrases.Find(7), nullptr);
}

}  // namespace
