#pragma once
// The settings view's part in a preview, keeping the tips and messages it was asked to show: a tip
// at a row as "row data: text", a message as its markup.

#include "import/ImpPreviewHost.h"

#include <vector>

class RecordingPreviewHost final : public CImpPreviewHost {
public:
    void ShowProgress(CDataTreeNode*, const CString&, int, int) override {}
    void AddOptionRows(CDataTreeNode*) override {}
    void StepIndefiniteProgress() override { ++m_progressSteps; }
    void ShowSourceSettings() override {}
    void EndEdit() override {}
    void EnableImport() override {}
    void ShowWaitCursor(bool) override {}
    void RedrawTree() override {}
    void ShowTip(const CString& text, const CString&, const RECT&, int) override { m_reports.push_back(text); }
    void ShowTipAtItem(DWORD itemData, const CString& text, const CString&, int) override
    {
        CString tip;
        tip.Format(L"%d: %s", static_cast<int>(itemData), text);
        m_reports.push_back(tip);
    }
    void ShowMessage(const CString&, const CString& markup, SIZE, const RECT&) override { m_reports.push_back(markup); }

    std::vector<CString> m_reports;
    int m_progressSteps = 0;
};
