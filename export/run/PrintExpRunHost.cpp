/*
 * Records what an export run asks of its page in lists, in the order of the calls, so that a
 * caller can read the requests afterwards.
 */
#include "export/run/PrintExpRunHost.h"

#include "foundation/log/UtilLogs.h"

void CPrintExpHeadlessHost::ShowProgressText(HWND, const CString& text)
{
    m_progressTexts.push_back(text);
}

void CPrintExpHeadlessHost::PointAtSetting(int item, const CString& text, int timeout)
{
    CString itemText;
    itemText.Format(L"%d", item);
    WriteLog2(g_logsFile, kLogInfo, CString(), text, itemText);
    // The zero phrase and command mark an entry without a button, since tips with a button share
    // this list.
    m_balloons.push_back({item, text, 0, 0, timeout});
}

void CPrintExpHeadlessHost::ShowTipWithButton(int item, const CString& text, UINT buttonPhrase, UINT command, int timeout)
{
    m_balloons.push_back({item, text, buttonPhrase, command, timeout});
}

void CPrintExpHeadlessHost::ShowTipOnce(UINT phrase, UINT, UINT, int)
{
    m_tips.push_back(phrase);
}
