/*
 * Holds one process-wide copy of the installed services; daysList is null until one is set.
 */
#include "foundation/data/DataEnumsServices.h"

namespace {

CDataEnumsServices g_enumsServices;

}  // namespace

void SetDataEnumsServices(const CDataEnumsServices& services)
{
    g_enumsServices = services;
}

const CDataEnumsServices& GetDataEnumsServices()
{
    return g_enumsServices;
}
