/*
 * Reads each address from the installation settings under its own name and hands over a built-in
 * default with the request, so callers need not know where an address comes from.
 */
#include "controls/menu/MakerAddresses.h"

#include "foundation/files/InstallationSettings.h"

CString GetOnlineGuideAddress()
{
    return GetInstallationSetting(L"OnlineGuideAddress", L"https://www.merova.example/guide/");
}

CString GetSupportForumAddress()
{
    return GetInstallationSetting(L"SupportForumAddress", L"https://forum.merova.example/");
}

CString GetWebLoginAddress()
{
    return GetInstallationSetting(L"WebLoginAddress", L"https://app.merova.example/login");
}

CString GetSupportMailAddress()
{
    return GetInstallationSetting(L"SupportEmailAddress", L"support@merova.example");
}
