/*
 * Answers as a service that is not there and holds the pointer through which the clients' workers
 * reach the one in force. Get hands out the installed service or, while the pointer is null, one
 * shared instance of the base class.
 */
#include "sharing/share/VantorShareService.h"

#include <atomic>

namespace {

constinit std::atomic<CVantorShareService*> g_shareService = nullptr;

}  // namespace

bool CVantorShareService::QueryNewestRevision(const CString& /*code*/, int& revision, CStringA& /*failure*/)
{
    revision = 0;
    return true;
}

bool CVantorShareService::FetchRevision(const CString&, int, const CString&, CStringA&)
{
    return true;
}

bool CVantorShareService::CreateShare(CString&, CStringA&)
{
    return false;
}

bool CVantorShareService::UploadFile(const CString&, int, const CString&, CStringA&)
{
    return false;
}

int CVantorShareService::FetchByCode(const CString&, const CString&, CString&, CStringA&)
{
    return kFailed;
}

int CVantorShareService::Lock(const CString&, const CString&, CLockHolder&, CStringA&)
{
    // Nobody else can write a file that lives only on this computer.
    return kDone;
}

int CVantorShareService::ReleaseLock(const CString&, const CString&, CStringA&)
{
    return kFailed;
}

void CVantorShareService::Install(CVantorShareService* service)
{
    // Only the pointer is kept, so the caller owns the service and must let it outlive every use
    // of it through Get.
    g_shareService = service;
}

CVantorShareService& CVantorShareService::Get()
{
    static CVantorShareService missing;
    CVantorShareService* const service = g_shareService;
    return service != nullptr ? *service : missing;
}
