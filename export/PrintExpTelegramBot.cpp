#include "export/PrintExpTelegramBot.h"

#include "foundation/files/InstallationSettings.h"

namespace {

PrintExpBotLookup g_botLookup = nullptr;

}  // namespace

void SetPrintExpBotLookup(PrintExpBotLookup lookup)
{
    g_botLookup = lookup;
}

bool LookUpPrintExpBot(const CString& token, CPrintExpBotInfo& info, CString& error)
{
    if (g_botLookup == nullptr) {
        error = L"Telegram is not available yet";
        return false;
    }
    return g_botLookup(token, info, error);
}

CString GetTelegramBotLink(const CString& userName)
{
    static const CString prefix = GetInstallationSetting(L"TelegramUserLink", L"https://t.me/");
    return prefix + userName;
}
