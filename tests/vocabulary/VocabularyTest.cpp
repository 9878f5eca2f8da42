/*
 * Gives the language object its profile key and phrase services before a test loads a vocabulary,
 * and afterwards removes the services and restores the saved direction and language code.
 */
#include "tests/vocabulary/VocabularyTest.h"

#include "foundation/text/DataPhraseServices.h"
#include "vocabulary/PhraseLookup.h"

VocabularyTest::VocabularyTest()
{
    m_app.SetRegistryKey(L"Vantor");
    SetDataPhraseServices({&GetPhrase, &GetProgramPhrase});
}

VocabularyTest::~VocabularyTest()
{
    SetDataPhraseServices({});
    g_bRightToLeft = m_rightToLeft;
    g_nLanguageCode = m_languageCode;
}

void VocabularyTest::LoadLanguage(const wchar_t* language)
{
    m_app.WriteProfileString(L"Options", L"Language", language);
    g_programLanguage.LoadLanguage(m_app);
}

const CLangPhrase& VocabularyTest::Phrase(UINT id)
{
    const CLangPhrase* phrase = g_programLanguage.GetPhrases().Find(id);
    if (!phrase) {
        ADD_FAILURE() << "no phrase " << id;
        // ADD_FAILURE does not leave the function, so a reference is still owed; the static phrase
        // outlives the call.
        static const CLangPhrase missing(0);
        return missing;
    }
    return *phrase;
}

int VocabularyTest::Orientation(const wchar_t* id)
{
    const int index = g_programLanguage.GetOrientations().Find(id);
    EXPECT_NE(index, -1) << "no orientation";
    return index;
}
