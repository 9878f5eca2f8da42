/*
 * Writes the HTML around exported tables: the body start shared by pages, the head and end of the
 * page that holds the selection list, and the page part for a report table. WriteSelectionPageHead
 * opens a form, and for a drop-down also a select inside a centre element; WriteSelectionPageEnd
 * closes the same elements, so both calls need the same dropDown value and the list's entries go
 * between them. WriteReportHtmlTable builds a report, fills a grid from it, then writes column
 * styles, body start and table in that order.
 */
#include "export/pages/PrintExpPages.h"

#include "app/VantorAppThreadGlobals.h"
#include "export/pages/PrintExpHtmlReportTable.h"
#include "foundation/text/DataTextFile.h"
#include "graphics/theme/ThemeColors.h"
#include "options/export/OptExports.h"
#include "reports/RepReport.h"
#include "schedule/browse/SchedBrowse.h"
#include "vocabulary/ProgramLanguage.h"

#include <memory>

namespace {

constexpr const wchar_t* kDefaultFrame = L"schedule";
// The drop-down list's choice, as its scripts read it.
constexpr const wchar_t* kSelectedLink =
    L".location=document.selectionform.selectionlinks.options[document.selectionform.selectionlinks.selectedIndex].value";

CString ThemeColorText(int slot)
{
    return CPrintExpPages::HtmlColorText(GetThemeColor(slot));
}

}  // namespace

CString CPrintExpPages::HtmlColorText(COLORREF color)
{
    CString text;
    // COLORREF keeps red in its lowest byte, so the parts are taken out one by one to get the HTML
    // order. RGB(255, 128, 0) gives ff8000; callers add the # themselves.
    text.Format(L"%.2x%.2x%.2x", GetRValue(color), GetGValue(color), GetBValue(color));
    return text;
}

void CPrintExpPages::WriteHtmlBodyStart(CDataTextFileWrite& page) const
{
    // Closes a style element and a head that the caller must already have opened.
    page.WriteString(L"\t</style>\r\n</head>\r\n");
    // Only reports get the dir attribute here; other content keeps a plain body even when
    // g_bRightToLeft is set. The tag stays open for the attributes that follow.
    page.WriteString(GetSetting().m_contentType == kReports && g_bRightToLeft ? L"<body dir=\"rtl\"" : L"<body");
    page.WriteString(L" topmargin=\"0\" leftmargin=\"0\" bottommargin=\"0\" rightmargin=\"0\" bgcolor=\"#");
    page.WriteString(ThemeColorText(THEME_WINDOW));
    page.WriteString(L"\" style=\"color: #");
    page.WriteString(ThemeColorText(THEME_TEXT));
    page.WriteString(L";\" >\r\n");
}

bool CPrintExpPages::HideSelectionList() const
{
    // With auto-scroll the script makes the choice, and a single table leaves nothing to choose.
    // The select is hidden by style and not left out, because the scripts still read its
    // selectedIndex.
    return m_tables.size() == 1 || GetSetting().m_autoScrollSec > 0;
}

void CPrintExpPages::WriteSelectionPageHead(CDataTextFileWrite& page, bool dropDown, const CString& frameName) const
{
    const CString frame = frameName.IsEmpty() ? CString(kDefaultFrame) : frameName;
    const int interval = GetSetting().m_autoScrollSec;
    page.WriteString(L"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<html>\r\n<head>\r\n"
                     L"<title>Schedule</title>\r\n"
                     L"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />\r\n");
    if (!dropDown) {
        page.WriteString(L"<script src=\"selection.js\" type=\"text/javascript\"></script>\r\n");
    } else if (interval > 0) {
        CString script;
        // Steps through the options and wraps at the end, so three options give 0, 1, 2, 0. A
        // selectedIndex set by script raises no onChange, so the timer also sets the frame's
        // location. setInterval counts in milliseconds: 5 seconds become 5000.
        script.Format(L"<script type=\"text/javascript\">\r\n"
                      L"\tsetInterval(function()\r\n"
                      L"\t{\t\tvar selectedIndex = document.selectionform.selectionlinks.selectedIndex;\r\n"
                      L"\t\tselectedIndex ++;\r\n"
                      L"\t\tif(selectedIndex >= document.selectionform.selectionlinks.options.length)\r\n"
                      L"\t\tselectedIndex = 0;\r\n"
                      L"\t\tdocument.selectionform.selectionlinks.selectedIndex = selectedIndex;\r\n"
                      L"\t\ttop.%s%s;\r\n"
                      L"\t},\r\n"
                      L"\t%d);\r\n"
                      L"</script>\r\n",
                      static_cast<LPCTSTR>(frame), kSelectedLink, interval * 1000);
        page.WriteString(script);
    }
    page.WriteString(L"</head>\r\n");
    page.WriteString(g_bRightToLeft ? L"<body dir=\"rtl\"" : L"<body");
    if (!dropDown)
        page.WriteString(L" onload=\"initCheckBoxes();\"");
    page.WriteString(L" style=\"font-family: Tahoma; font-size: 8pt; color:#" + ThemeColorText(THEME_TEXT) + L"\" bgcolor=\"#"
                     + ThemeColorText(THEME_WINDOW) + L"\">\r\n");
    // The check box page has no select, so its head ends with the open form.
    if (!dropDown) {
        page.WriteString(L"<form name=\"selectionform\">\r\n");
        return;
    }
    page.WriteString(L"<center><form name=\"selectionform\">\r\n<select name=\"selectionlinks\" style=\"font-size: 18pt;");
    if (HideSelectionList())
        page.WriteString(L" display: none;");
    page.WriteString(L"\" onChange=\"top." + frame + kSelectedLink + L"\">\r\n");
}

void CPrintExpPages::WriteSelectionPageEnd(CDataTextFileWrite& page, bool dropDown) const
{
    const COptExport& set = GetSetting();
    if (dropDown) {
        page.WriteString(L"</select>\r\n");
    } else {
        page.WriteString(L"<br/>\r\n");
        if (set.m_exportTo == COptExport::kExportPresentation && set.m_contentType == 1 && set.m_htmlMultipleSelection
            && set.m_objectPerPage == kPerActivityPage)
            page.WriteString(L"<input type=\"button\" onclick=\"clearCur();\" value=\"Clear\" />\r\n");
        page.WriteString(L"<input type=\"button\" onclick=\"clearAll();\" value=\"Clear All\" />");
    }
    // Only the drop-down list's form was opened inside a centre element.
    page.WriteString(dropDown ? L"</form></center>\r\n" : L"</form>\r\n");
    page.WriteString(L"</body>\r\n</html>\r\n");
}

bool CPrintExpPages::WriteReportHtmlTable(CSchedBrowse& table, int width, CDataTextFileWrite& page)
{
    const CVantorAppThreadGlobalsSave saved;
    const std::unique_ptr<CRepReport> report = BuildTableReport(table);
    if (report == nullptr)
        return false;
    CPrintExpHtmlReportTable grid(width);
    report->FillGrid(grid);
    // Tested before the first write, so a false result leaves the page untouched. Once the report
    // exists, both ways out call DetachTable before the report is destroyed.
    if (grid.GetLastColumn() < 2) {
        report->DetachTable();
        return false;
    }
    CPrintExpHtmlReportTable::WriteColumnStyles(*report, page);
    WriteHtmlBodyStart(page);
    grid.WriteTable(*report, page);
    report->DetachTable();
    return true;
}
