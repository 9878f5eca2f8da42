/*
 * Opens a run of progress steps on construction and advances it without new text.
 */
#include "model/seams/ObjLoadProgress.h"

#include "foundation/threads/UtilProgress.h"

CObjLoadProgress::CObjLoadProgress(int steps, const CString& text)
{
    BeginProgressSteps(steps, kBarSpan, text, 0, 100);
}

void CObjLoadProgress::Step()
{
    StepProgress(CString());
}
