/*
 * Keeps one process-wide set of functions, replaced whole by each installation, without a lock.
 */
#include "foundation/color/ColorServices.h"

namespace {

CDataColorServices g_colorServices;

}  // namespace

void SetDataColorServices(const CDataColorServices& services)
{
    g_colorServices = services;
}

const CDataColorServices& GetDataColorServices()
{
    return g_colorServices;
}
