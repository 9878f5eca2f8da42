/*
 * Builds a message piece by piece in two parallel forms, plain and HTML, with Append keeping them
 * in step.
 */
#include "foundation/log/UtilLogMessage.h"

#include "foundation/text/UtilEscape.h"

void CUtilLogMessage::AddText(const CString& text)
{
    if (!text.IsEmpty())
        Append(text, EscapeMarkup(text));
}

void CUtilLogMessage::AddScreenshot(const CString& fileName)
{
    CString link;
    link.Format(L"<a href=\"%s\">[View Screenshot...]</a>", UrlEscape(fileName, true, true));
    Append(fileName, link);
}

void CUtilLogMessage::Append(const CString& text, const CString& html)
{
    // One test serves both forms: "a" then "<b" gives "a <b" and "a &lt;b".
    if (!m_html.IsEmpty()) {
        m_text += L' ';
        m_html += L' ';
    }
    m_text += text;
    m_html += html;
}

CString EscapeMarkup(const CString& text)
{
    return EscapeHtml(text);
}
