#pragma once
// The page pipeline of printing and PDF: the collected tables laid out on the pages of the print
// control, one table over several pages or several tables in the cells of one page, each page with its
// decoration, the cover page and the header and footer drawn by the titles page. Timetable tables are
// drawn through the export grid, split so that the widest page is as narrow as it can be.
//
// A failing call of the control raises its COleDispatchException, which ends the run; the caller
// reports it.

#include "export/run/PrintExpRun.h"
#include "platform/mfc/values/Array.h"
#include "platform/mfc/values/Rect.h"
#include "platform/ui/WindowTypes.h"

#include <memory>
#include <vector>

class CDC;
class CDataTextFileWrite;
class CGridCells;
class CPrintExpRepListView;
class CPrintExpTitlesView;
class CRepReport;
class CVSPrinter8;
class CWnd;

// One axis of a grid as the page split sees it: the edges of every line in the grid's units, and which
// lines are hidden. The fixed header lines and the hidden ones count 0.
struct CPrintExpGridLines {
    int fixedCount = 0;
    std::vector<int> starts;
    std::vector<int> ends;
    std::vector<bool> hidden;  // lines past its end are shown

    int GetCount() const { return static_cast<int>(starts.size()); }
    int GetExtent(int line) const;
};

// The lines of one page of a split; first is -1 for a page that gets none.
struct CPrintExpPageSpan {
    int first = -1;
    int last = -1;
    int extent = 0;
};

class CPrintExpPages : public CPrintExpRun {
public:
    // Units of the page's device context between the cells of several tables on a page.
    static constexpr int kTableGap = 56;
    // The object-per-page value of one table per activity.
    static constexpr int kPerActivityPage = 2;

    CPrintExpPages(COptExports& sets, CPrintExpRunHost& host);
    ~CPrintExpPages() override;

    // The print control of the preview page, and the titles page that draws titles and decorations;
    // without a control a run fails, without titles pages carry none. Both must outlive the runs.
    void SetPrintControl(CVSPrinter8* control) { m_control = control; }
    void SetTitles(CPrintExpTitlesView* titles) { m_titles = titles; }
    CVSPrinter8* GetPrintControl() const { return m_control; }
    // The export grid's window is a hidden child of the parent; its cells take the owner's colours.
    void CreateExportGrid(CWnd* parent, CWnd* owner);
    CGridCells* GetExportGrid() const;
    // The report grid that prints and draws report tables, a hidden child of the parent.
    void CreateReportGrid(CWnd* parent);
    CPrintExpRepListView* GetReportGrid() const;

    // True when at least one table was drawn.
    bool PrintPages();
    // Timetable or report, by the set's content. indexOnPage 0 starts a new page, any other joins the
    // current one; reportPage counts the report pages drawn in earlier cells.
    virtual bool DrawTable(CSchedBrowse& browse, const CRect& rect, int pagesAcross, int pagesDown, int indexOnPage,
                           int* reportPage, bool* moreToCome);
    void NewPage(bool drawHeaderFooter);
    void FinishPage(bool drawHeaderFooter);
    void AddTableToPage();
    // The control's printer cannot be reached: logged, and its message shown by the host.
    void ShowPrinterProblem();

    bool DrawTimetableTable(CSchedBrowse& browse, const CRect& rect, int pagesAcross, int pagesDown, int indexOnPage);
    bool DrawReportTable(CSchedBrowse& browse, const CRect& rect, int indexOnPage, int* reportPage, bool* moreToCome);

    // The narrowest extent that the largest of the pages can have when the free lines are cut into
    // that many pages in order.
    static int BestPageExtent(int pages, const CPrintExpGridLines& lines);
    // The lines of page (from 0) when each page takes lines while they stay within bestExtent.
    static CPrintExpPageSpan PageRange(int page, int bestExtent, const CPrintExpGridLines& lines);
    // The size of each of across x down cells of the body, kTableGap apart; empty when a cell would be
    // less than a unit.
    static CSize TableCellSize(const CRect& body, int across, int down);
    // Sets the narrow-cells flag when the drawn rectangle's average column (row) of the lines' count is
    // below the limit of the context's kind; the objects' axis is multiplied by the object columns.
    void CheckNarrowCells(const CSchedBrowse& browse, const CRect& drawn, CSize lines, CDC* dc);

    // The page rectangles: page and body in device units, header and footer in the control's units,
    // then in device units.
    enum PageRect : int { kPage, kBody, kHeaderUnits, kFooterUnits, kHeader, kFooter };
    const CRect& GetPageRect(PageRect which) const { return m_pageRects[static_cast<std::size_t>(which)]; }
    int GetRunPageCount() const { return m_runPageNumber; }
    const std::vector<CSchedBrowsesArrMap>& GetPageTables() const { return m_pageTables; }

    // The PDF or XPS documents of the pages made (PrintExpPagesDocuments.cpp): one for the run, or one
    // per file key, each path kept as its tables' document file. With openAfter the one document is
    // shown in its folder, or the folder of several opened. False unless every document was written.
    virtual bool ExportDocuments(bool openAfter);
    // Pages first to last (from 1) of the control's document, every page for 0 and -1, by the set's
    // producer: a file printer that the control took, else the PDF control. path gets the extension
    // and the unique name that the file was moved to.
    bool WriteDocumentFile(CString& path, int firstPage, int lastPage);

    // The PNG images of the tables (PrintExpPagesImages.cpp). One timetable table as path + ".Png",
    // made unique: a title strip unless plain, the table under it, a reflection band for presentations,
    // white transparent when plain; auto-sized to the table or width x height. False, with the item to
    // blame noted, for a dropped table or an image too large to make.
    bool WriteTimetableImage(CSchedBrowse& table, int width, int height, const CString& path, bool plain);
    // The page images of a report table; how many were written. They are drawn by the report view that
    // the settings page keeps.
    virtual int WriteReportImages(CSchedBrowse& table, int width, int height, const CString& path);
    // The table's image beside the page at path (its folder and title; plain for the check-box
    // presentation), and the page's element that shows it, stamped so that no browser shows an old one.
    bool AppendTimetableImageHtml(CSchedBrowse& table, int width, int height, CDataTextFileWrite& page,
                                  const CString& path);
    // "header" or "footer" of the presentation: the title drawn on the theme's background as ".Png" in
    // the folder, and the ".Htm" page that shows it; false, logged, when either is not written.
    bool WriteTitleImagePage(const CString& folder, bool header, int width, int height);
    // The links and web notes of the lessons in the export grid, each once, as UTF-8 text; false, and
    // no file, when there are none (PrintExpPagesLinks.cpp).
    bool WriteCellLinksText(const CString& path);

    // The pieces of the presentation's and the report tables' HTML pages (PrintExpPagesHtml.cpp), in
    // the theme's colours. The body start ends the head that the caller opened inside its style element.
    void WriteHtmlBodyStart(CDataTextFileWrite& page) const;
    // One table, or a list that advances by itself, needs no list to choose from.
    bool HideSelectionList() const;
    // The selection page's head and form start: a drop-down list switching the frame (empty: "schedule")
    // after which the caller writes the options, or the check-box form of "selection.js".
    void WriteSelectionPageHead(CDataTextFileWrite& page, bool dropDown, const CString& frameName) const;
    void WriteSelectionPageEnd(CDataTextFileWrite& page, bool dropDown) const;
    // The colour as the pages write it, six hexadecimal digits red, green, blue.
    static CString HtmlColorText(COLORREF color);
    // The table's report as the column rules of the page's style, the body start and one HTML table;
    // false, with nothing written, when there is no report to write (item 2 without a report kind).
    bool WriteReportHtmlTable(CSchedBrowse& table, int width, CDataTextFileWrite& page);

protected:
    bool ExportPages(bool& pagesMade) override;
    bool ExportImages(bool openAfter) override;
    // The website of the tables' images: a folder per resource with its page, its week and day images
    // and its printable document, and a selection page per kind (PrintExpPagesWebsite.cpp).
    bool ExportWebsite(bool openAfter) override;
    // The presentation's pages in frames, or the slideshow's images with "gallery.xml" and the page of
    // its player (PrintExpPagesPresentation.cpp).
    bool ExportPresentation(bool openAfter) override;
    // Fills the export grid from the table as the timetable view fills it for printing; the settings
    // page gives it to its document's view. Nothing here: the grid stays empty.
    virtual void FillExportGrid(CSchedBrowse& browse, CGridCells& grid);
    // The filled grid made ready for the page's context (lines, padding, text sizes) before each layout;
    // the settings page has its document's view do it. Nothing here.
    virtual void PrepareExportGrid(CGridCells& grid, CDC& dc);
    // How many lines of the grid show the table's objects side by side, across and down, at least 1
    // each; the settings page asks its document's view for the axis. One each here.
    virtual CSize GetObjectLines(const CSchedBrowse& browse) const;
    // The message markup of the printer problem, for the control's printer.
    CString GetPrinterProblemText() const;
    // The control's device context, marked as printing; null (the printer message shown) without one.
    CDC* GetPageDc();

private:
    class Website;
    class Presentation;

    // The PDF control's device name, which the PDF target keeps on the control's own printer.
    static constexpr const wchar_t* kOwnPdfDevice = L"vsPDF";

    void SetUpDocument();
    void ComputePageGeometry();
    // The tables one by one, each starting its own pages; or several tables on each page.
    bool DrawTablePerPage();
    bool DrawTablesPerPage(CSize cell);
    // A table that starts another output file, with one PDF file per key.
    bool StartsNewFile(std::size_t index) const;
    void DrawTitles(int kind, const CRect& rect, int page);
    // Mirrors the context about the page's right edge for a right-to-left language.
    void MirrorForRightToLeft(CDC& dc) const;
    // A new page for the first table of a page, else the next place on the current one; the page's
    // context, null without one.
    CDC* OpenTablePlace(int indexOnPage);
    bool IsFilled(CSchedBrowse& browse, CGridCells& grid);
    static bool FileKeysDiffer(CSchedBrowse& a, CSchedBrowse& b);
    // The documents of the run: one per file key, or one named after the set.
    bool WriteKeyDocuments(const CString& folder);
    bool WriteSingleDocument(const CString& folder, bool openAfter);
    // The set's letter subfolders for the files written, the tables' paths of those moved following them.
    void GroupWrittenFiles(const CStringArray& files);
    // Writes the control's pages into the temporary file by the set's producer; false, logged, when
    // the producer reports that it failed.
    bool ProduceDocument(const CString& temporary, int firstPage, int lastPage);
    static CPrintExpGridLines GetLines(const CGridCells& grid, bool rows);
    // The report of the set's kind built for the table under the set's report options and word wrap;
    // null, with the item to blame noted, when there is no such report or no row to show.
    std::unique_ptr<CRepReport> BuildTableReport(CSchedBrowse& table);

    CVSPrinter8* m_control = nullptr;
    CPrintExpTitlesView* m_titles = nullptr;
    // The export grid's view deletes itself with its window, which may go with its parent first.
    HWND m_exportGrid = nullptr;
    HWND m_reportGrid = nullptr;
    bool m_fileStarts = false;  // the next page begins an output file
};
