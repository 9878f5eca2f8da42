#pragma once
// What an exported page gives the senders' outboxes: the objects it was made for and its files.

#include "foundation/data/DataObjs.h"
#include "platform/mfc/values/String.h"

#include <vector>

struct CPrintExpOutboxPage {
    CDataObjs recipients;
    std::vector<CString> images;
    CString document;  // PDF or XPS, empty when none
    CString calendar;  // empty when none
    std::vector<CString> links;  // only the Telegram sender takes them
};
