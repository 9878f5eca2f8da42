#pragma once
// For the tests of texts: the English vocabulary's phrases, installed for the objects' texts while it
// lives.

#include "foundation/text/DataPhraseServices.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

namespace test {

class TestEnglishPhrases {
public:
    TestEnglishPhrases()
    {
        g_programLanguage.LoadVocabulary(L"English", false);
        SetDataPhraseServices({&GetPhrase, &GetProgramPhrase});
    }
    ~TestEnglishPhrases() { SetDataPhraseServices({}); }
    TestEnglishPhrases(const TestEnglishPhrases&) = delete;
    TestEnglishPhrases& operator=(const TestEnglishPhrases&) = delete;
};

}  // namespace test
