#include "publishing/TelegramBotApi.h"

#include "foundation/files/InstallationSettings.h"
#include "foundation/net/HttpTransfer.h"
#include "foundation/text/UtilEscape.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <nlohmann/json.hpp>

#include <cwctype>

namespace {

constexpr UINT kNoSuchBotPhrase = 6478;
constexpr UINT kBotInternetProblemPhrase = 6495;
constexpr DWORD kBotInfoTimeout = 3000;
constexpr const char* kAllowedUpdates = "[\"message\",\"my_chat_member\"]";

bool IsWordCharacter(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c == L'_';
}

bool AllDigits(const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] < L'0' || text[i] > L'9')
            return false;
    return !text.IsEmpty();
}

// A getMe or setWebHook request of the path, with the Bot API's answer or failure.
struct CBotAnswer {
    bool ok = false;
    CArray<BYTE, BYTE> body;
    CStringA error;
    CStringA status;

    CBotAnswer(const CStringA& path)
    {
        ok = HttpRequest(CStringA(GetTelegramApiHost()), path, &body, kBotInfoTimeout, nullptr, nullptr, nullptr, true,
                         &error, nullptr, &status, nullptr, false);
    }
    CStringA Text() const { return CStringA(reinterpret_cast<const char*>(body.GetData()), static_cast<int>(body.GetSize())); }
};

CString FailureText(const CBotAnswer& answer, const CString& token)
{
    CStringA error = answer.error;
    if (const CStringA description = JsonGetField(error, "description"); !description.IsEmpty())
        error = description;
    if (error.Find("Not Found") >= 0 || error.Find("Unauthorized") >= 0)
        return GetPhrase(kNoSuchBotPhrase);
    CString text = GetPhrase(kBotInternetProblemPhrase);
    // A request that got no answer has no status.
    if (!answer.status.IsEmpty() && answer.status != "0")
        text += L" (" + CString(answer.status) + L")";
    if (!error.IsEmpty())
        text += L"\r" + CString(RemoveBotToken(error, token));
    return text;
}

}  // namespace

CString GetTelegramApiHost()
{
    return GetInstallationSetting(L"TelegramApiHost", L"api.telegram.org");
}

CString GetTelegramRelayHost()
{
    return GetInstallationSetting(L"TelegramRelayHost", L"telegram.merova.example");
}

bool IsTelegramBotToken(const CString& token)
{
    const int colon = token.Find(L':');
    if (colon <= 0 || !AllDigits(token.Left(colon)) || colon + 1 == token.GetLength())
        return false;
    for (int i = colon + 1; i < token.GetLength(); ++i)
        if (!IsWordCharacter(token[i]) && token[i] != L'-')
            return false;
    return true;
}

bool IsTelegramChatId(const CString& chatId)
{
    if (chatId.Left(1) == L"@") {
        if (chatId.GetLength() < 6 || chatId.GetLength() > 33)
            return false;
        for (int i = 1; i < chatId.GetLength(); ++i)
            if (!IsWordCharacter(chatId[i]))
                return false;
        return true;
    }
    return AllDigits(chatId.Left(1) == L"-" ? chatId.Mid(1) : chatId);
}

CStringA RemoveBotToken(const CStringA& text, const CString& token)
{
    CStringA masked = text;
    if (!token.IsEmpty())
        masked.Replace(CStringA(token), "***");
    return masked;
}

CStringA JsonGetField(const CStringA& json, const char* path)
{
    const char* const begin = static_cast<const char*>(json);
    const nlohmann::json document = nlohmann::json::parse(begin, begin + json.GetLength(), nullptr, false);
    const nlohmann::json* value = &document;
    for (const char* part = path; value != nullptr;) {
        const char* const dot = std::strchr(part, '.');
        const std::string name = dot != nullptr ? std::string(part, dot) : std::string(part);
        if (!value->is_object())
            return CStringA();
        const auto member = value->find(name);
        value = member != value->end() ? &*member : nullptr;
        if (dot == nullptr)
            break;
        part = dot + 1;
    }
    if (value == nullptr || value->is_null() || value->is_discarded())
        return CStringA();
    const std::string text = value->is_string() ? value->get<std::string>()
                                                : value->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return CStringA(text.c_str(), static_cast<int>(text.size()));
}

std::vector<std::pair<CString, CString>> ReadTelegramChatList(const CStringA& answer)
{
    std::vector<std::pair<CString, CString>> chats;
    for (int start = 0; start < answer.GetLength();) {
        int end = answer.Find('\n', start);
        if (end < 0)
            end = answer.GetLength();
        CStringA line = answer.Mid(start, end - start);
        start = end + 1;
        line.Trim();
        const int comma = line.Find(',');
        // A NUL would end the texts early: a line of another target could name this one's chat.
        if (comma >= 0 && comma + 1 < line.GetLength() && line.Find('\0') < 0)
            chats.emplace_back(CString(line.Left(comma)), CString(line.Mid(comma + 1)));
    }
    return chats;
}

bool TelegramGetBotInfo(CString& token, CString& botName, CString& botUserName, bool registerWebHook,
                        CString* errorText)
{
    botName.Empty();
    token.Trim();
    if (token.IsEmpty())
        return false;
    if (!IsTelegramBotToken(token)) {
        if (errorText != nullptr)
            *errorText = GetPhrase(kNoSuchBotPhrase);
        return false;
    }
    const CStringA bot = "/bot" + CStringA(token);
    const CBotAnswer me(bot + "/getMe");
    if (!me.ok) {
        if (errorText != nullptr)
            *errorText = FailureText(me, token);
        return false;
    }
    botUserName = CString(JsonGetField(me.Text(), "result.username"));
    if (botUserName.IsEmpty())
        return false;
    botName = CString(JsonGetField(me.Text(), "result.first_name"));
    if (botName.IsEmpty())
        return false;
    if (!registerWebHook)
        return true;
    CString language;
    if (g_programLanguage.GetLanguageName().CompareNoCase(L"Hebrew") == 0)
        language = L"&lang=he";
    else if (g_programLanguage.GetLanguageName().CompareNoCase(L"Arabic") == 0)
        language = L"&lang=ar";
    const CString webHook = L"https://" + GetTelegramRelayHost() + L"/telegramWebhook/?bot=" + token + language;
    const CBotAnswer hook(bot + "/setWebHook?url=" + CStringA(UrlEscape(webHook, true, true)) +
                          "&allowed_updates=" + CStringA(UrlEscape(CString(kAllowedUpdates), true, true)));
    if (!hook.ok && errorText != nullptr)
        *errorText = FailureText(hook, token);
    return hook.ok;
}
