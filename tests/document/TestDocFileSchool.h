#pragma once
// The document tests' institution in the English vocabulary, with a scratch folder for the timetable
// files the test writes, and parts of a small institution for those files.

#include "platform/mfc/WinApp.h"
#include "tests/document/TestDocSchool.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/FileTestFolder.h"

namespace test {

// A term of two weekly days, and two activities.
inline constexpr const wchar_t* kFileCalendarPart =
    L"<D><y i=\"Y1\" N=\"Autumn\" H=\"2/9/2024\" J=\"20/12/2024\" V=\"1, 2, 3, 4, 5\" dates=\"0\">"
    L"<w i=\"W1\" N=\"Week\" y=\"Y1\"><d i=\"D1\" N=\"Monday\" w=\"W1\" v=\"1\"/>"
    L"<d i=\"D2\" N=\"Tuesday\" w=\"W1\" v=\"2\"/></w></y></D>";
inline constexpr const wchar_t* kFileActivitiesPart = L"<A><a i=\"A1\"/><a i=\"A2\"/></A>";
inline constexpr const wchar_t* kLessonOfA1 = L"<x><c l=\"8:00\" n=\"0:45\" a=\"A1\"/></x>";
inline constexpr const wchar_t* kLessonOfA2 = L"<x><c l=\"10:00\" n=\"0:45\" a=\"A2\"/></x>";

class DocFileSchoolTest : public DocSchoolTest {
protected:
    CString Path(const wchar_t* name) const { return m_folder.Path(name).c_str(); }

    FileTestFolder m_folder;
    CWinApp m_app{L"DocFileSchoolTest"};
    EnglishVocabulary m_english{m_app};
};

}  // namespace test
