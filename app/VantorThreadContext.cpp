#include "app/VantorThreadContext.h"

#include "app/VantorUIThread.h"
#include "document/VantorDoc.h"
#include "model/institution/ObjSchool.h"

int CVantorThreadContext::GetThreadOrientation() const
{
    const CVantorUIThread* thread = GetCurrentUIThread();
    return thread != nullptr ? thread->GetOrientation() : -1;
}

const CLangPhrases* CVantorThreadContext::GetInstitutionPhrases() const
{
    const CVantorUIThread* thread = GetCurrentUIThread();
    const CVantorDoc* document = thread != nullptr ? thread->GetDocument() : nullptr;
    const CObjSchool* school = document != nullptr ? document->GetSchool() : nullptr;
    return school != nullptr ? &school->m_vocabulary.GetPhrases() : nullptr;
}

HWND CVantorThreadContext::GetThreadMainWindow() const
{
    return GetThreadMainWnd();
}

CGrfxTextSettings* CVantorThreadContext::GetThreadTextSettings()
{
    CVantorUIThread* thread = GetCurrentUIThread();
    return thread != nullptr ? &thread->m_text : nullptr;
}

CObjAppThread* CVantorThreadContext::GetObjAppThread()
{
    return GetCurrentUIThread();
}
