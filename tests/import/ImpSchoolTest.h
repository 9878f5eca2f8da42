#pragma once
// A fixture whose empty institution is the current one, in the program's English vocabulary.

#include "model/institution/ObjSchool.h"
#include "model/seams/ObjInstitution.h"
#include "platform/mfc/WinApp.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/FileTestFolder.h"

#include <gtest/gtest.h>

class ImpSchoolTest : public testing::Test {
protected:
    ImpSchoolTest()
    {
        s_school = &m_school;
        SetInstitutionLookup([]() -> CObjInstitution* { return s_school; });
        m_school.CreateCollections();
    }
    ~ImpSchoolTest() override
    {
        SetInstitutionLookup(nullptr);
        s_school = nullptr;
    }

    static inline CObjSchool* s_school = nullptr;
    FileTestFolder m_folder;
    CWinApp m_app{L"ImpSchoolTest"};
    test::EnglishVocabulary m_vocabulary{m_app};
    CObjSchool m_school{false, L""};
};
