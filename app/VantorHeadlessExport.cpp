/*
 * Keeps one process-wide function pointer in an atomic, so storing and reading it need no lock.
 */
#include "app/VantorHeadlessExport.h"

#include <atomic>

namespace {

std::atomic<CVantorHeadlessExport> g_run{nullptr};

}  // namespace

void SetVantorHeadlessExport(CVantorHeadlessExport run)
{
    g_run.store(run);
}

CVantorHeadlessExport GetVantorHeadlessExport()
{
    return g_run.load();
}
