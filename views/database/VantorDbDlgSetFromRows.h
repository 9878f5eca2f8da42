#pragma once
// Set from Rows: asks for row numbers separated by commas. OK turns the text into a list of numbers,
// the first one typed first and each number once, which the caller reads after OK.

#include "controls/BaseDialog.h"
#include "controls/CtrlButton.h"
#include "controls/fields/CtrlEdit.h"
#include "controls/fields/CtrlStatic.h"
#include "platform/mfc/values/List.h"

class CVantorDbDlgSetFromRows : public CBaseDialog {
public:
    static constexpr UINT kTemplate = 20943;
    static constexpr UINT kRightToLeftTemplate = 20660;
    static constexpr UINT kEditId = 21604;

    explicit CVantorDbDlgSetFromRows(CWnd* parent = nullptr);

    // The numbers of the text, the first one typed first; fields without a number are left out.
    static void ParseRows(const CString& text, CList<int, int>& rows);

    CString m_text;
    CList<int, int> m_rows{10};

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CCtrlButton m_okButton;
    CCtrlButton m_cancelButton;
    CCtrlStatic m_label;
    CCtrlEdit m_edit;
};
