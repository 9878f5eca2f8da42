#pragma once
// The calling thread's application thread and institution as the vocabulary tests set them: each test
// thread has its own orientation (-1: no application thread) and institution phrases (null: none).
// Installed for the life of the object.

#include "vocabulary/LangThreadContext.h"

class TestThreadContext : public CLangThreadContext {
public:
    TestThreadContext();
    ~TestThreadContext() override;
    TestThreadContext(const TestThreadContext&) = delete;
    TestThreadContext& operator=(const TestThreadContext&) = delete;

    int GetThreadOrientation() const override;
    const CLangPhrases* GetInstitutionPhrases() const override;

    // For the calling thread only.
    static void SetOrientation(int orientation);
    static void SetInstitution(const CLangPhrases* phrases);
};
