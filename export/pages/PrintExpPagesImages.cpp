// The PNG images of a run's tables: a title strip over the table drawn by the export grid, and for
// presentations a reflection band under it; the presentation's image elements and title pages.

#include "export/pages/PrintExpPages.h"

#include "app/VantorAppThreadGlobals.h"
#include "export/pages/PrintExpTitlesView.h"
#include "export/run/PrintExpRunHost.h"
#include "foundation/files/UtilPath.h"
#include "foundation/log/UtilLogs.h"
#include "foundation/text/DataTextEncoding.h"
#include "foundation/text/DataTextFile.h"
#include "foundation/text/UtilEscape.h"
#include "foundation/text/UtilFileException.h"
#include "graphics/GrfxButton.h"
#include "graphics/GrfxDC.h"
#include "graphics/GrfxImageEffects.h"
#include "graphics/theme/ThemeColors.h"
#include "grid/cells/GridCells.h"
#include "options/export/OptExports.h"
#include "platform/gdi/DcMapping.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/gdiplus/GdiplusBrush.h"
#include "platform/gdi/gdiplus/GdiplusEncoders.h"
#include "platform/gdi/gdiplus/GdiplusGraphics.h"
#include "platform/gdi/gdiplus/GdiplusImageAttributes.h"
#include "platform/gdi/gdiplus/GdiplusPen.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "schedule/browse/SchedBrowse.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <memory>

namespace {

// The presentation's side margins and reflection band, in pixels.
constexpr int kPresentationMargin = 15;
constexpr int kPresentationBand = 40;
constexpr int kReflectionPercent = 50;
constexpr int kFrameSlot = 5;
// The title strip's elements are measured in a box this large and get some air below.
constexpr int kMeasureBox = 100000;
constexpr int kStripAir = 20;
// In the same unit as sizeDelta, where one step of m_incFontSize counts 10, so the strip's text is
// raised by five such steps.
constexpr int kStripFontRaise = 50;
// An image larger than this, or with a side longer than the drawing layer takes, is not made.
constexpr long long kLargestImageArea = 16384LL * 16384LL;
// The side limit alone is not enough: 20000 by 20000 pixels pass it, but their 400 million pixels
// exceed the area limit of 268435456.
constexpr int kLongestImageSide = 32767;
// This item and the next are what NoteNothingToExport gets when an image is refused: this one for
// a width out of range, the next for the height, the area or a bitmap that could not be made.
constexpr int kItemImageWidth = 76;
constexpr int kItemImageHeight = 77;
constexpr COLORREF kTableBackground = RGB(255, 255, 255);

// The table's link to the export grid while its image is made.
struct ExportLink {
    CSchedBrowse& table;
    CGridCells& grid;
    // Runs on every way out of WriteTimetableImage after the link is made, early returns included.
    // The table and the grid are held by reference and must outlive it.
    ~ExportLink()
    {
        table.m_owner = nullptr;
        grid.m_pCurrentBrowse = nullptr;
    }
};

// The strip's two elements: the table's title and its period.
struct TitleStrip {
    explicit TitleStrip(const CSchedBrowse& table, int sizeDelta)
    {
        title.SetText(CDataStringID(table.m_title));
        period.SetText(CDataStringID(table.m_filter.GetDescription(false, true, 0)));
        for (CGrfxButton* element : {&title, &period}) {
            // Fonts and margins must be set before CalcSize below, or the sizes would belong to
            // other text. With m_incFontSize at 2, sizeDelta is 20 and the font grows by 70.
            element->m_fontSize += kStripFontRaise + sizeDelta;
            element->m_marginLeft = element->m_marginRight = 0;
        }
        titleSize = title.CalcSize(kMeasureBox, kMeasureBox);
        periodSize = period.CalcSize(kMeasureBox, kMeasureBox);
        // Both heights get the air, so Height() includes it: a title of 60 and a period of 45 give
        // 80 and 65, and a strip of 80.
        titleSize.cy += kStripAir;
        periodSize.cy += kStripAir;
    }

    int Height() const { return std::max(titleSize.cy, periodSize.cy); }

    void Draw(CDC& dc, int width, int margin)
    {
        CGrfxDC grfx(nullptr, false, &dc, CRect(0, 0, width, Height()), 0);
        Gdiplus::Graphics graphics(dc.m_hDC);
        grfx.SetGraphics(&graphics);
        // The title stands at the reading start and the period at the far end. For a width of 800,
        // a margin of 15, a title of 200 and a period of 150, the title starts at 15 and the
        // period at 635; right to left, the title starts at 585 and the period at 15.
        const int leading = g_bRightToLeft ? width - margin - titleSize.cx : margin;
        const int trailing = g_bRightToLeft ? margin : width - margin - periodSize.cx;
        title.Draw(grfx, CRect(CPoint(leading, 0), titleSize), false, false, false);
        period.Draw(grfx, CRect(CPoint(trailing, 0), periodSize), false, false, false);
        // graphics is destroyed before grfx, being declared later, so the pointer is taken back
        // while it still points to a live object.
        grfx.SetGraphics(nullptr);
    }

    CGrfxButton title{nullptr};
    CGrfxButton period{nullptr};
    CSize titleSize;
    CSize periodSize;
};

// Mirrors the lowest rows of the table into the band under it, with a line at the band's top that
// fades into the margins.
void AddReflectionBand(Gdiplus::Bitmap& image, int margin, int band)
{
    const int width = static_cast<int>(image.GetWidth());
    const int height = static_cast<int>(image.GetHeight());
    const int inner = width - 2 * margin;
    // Two bands high: the upper half takes a copy of the table's lowest rows, the lower half is
    // where the mirrored rows are read from. With a height of 600 and a band of 40, rows 520 to
    // 559 are copied and the band covers 560 to 599.
    Gdiplus::Bitmap reflection(inner, 2 * band);
    {
        // The inner scope ends this Graphics before AddReflection works on the same bitmap.
        Gdiplus::Graphics graphics(&reflection);
        graphics.DrawImage(&image, Gdiplus::Rect{0, 0, inner, band}, margin, height - 2 * band, inner, band,
                           Gdiplus::UnitPixel);
    }
    AddReflection(&reflection, 0, 0, inner, band, kReflectionPercent);
    Gdiplus::Graphics graphics(&image);
    // Reads from row band + 1 and copies band - 1 rows, which stays inside the bitmap: for a band
    // of 40, rows 41 to 79.
    graphics.DrawImage(&reflection, Gdiplus::Rect{margin, height - band, inner, band - 1}, 0, band + 1, inner,
                       band - 1, Gdiplus::UnitPixel);

    graphics.SetSmoothingMode(Gdiplus::SmoothingModeNone);
    const COLORREF frame = GetThemeColor(kFrameSlot);
    const Gdiplus::Color opaque(GetRValue(frame), GetGValue(frame), GetBValue(frame));
    // The same colour with zero alpha, so the gradient changes opacity only and does not pass
    // through another colour.
    const Gdiplus::Color clear(0, GetRValue(frame), GetGValue(frame), GetBValue(frame));
    // The table's lowest row, directly above the band: 559 for a height of 600 and a band of 40.
    const int y = height - band - 1;
    const Gdiplus::LinearGradientBrush leftFade(Gdiplus::Point{0, y}, Gdiplus::Point{margin, y}, clear, opaque);
    const Gdiplus::LinearGradientBrush rightFade(Gdiplus::Point{width - margin - 1, y}, Gdiplus::Point{width - 1, y},
                                                 opaque, clear);
    const Gdiplus::Pen leftLine(&leftFade);
    const Gdiplus::Pen rightLine(&rightFade);
    // The two lines cover only the side margins. For a width of 800 and a margin of 15 they run
    // from 0 to 15 and from 784 to 799, opaque at the table's side and clear at the image's edge.
    graphics.DrawLine(&leftLine, 0, y, margin, y);
    graphics.DrawLine(&rightLine, width - margin - 1, y, width - 1, y);
}

}  // namespace

bool CPrintExpPages::ExportImages(bool openAfter)
{
    const CString folder = PrepareExportFolder({L".Png", L".Jpg", L".Txt"});
    if (folder.IsEmpty())
        return false;
    const COptExport& set = GetSetting();
    int images = 0;
    CStringArray written;
    const int count = static_cast<int>(m_tables.size());
    // Cancelling is checked before each table, so a table already begun is not interrupted by this
    // loop.
    for (int t = 0; t < count && !IsCancelled(); ++t) {
        ShowProgress({t, count, false, CString()});
        CSchedBrowse& table = *m_tables[static_cast<std::size_t>(t)];
        m_currentTable = &table;
        const CString path = GetExportFilePath(folder, table, CString(), true);
        // A report can yield several images and returns their number; a timetable yields one or
        // none.
        if (set.m_contentType == kReports)
            images += WriteReportImages(table, set.m_imageWidth, set.m_imageHeight, path);
        else if (WriteTimetableImage(table, set.m_imageWidth, set.m_imageHeight, path, false))
            ++images;
        if (set.m_subfolders) {
            // Read from the table's export data because the saved names may differ from path,
            // which MakeUniquePath can change.
            const CStringArray& files = table.GetExportData(true)->m_imageFiles;
            written.Append(files);
        }
    }
    m_currentTable = nullptr;
    if (set.m_subfolders)
        GroupWrittenFiles(written);
    if (images > 0 && openAfter && !IsCancelled())
        m_host.OpenFolder(folder);
    // A cancelled run returns false even when images were written; those files are not removed
    // here.
    return images > 0 && !IsCancelled();
}

// Draws the table with the shared export grid into a memory bitmap, copies that into a GDI+ bitmap
// that has room for the band, and saves it as PNG. The height passed in covers strip, table and
// band. A plain image has no strip, margin or band, and its white turns transparent. On success
// the file's name is added to the table's export data, where AppendTimetableImageHtml and
// ExportImages pick it up.
bool CPrintExpPages::WriteTimetableImage(CSchedBrowse& table, int width, int height, const CString& path, bool plain)
{
    CGridCells* grid = GetExportGrid();
    if (grid == nullptr) {
        WriteLog(g_logsFile, kLogWarning, CString(), L"The export grid was not made.");
        return false;
    }
    const CVantorAppThreadGlobalsSave saved;
    const COptExport& set = GetSetting();
    table.m_exportFlag = 1;
    table.m_owner = grid;
    grid->m_pCurrentBrowse = &table;
    // Unlinked as the image is done, so that no refresh of the grid reaches a table gone by then.
    const ExportLink link{table, *grid};
    CGrfxTextSettings& text = GetThreadGlobals()->m_text;
    text.replaceFont = set.m_overridePrintFont != 0;
    text.replacement = set.m_printFont;
    text.wordWrapOverride = set.m_overrideWordWrap != 0;
    text.wordWrap = set.m_wordWrap != 0;
    // A table sized to its content has no reason to shrink its text.
    text.minimumSizeSet = set.m_decreaseFont != 0 && !set.m_imageAutoSize;
    text.minimumSize = set.m_smallestFontSize;
    // Images take the set's increase as it is, without the language's correction that pages get.
    const int sizeDelta = 10 * set.m_incFontSize;
    text.sizeDelta = sizeDelta;
    if (!IsFilled(table, *grid))
        return false;

    const bool presentation = set.m_exportTo == COptExport::kExportPresentation && !plain;
    const int margin = presentation ? kPresentationMargin : 0;
    const int band = presentation ? kPresentationBand : 0;
    // Only the cells past the fixed rows and columns, with both ends included: 12 rows of which 2
    // are fixed give rows 2 to 11.
    const CGridCellRange range(grid->GetFixedRowCount(), grid->GetFixedColCount(), grid->GetRowCount() - 1,
                               grid->GetColCount() - 1);
    std::unique_ptr<TitleStrip> strip = plain ? nullptr : std::make_unique<TitleStrip>(table, sizeDelta);
    const int stripHeight = strip != nullptr ? strip->Height() : 0;

    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    if (set.m_imageAutoSize) {
        // The smallest extent that shows all the content, the other side probed at the set's size.
        const int tableWidth = grid->SearchFitWidth(range, CRect(0, 0, 0, height), &memory);
        const int tableHeight = grid->SearchFitHeight(range, CRect(0, 0, tableWidth, 0), &memory);
        if (tableWidth > 0 && tableHeight > 0) {
            // A table of 600 by 400 with a margin of 15, a strip of 60 and a band of 40 gives an
            // image of 630 by 500.
            width = tableWidth + 2 * margin;
            height = tableHeight + stripHeight + band;
        }
    }
    // Logs the size, notes the item and returns false, so that each check can return its result
    // directly. It also serves bitmaps that could not be made.
    const auto refuse = [this](int item, int w, int h) {
        WriteLog3(g_logsFile, kLogWarning, CString(), L"The image is too large to make:", static_cast<INT_PTR>(w),
                  static_cast<INT_PTR>(h));
        NoteNothingToExport(item);
        return false;
    };
    if (width < 1 || width > kLongestImageSide)
        return refuse(kItemImageWidth, width, height);
    // The height must leave at least one row for the table after strip and band. The area is
    // multiplied as long long.
    if (height <= stripHeight + band || height > kLongestImageSide ||
        static_cast<long long>(width) * height > kLargestImageArea)
        return refuse(kItemImageHeight, width, height);

    // Counts the strip in, unlike the variable of the same name in the auto-size block: a height
    // of 500 with a band of 40 gives 460 rows, and the table starts below the strip.
    const int tableHeight = height - band;
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(&memory, width, tableHeight))
        return refuse(kItemImageHeight, width, height);
    CBitmap* previous = memory.SelectObject(&bitmap);
    memory.FillSolidRect(0, 0, width, tableHeight, kTableBackground);
    if (strip != nullptr)
        strip->Draw(memory, width, margin);
    // The table lies under the strip, so that the title is never drawn over.
    const CRect area(margin, stripHeight, width - margin, tableHeight);
    // The layout must be computed for this area before CheckNarrowCells and DrawGrid use it.
    grid->RecalcLayout(range, area, &memory, false, false, false);
    CheckNarrowCells(table, area,
                     CSize(range.GetLastCol() - range.GetFirstCol() + 1, range.GetLastRow() - range.GetFirstRow() + 1),
                     &memory);
    const int state = memory.SaveDC();
    // Mirrors the grid only. The strip was drawn before this because TitleStrip::Draw already
    // places its elements for right to left and would be turned twice; SaveDC and RestoreDC keep
    // the mirroring to this one call.
    if (g_bRightToLeft)
        memory.SetLayout(LAYOUT_RTL);
    grid->DrawGrid(&memory, range, area, false, false);
    memory.RestoreDC(state);
    // GDI+ needs a bitmap that is not selected into a device context, so this comes before
    // FromHBITMAP.
    memory.SelectObject(previous);

    const std::unique_ptr<Gdiplus::Bitmap> drawn(Gdiplus::Bitmap::FromHBITMAP(static_cast<HBITMAP>(bitmap.m_hObject), nullptr));
    Gdiplus::Bitmap image(width, height);
    if (!drawn->HasPixels() || !image.HasPixels())
        return refuse(kItemImageHeight, width, height);
    {
        Gdiplus::Graphics graphics(&image);
        Gdiplus::ImageAttributes attributes;
        if (plain) {
            // The key must match kTableBackground, or the background would stay opaque. White
            // drawn inside the cells turns transparent with it.
            const Gdiplus::Color white(255, 255, 255);
            attributes.SetColorKey(white, white);
        }
        // Copies at one to one without the side margins, which stay transparent like the rest of a
        // new GDI+ bitmap: a width of 630 with a margin of 15 fills columns 15 to 614.
        graphics.DrawImage(drawn.get(), Gdiplus::Rect{margin, 0, width - 2 * margin, tableHeight}, margin, 0,
                           width - 2 * margin, tableHeight, Gdiplus::UnitPixel, plain ? &attributes : nullptr);
    }
    if (band > 0)
        AddReflectionBand(image, margin, band);

    const CString file = MakeUniquePath(path + L".Png");
    if (image.Save(file, &Gdiplus::kPngEncoderClsid) != Gdiplus::Ok) {
        WriteLog2(g_logsFile, kLogError, CString(), L"The image could not be saved:", file);
        return false;
    }
    CSchedBrowseExportData& data = *table.GetExportData(true);
    data.m_imageFiles.Add(file);
    // The links are read from the export grid, so this must run while the grid still holds this
    // table. A missing links text does not fail the image; its name is the image's with .Txt
    // added, as in name.Png.Txt.
    if (GetSetting().m_imageTextFiles && WriteCellLinksText(file + L".Txt"))
        data.m_linksFiles.Add(file + L".Txt");
    return true;
}

bool CPrintExpPages::AppendTimetableImageHtml(CSchedBrowse& table, int width, int height, CDataTextFileWrite& page,
                                              const CString& path)
{
    const COptExport& set = GetSetting();
    // A presentation with multiple selection takes plain images, whose transparent background lets
    // other images show through when they are stacked.
    const bool plain = set.m_htmlMultipleSelection && set.m_exportTo == COptExport::kExportPresentation
        && set.m_contentType != kReports;
    if (!WriteTimetableImage(table, width, height, GetPathFolder(path) + GetPathFileTitle(path), plain))
        return false;
    // WriteTimetableImage adds its file at the end of the list, so the last entry is the image
    // just made, under the name it was really saved with.
    const CStringArray& files = table.GetExportData(true)->m_imageFiles;
    // Only the file name is used, so page and image must lie in the same folder. The time after
    // the question mark changes the address with each export, which keeps a browser from showing
    // an older cached image.
    page.WriteString(L"<center><img src=\"" + UrlEscape(GetPathFileName(files.GetAt(files.GetSize() - 1)), true, true)
                     + L"?" + m_clock().Format(L"%Y%m%d%H%M%S") + L"\" /></center>");
    return true;
}

bool CPrintExpPages::WriteTitleImagePage(const CString& folder, bool header, int width, int height)
{
    const CString name = header ? L"header" : L"footer";
    // Used for both the image and the page's body, so that the image's edges do not show on a
    // wider page.
    const COLORREF background = GetThemeColor(THEME_WINDOW);
    if (width < 1 || height < 1 || width > kLongestImageSide || height > kLongestImageSide) {
        WriteLog3(g_logsFile, kLogWarning, CString(), L"The title image has no size it can be made in:",
                  static_cast<INT_PTR>(width), static_cast<INT_PTR>(height));
        return false;
    }
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(&memory, width, height)) {
        WriteLog2(g_logsFile, kLogError, CString(), L"The title image cannot be made:", name);
        return false;
    }
    CBitmap* previous = memory.SelectObject(&bitmap);
    memory.FillSolidRect(0, 0, width, height, background);
    memory.SetBkMode(TRANSPARENT);
    // Without a titles view the image is plain background, and the page is written all the same.
    if (m_titles != nullptr) {
        static const CSchedBrowsesArrMap kNoTables;
        // The editor measures the rectangle in twips itself, from the context's pixels per inch.
        m_titles->DrawTitle(header ? CPrintExpTitlesView::kHeader : CPrintExpTitlesView::kFooter, &memory,
                            CRect(0, 0, width, height), 1, -1, kNoTables, background);
    }
    memory.SelectObject(previous);
    const std::unique_ptr<Gdiplus::Bitmap> image(Gdiplus::Bitmap::FromHBITMAP(static_cast<HBITMAP>(bitmap.m_hObject), nullptr));
    const CString imageFile = folder + name + L".Png";
    if (!image->HasPixels() || image->Save(imageFile, &Gdiplus::kPngEncoderClsid) != Gdiplus::Ok) {
        WriteLog2(g_logsFile, kLogError, CString(), L"The title image could not be saved:", imageFile);
        return false;
    }
    const CString pageFile = folder + name + L".Htm";
    try {
        CDataTextFileWrite page(pageFile, textEncodingUtf8);
        page.WriteString(L"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<html>\r\n<head>\r\n"
                         L"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />\r\n</head>\r\n"
                         L"<body topmargin=\"0\" leftmargin=\"0\" bottommargin=\"0\" rightmargin=\"0\" bgcolor=\"#"
                         + HtmlColorText(background) + L"\">\r\n<div align=\"center\"><img align=\"center\" src=\"" + name
                         + L".Png\" /></div>\r\n</body>\r\n</html>");
        // Closed inside the try block, so that a file exception thrown on closing is handled like
        // one thrown on writing. The image saved earlier stays if the page fails.
        page.Close();
    } catch (CUtilFileException* failure) {
        failure->Delete();
        WriteLog2(g_logsFile, kLogError, CString(), L"The title page cannot be written:", pageFile);
        m_host.ShowFileNotCreated(pageFile);
        return false;
    }
    return true;
}
