#pragma once
// The fixture of the vocabulary tests: a fresh data folder with the profile of an application, the
// fixture icon strips and fonts, and the tests' own thread context. The process-wide language object is
// shared by every test, so each test loads the vocabularies it reads.

#include "platform/mfc/values/String.h"
#include "platform/mfc/WinApp.h"
#include "tests/support/FileTestFolder.h"
#include "tests/vocabulary/FixtureVocabularies.h"
#include "tests/vocabulary/TestGraphics.h"
#include "tests/vocabulary/TestThreadContext.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

class VocabularyTest : public testing::Test {
protected:
    VocabularyTest();
    ~VocabularyTest() override;

    // Loads the language as start-up does, with the profile naming it.
    void LoadLanguage(const wchar_t* language);
    // The phrase of the UI language's table; fails the test when it is missing.
    static const CLangPhrase& Phrase(UINT id);
    // The index of the orientation of that id; fails the test when there is none.
    static int Orientation(const wchar_t* id);

    FileTestFolder m_folder;
    CWinApp m_app{L"VocabularyTest"};
    TestGraphics m_graphics{{kIndividuals, kTime, kBuildings}, {L"Segoe UI", L"Arial"}};
    TestThreadContext m_context;

private:
    bool m_rightToLeft = g_bRightToLeft;
    int m_languageCode = g_nLanguageCode;
};
