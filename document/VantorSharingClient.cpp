/*
 * Makes a document's sharing client through the installed factory, and builds share folder paths
 * from codes that are checked first.
 */
#include "document/VantorSharingClient.h"

#include "foundation/files/UtilFolder.h"

#include <atomic>
#include <cwctype>

namespace {

constinit std::atomic<CVantorSharingClientFactory> g_sharingClientFactory = nullptr;

}  // namespace

void SetSharingClientFactory(CVantorSharingClientFactory factory)
{
    g_sharingClientFactory = factory;
}

CVantorSharingClientPtr CreateSharingClient(CVantorDoc& document)
{
    // Read once, so that the null test and the call use the same factory even if another thread
    // swaps it in between.
    const CVantorSharingClientFactory factory = g_sharingClientFactory;
    return CVantorSharingClientPtr(factory != nullptr ? factory(document) : nullptr);
}

bool IsShareCode(const CString& code)
{
    if (code.IsEmpty())
        return false;
    for (int i = 0; i < code.GetLength(); ++i) {
        const wchar_t c = code[i];
        if (c != L'-' && !(c < 0x80 && std::iswalnum(static_cast<wint_t>(c))))
            return false;
    }
    return true;
}

CString GetShareFolder(const CString& subfolder)
{
    const CString data = GetDataFolder();
    if (data.IsEmpty())
        return CString();
    // A share code names the subfolder: anything else could lead out of the share folder.
    if (!subfolder.IsEmpty() && !IsShareCode(subfolder))
        return CString();
    // Nothing is put between the parts, so the data folder has to end in a backslash: "D:\Data\"
    // and "ab-12" give "D:\Data\Share\ab-12\".
    CString folder = data + L"Share\\";
    if (!subfolder.IsEmpty())
        folder += subfolder + L"\\";
    return folder;
}
