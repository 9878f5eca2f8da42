/*
 * Checks that ShowMessageDlg passes text, caption and style to the function installed with
 * SetDataMessageBox and returns its answer, or returns 0 while none is installed.
 */
#include "foundation/data/UtilMessageDlg.h"

#include "foundation/data/DataStringID.h"

#include <gtest/gtest.h>

namespace {

CString g_shownMessage;

int AnswerYes(const CString& text, const CDataStringID& caption, UINT style)
{
    g_shownMessage.Format(L"%s|%d|%x", static_cast<LPCTSTR>(text), caption.GetPhraseId(), style);
    return 6;
}

TEST(UtilMessageDlg, TheInstalledBoxShowsAndAnswersAndWithoutOneNothingIsChosen)
{
    EXPECT_EQ(ShowMessageDlg(L"unseen", CDataStringID(1), kMessageOk), 0);

    SetDataMessageBox(AnswerYes);
    EXPECT_EQ(ShowMessageDlg(L"Saved?", CDataStringID(2500), kMessageOk | kMessageIconWarning), 6);
    // The style is printed in hexadecimal, so the two flags together are 0x30.
    EXPECT_EQ(g_shownMessage, L"Saved?|2500|30");

    SetDataMessageBox(nullptr);
    // Emptied so that leftover text cannot hide a call.
    g_shownMessage.Empty();
    EXPECT_EQ(ShowMessageDlg(L"unseen", CDataStringID(1), kMessageOk), 0);
    EXPECT_TRUE(g_shownMessage.IsEmpty());
}

}  // namespace
