// The page images of a report table: the report grid shows the report from a row on, each image
// takes the rows that show whole, and the next image begins with the first row left out.

#include "export/pages/PrintExpPages.h"

#include "app/VantorAppThreadGlobals.h"
#include "export/pages/PrintExpRepListView.h"
#include "foundation/files/UtilPath.h"
#include "foundation/log/UtilLogs.h"
#include "graphics/theme/ThemeColors.h"
#include "options/export/OptExport.h"
#include "platform/gdi/DcMapping.h"
#include "platform/gdi/gdiplus/GdiplusEncoders.h"
#include "platform/gdi/gdiplus/GdiplusGraphics.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "reports/RepReport.h"
#include "schedule/browse/SchedBrowse.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int kReportFrameSlot = 5;
constexpr int kReportFrameWidth = 2;
// Bounds the requested width and height, and also the width taken from the columns.
constexpr int kLongestReportSide = 32767;
constexpr COLORREF kReportPaper = RGB(255, 255, 255);

}  // namespace

// The path comes without an extension. The names of the saved images are appended to the table's
// image list in page order, and their number is returned; the slideshow relies on both to find the
// new ones.
int CPrintExpPages::WriteReportImages(CSchedBrowse& table, int width, int height, const CString& path)
{
    CPrintExpRepListView* const view = GetReportGrid();
    if (view == nullptr) {
        WriteLog(g_logsFile, kLogWarning, CString(), L"The report grid was not made.");
        return 0;
    }
    // Taken before the report is built, as BuildTableReport writes to the thread's text settings.
    const CVantorAppThreadGlobalsSave saved;
    const std::unique_ptr<CRepReport> report = BuildTableReport(table);
    if (report == nullptr)
        return 0;
    if (width < 1 || height < 1 || width > kLongestReportSide || height > kLongestReportSide) {
        WriteLog3(g_logsFile, kLogWarning, CString(), L"The report image is too large to make:",
                  static_cast<INT_PTR>(width), static_cast<INT_PTR>(height));
        return 0;
    }
    // The window has the size of the image, because the grid judges by it which rows show whole.
    view->MoveWindow(0, 0, width, height, FALSE);
    view->SetReport(report.get());
    // Declared after the report and so destroyed before it, on every return: the grid never keeps
    // a pointer to a deleted report.
    const struct CDetach {
        CPrintExpRepListView& view;
        ~CDetach() { view.SetReport(nullptr); }
    } detach{*view};
    const int rows = view->GetRowCount();
    if (rows < CRepReport::kFirstGridRow)
        return 0;
    // The width follows the columns, while the height stays as asked, since it decides how many
    // rows go on an image.
    if (GetSetting().m_imageAutoSize) {
        width = std::clamp(view->GetTotalColumnWidth(), 1, kLongestReportSide);
        view->MoveWindow(0, 0, width, height, FALSE);
    }

    const COLORREF frame = GetThemeColor(kReportFrameSlot, view->GetTheme());
    int written = 0;
    for (int top = CRepReport::kFirstGridRow, page = 1; top <= rows && !IsCancelled(); ++page) {
        view->SetTopRow(top, kGridNoRedraw);
        // Starts at the top row itself, so a row taller than the image still takes one image and
        // the loop moves on. If rows 21 to 30 show whole, the next image starts at 31.
        int last = top;
        while (last < rows && view->IsRowFullyVisible(last + 1))
            ++last;
        // The whole row, as the mark column may be hidden.
        const CRect lastRow = view->CalcRectFromRange(CGXRange(last, 0, last, view->GetColCount()));
        // The image ends below its last row: with a height of 600 and a row ending at 430 it is
        // 430 high, and a row reaching to 700 is cut at 600.
        const int cut = std::clamp(static_cast<int>(lastRow.bottom), 2 * kReportFrameWidth + 1, height);

        CDC memory;
        memory.CreateCompatibleDC(nullptr);
        CBitmap bitmap;
        if (!bitmap.CreateCompatibleBitmap(&memory, width, height))
            break;
        CBitmap* const previous = memory.SelectObject(&bitmap);
        memory.FillSolidRect(0, 0, width, height, kReportPaper);
        const int state = memory.SaveDC();
        if (g_bRightToLeft)
            memory.SetLayout(LAYOUT_RTL);
        view->OnGridDraw(&memory);
        // Undoes the mirroring and whatever the grid changed, so that the frame is drawn in plain
        // pixels.
        memory.RestoreDC(state);
        for (const CRect& side : {CRect(0, 0, width, kReportFrameWidth), CRect(0, 0, kReportFrameWidth, cut),
                                  CRect(0, cut - kReportFrameWidth, width, cut), CRect(width - kReportFrameWidth, 0, width, cut)})
            memory.FillSolidRect(side, frame);
        // GDI+ must not be given a bitmap that is still selected into a device context.
        memory.SelectObject(previous);

        const std::unique_ptr<Gdiplus::Bitmap> drawn(Gdiplus::Bitmap::FromHBITMAP(static_cast<HBITMAP>(bitmap.m_hObject), nullptr));
        Gdiplus::Bitmap image(width, cut);
        if (!drawn->HasPixels() || !image.HasPixels())
            break;
        {
            // The block ends the graphics object before the image is saved.
            Gdiplus::Graphics graphics(&image);
            graphics.DrawImage(drawn.get(), Gdiplus::Rect{0, 0, width, cut}, 0, 0, width, cut, Gdiplus::UnitPixel);
        }
        CString name = path + L".Png";
        // A report that fits one image keeps the plain name; otherwise the first is numbered too,
        // as in "Rooms - 1.Png".
        if (page > 1 || last < rows)
            name.Format(L"%s - %d%s", LPCTSTR(path), page, L".Png");
        const CString file = MakeUniquePath(name);
        // Stops at the first failure; the images saved before it stay in the list and in the
        // count.
        if (image.Save(file, &Gdiplus::kPngEncoderClsid) != Gdiplus::Ok) {
            WriteLog2(g_logsFile, kLogError, CString(), L"The image could not be saved:", file);
            break;
        }
        table.GetExportData(true)->m_imageFiles.Add(file);
        ++written;
        top = last + 1;
    }
    return written;
}
