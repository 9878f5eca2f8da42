#pragma once
// The settings tree's check of a Telegram bot token, which the publishing layer's Bot API client answers
// once it installs its lookup from the program's start; until then every check fails and says so. And
// the public link of a bot, whose prefix is an installation setting.

#include "platform/mfc/values/String.h"

struct CPrintExpBotInfo {
    CString name;
    CString userName;
};

// Fills the bot's names, or gives the error text; the text comes from outside the program.
using PrintExpBotLookup = bool (*)(const CString& token, CPrintExpBotInfo& info, CString& error);

// Null removes the lookup.
void SetPrintExpBotLookup(PrintExpBotLookup lookup);
bool LookUpPrintExpBot(const CString& token, CPrintExpBotInfo& info, CString& error);

// The link through which users subscribe to the bot of the user name.
CString GetTelegramBotLink(const CString& userName);
