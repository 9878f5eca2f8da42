#pragma once
// The institution's lists of extracurricular and of not-for-scheduling type names, as its own vocabulary
// holds them, for the calling threads while the object lives.

#include "platform/mfc/values/String.h"
#include "vocabulary/LangPhrases.h"
#include "vocabulary/LangThreadContext.h"

namespace test {

class TestTypeLists final : public CLangThreadContext {
public:
    TestTypeLists(const CString& extracurricular, const CString& notForScheduling)
    {
        SetLists(extracurricular, notForScheduling);
        SetLangThreadContext(this);
    }
    ~TestTypeLists() override { SetLangThreadContext(nullptr); }
    TestTypeLists(const TestTypeLists&) = delete;
    TestTypeLists& operator=(const TestTypeLists&) = delete;

    // Texts separated by ", ".
    void SetLists(const CString& extracurricular, const CString& notForScheduling)
    {
        m_phrases.FindOrAdd(6516).SetText(extracurricular);
        m_phrases.FindOrAdd(6566).SetText(notForScheduling);
    }

    int GetThreadOrientation() const override { return -1; }
    const CLangPhrases* GetInstitutionPhrases() const override { return &m_phrases; }

private:
    CLangPhrases m_phrases;
};

}  // namespace test
