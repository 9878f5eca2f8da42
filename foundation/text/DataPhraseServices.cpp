#include "foundation/text/DataPhraseServices.h"

namespace {

constinit CDataPhraseServices g_services;

CString Ask(CString (*lookup)(UINT id, int orientation), UINT id)
{
    return lookup ? lookup(id, -1) : CString();
}

}  // namespace

void SetDataPhraseServices(const CDataPhraseServices& services)
{
    g_services = services;
}

CString GetDataPhrase(UINT id)
{
    return Ask(g_services.getPhrase, id);
}

CString GetDataProgramPhrase(UINT id)
{
    return Ask(g_services.getProgramPhrase, id);
}
