#include "schedule/cells/SchedDocument.h"

namespace {

thread_local CSchedDocument* t_schedDocument = nullptr;

}  // namespace

void SetSchedDocument(CSchedDocument* document)
{
    t_schedDocument = document;
}

CSchedDocument* GetSchedDocument()
{
    return t_schedDocument;
}
