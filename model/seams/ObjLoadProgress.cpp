#include "model/seams/ObjLoadProgress.h"

CObjLoadProgress::CObjLoadProgress(int, const CString&)
{
}

void CObjLoadProgress::Step()
{
}
