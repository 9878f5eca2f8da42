#pragma once
// The requests to the Telegram Bot API and to the maker's relay that turns phone numbers and channel
// names into chat ids, and the reading of their answers. The bot token travels inside every request
// path and the web hook's query, so no request, answer or url of these calls is ever logged, and the
// token is taken out of every error text before anyone sees it.

#include "platform/mfc/values/String.h"

#include <utility>
#include <vector>

// The hosts, installation settings with the public Bot API and the maker's relay as defaults.
CString GetTelegramApiHost();
CString GetTelegramRelayHost();

// Digits, ":", then letters, digits, "_" and "-": the only tokens that may go into a path.
bool IsTelegramBotToken(const CString& token);
// An integer, or "@" with 5 to 32 letters, digits and underscores.
bool IsTelegramChatId(const CString& chatId);
// The text with every occurrence of the token masked.
CStringA RemoveBotToken(const CStringA& text, const CString& token);

// The value at a dotted path of members ("result.username") of a JSON text, as UTF-8: a string's
// decoded text, any other value in its JSON form; empty when the text is no JSON or holds no such value.
CStringA JsonGetField(const CStringA& json, const char* path);
// The relay's chat list, one "target,chat id" a line: the pairs of the lines with something after their
// first comma and no NUL byte, each line trimmed.
std::vector<std::pair<CString, CString>> ReadTelegramChatList(const CStringA& answer);

// The bot's names through getMe and, when asked, its updates pointed at the relay. The token is trimmed
// in place; false, with the user's text of the failure when one is wanted. No request is made for an
// empty token or one of another form.
bool TelegramGetBotInfo(CString& token, CString& botName, CString& botUserName, bool registerWebHook,
                        CString* errorText);
