/*
 * Keeps the orientation and the phrases in thread-local variables, so the setters need no object
 * and a new thread starts from the defaults.
 */
#include "tests/vocabulary/TestThreadContext.h"

namespace {

thread_local int t_orientation = -1;
thread_local const CLangPhrases* t_institution = nullptr;

}  // namespace

TestThreadContext::TestThreadContext()
{
    SetLangThreadContext(this);
}

TestThreadContext::~TestThreadContext()
{
    SetLangThreadContext(nullptr);
    // Only the destroying thread's values are reset; another thread keeps what it set.
    SetOrientation(-1);
    SetInstitution(nullptr);
}

int TestThreadContext::GetThreadOrientation() const
{
    return t_orientation;
}

const CLangPhrases* TestThreadContext::GetInstitutionPhrases() const
{
    return t_institution;
}

void TestThreadContext::SetOrientation(int orientation)
{
    t_orientation = orientation;
}

void TestThreadContext::SetInstitution(const CLangPhrases* phrases)
{
    t_institution = phrases;
}
