#include "document/VantorSharingClient.h"

#include "foundation/files/UtilFolder.h"

#include <atomic>

namespace {

constinit std::atomic<CVantorSharingClientFactory> g_sharingClientFactory = nullptr;

}  // namespace

void SetSharingClientFactory(CVantorSharingClientFactory factory)
{
    g_sharingClientFactory = factory;
}

CVantorSharingClientPtr CreateSharingClient(CVantorDoc& document)
{
    const CVantorSharingClientFactory factory = g_sharingClientFactory;
    return CVantorSharingClientPtr(factory != nullptr ? factory(document) : nullptr);
}

CString GetShareFolder(const CString& subfolder)
{
    const CString data = GetDataFolder();
    if (data.IsEmpty())
        return CString();
    CString folder = data + L"Share\\";
    if (!subfolder.IsEmpty())
        folder += subfolder + L"\\";
    return folder;
}
