#include "foundation/data/DataObjServices.h"

namespace {

const CDataObjServices* g_services = nullptr;

}  // namespace

void SetDataObjServices(const CDataObjServices* services)
{
    g_services = services;
}

const CDataObjServices& GetDataObjServices()
{
    return *g_services;
}
