#include "export/ShowPrintExportDialog.h"

#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "export/PrintExpDlg.h"
#include "foundation/log/UtilLogs.h"
#include "options/Opts.h"
#include "options/export/OptExports.h"
#include "platform/mfc/runtime/OleDispatchException.h"
#include "platform/print/VSPrinter8.h"
#include "platform/win/ErrorCodes.h"

bool EnsurePrintControlsRegistered()
{
    // The PDF back end writes what the print back end records, so the print back end answers for both.
    try {
        const CVSPrinter8 printer;
        return true;
    } catch (COleDispatchException* failure) {
        failure->Delete();
        return false;
    }
}

void ShowPrintExportDialog(int startSetting)
{
    if (!EnsurePrintControlsRegistered()) {
        CString code;
        code.Format(L"%lu", GetLastError());
        WriteLog2(g_logsFile, kLogError, CString(), L"Could not register the VSPRINT dll, last error is", code);
    }
    CVantorDoc* document = GetCurrentDoc();
    auto* options = document != nullptr ? dynamic_cast<COpts*>(document->GetOptions()) : nullptr;
    if (options == nullptr || COptExports::Of(*options) == nullptr)
        return;
    CPrintExpDlg dialog(*options, startSetting, nullptr);
    dialog.UseWindowHost();
    dialog.DoModal();
}
