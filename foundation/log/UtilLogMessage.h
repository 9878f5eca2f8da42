#pragma once
// The message of one log entry: the texts of the call's parameters, one blank between two, some of
// which may be screenshots taken for the entry. Every text is escaped on its way into markup, so no
// logged text can add markup to a log; the screenshot links are the only markup of a message.

#include "platform/mfc/values/String.h"

class CUtilLogMessage {
public:
    // An empty text adds nothing.
    void AddText(const CString& text);
    // The picture lies in the folder of the log file, so its link names it relative to the log.
    void AddScreenshot(const CString& fileName);

    // The texts escaped, the screenshots as links.
    const CString& GetHtml() const { return m_html; }
    // The texts as they were given, a screenshot as its file name.
    const CString& GetText() const { return m_text; }

private:
    void Append(const CString& text, const CString& html);

    CString m_text;
    CString m_html;
};

// The message's text as HTML and the echo's rich text both read it: EscapeHtml (UtilEscape.h).
CString EscapeMarkup(const CString& text);
