#pragma once
// The English vocabulary, chosen in an application's settings, with the phrase services over it for as
// long as the object lives: what a test needs to see the program's own texts.

#include "foundation/text/DataPhraseServices.h"
#include "platform/mfc/WinApp.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

namespace test {

class EnglishVocabulary {
public:
    explicit EnglishVocabulary(CWinApp& app)
    {
        app.SetRegistryKey(L"Vantor");
        app.WriteProfileString(L"Options", L"Language", L"English");
        g_programLanguage.LoadLanguage(app);
        SetDataPhraseServices({&GetPhrase, &GetProgramPhrase});
    }
    EnglishVocabulary(const EnglishVocabulary&) = delete;
    EnglishVocabulary& operator=(const EnglishVocabulary&) = delete;
    ~EnglishVocabulary() { SetDataPhraseServices({}); }
};

}  // namespace test
