#pragma once
// Dates: asks for a start and an end date, each in a date picker. It checks nothing; the caller
// reads both dates after OK, and decides what a range that ends before it starts means.

#include "controls/BaseDialog.h"
#include "controls/CtrlButton.h"
#include "controls/fields/CtrlDateTime.h"
#include "controls/fields/CtrlStatic.h"
#include "platform/mfc/values/OleDateTime.h"

class CVantorDbDlgDatesFromTo : public CBaseDialog {
public:
    static constexpr UINT kTemplate = 20942;
    static constexpr UINT kRightToLeftTemplate = 20645;
    static constexpr UINT kStartPickerId = 28468;
    static constexpr UINT kEndPickerId = 28489;

    explicit CVantorDbDlgDatesFromTo(CWnd* parent = nullptr);

    CCtrlDateTime& GetStartPicker() { return m_startPicker; }
    CCtrlDateTime& GetEndPicker() { return m_endPicker; }

    // Zero until OK.
    COleDateTime m_start;
    COleDateTime m_end;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    // The picker over the place holder, which is hidden.
    void CreatePicker(CCtrlDateTime& picker, UINT placeHolder, UINT id);

    CCtrlStatic m_startLabel;
    CCtrlStatic m_endLabel;
    CCtrlButton m_okButton;
    CCtrlButton m_cancelButton;
    CCtrlDateTime m_startPicker;
    CCtrlDateTime m_endPicker;
};
