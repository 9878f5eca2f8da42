// The presentation: a frameset of a selection frame and a display frame, the tables' pages or the
// images of the checked tables laid over an empty timetable, and an optional footer frame. The
// slideshow: the tables' images with "gallery.xml" and a page that embeds the outside gallery player.

#include "export/pages/PrintExpPages.h"

#include "export/pages/PrintExpGallery.h"
#include "export/run/PrintExpRunHost.h"
#include "foundation/data/DataSave.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjTextFormat.h"
#include "foundation/files/InstallationSettings.h"
#include "foundation/files/UtilPath.h"
#include "foundation/log/UtilLogs.h"
#include "foundation/text/DataTextEncoding.h"
#include "foundation/text/DataTextFile.h"
#include "foundation/text/UtilEscape.h"
#include "foundation/text/UtilFileException.h"
#include "graphics/GrfxColors.h"
#include "graphics/theme/ThemeColors.h"
#include "options/export/OptExports.h"
#include "platform/win/files/FileSystem.h"
#include "schedule/browse/SchedBrowse.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"

#include <memory>

namespace {

// Labels the box of the table that starts a group, where the table's own name would otherwise
// stand.
constexpr UINT kPhraseAll = 5221;
constexpr int kMakerLinkLighten = 2;
// Added to both sides of the player: images of 800 by 600 give a player of 810 by 610.
constexpr int kPlayerFrame = 10;
// Serves both as the address given to swfobject and as the file looked for in the export folder,
// so a player put there must have this name.
constexpr const wchar_t* kPlayerFile = L"ZenGallery.swf";
constexpr const wchar_t* kDoctype = L"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n";
// One name for two places: the target handed to the list of groups, and the frame that
// AddDisplayFrame writes. If they differed, a chosen group would not open in its frame.
constexpr const wchar_t* kGroupFrame = L"selectionbottom";

// The check boxes of the selection frame put the checked tables' images into the display frame.
constexpr const wchar_t* kSelectionScript = LR"(function initCheckBoxes()
{
	var form = document.selectionform;
	var shown = top.schedule.document;
	for (var i = 0; i < form.elements.length; i++)
		form.elements[i].checked = shown.getElementById(form.elements[i].value) != null;
}

function togglePng(input)
{
	var shown = top.schedule.document;
	var box = shown.getElementById(input.value);
	if (input.checked)
	{
		if (box != null)
			return;
		box = shown.createElement("div");
		box.id = input.value;
		var image = shown.createElement("img");
		image.src = encodeURIComponent(input.value) + ".Png";
		box.appendChild(image);
		shown.getElementById("pngs").appendChild(box);
	}
	else if (box != null)
	{
		box.parentNode.removeChild(box);
	}
}

function clearCur()
{
	var form = document.selectionform;
	for (var i = 0; i < form.elements.length; i++)
	{
		var input = form.elements[i];
		if (input.type == "checkbox" && input.checked)
		{
			input.checked = false;
			togglePng(input);
		}
	}
}

function clearAll()
{
	var pngs = top.schedule.document.getElementById("pngs");
	while (pngs.firstChild != null)
		pngs.removeChild(pngs.firstChild);
	var form = document.selectionform;
	for (var i = 0; i < form.elements.length; i++)
	{
		if (form.elements[i].type == "checkbox")
			form.elements[i].checked = false;
	}
}
)";

// The addresses of the slideshow's notice are the installation's, so that it can point at the player it
// serves.
CString InstallationAddress(LPCTSTR name, LPCTSTR fallback)
{
    // Escaped here, since the result goes straight into quoted href and src attributes.
    return EscapeHtml(GetInstallationSetting(name, fallback));
}

CString Decimal(int value)
{
    CString text;
    text.Format(L"%d", value);
    return text;
}

// A file of the export folder as a page's address names it.
CString FileAddress(const CString& name)
{
    return UrlEscape(name, true, true);
}

}  // namespace

// One run of the presentation or the slideshow into the export folder.
class CPrintExpPages::Presentation {
public:
    Presentation(CPrintExpPages& run, const CString& folder);

    // The number of tables' outputs written; the files are finished and closed also after a cancel.
    int Write();

private:
    // A page of the folder; false, with the file named to the user, when it cannot be created.
    bool Open(CDataTextFileWrite& file, const CString& path);
    // Leaves framesets open that AddDisplayFrame and FinishIndex close, so the three have to agree
    // on the nesting.
    void WriteIndexStart();
    // The empty timetable under the checked images, and the display frame that holds them.
    void WriteDisplayPage();
    // Puts the functions behind the check boxes beside the pages, as selection.js.
    void WriteScript();
    // A table that gives no output is left out of the list and the boxes, and the run goes on with
    // the next one.
    void AddTable(std::size_t index);
    // The output of the table beside its page (a page file only in single selection): 0 for none.
    int WriteOutput(CSchedBrowse& table, CDataTextFileWrite& page, const CString& path);
    // The frame that shows the first table's page, or the first group's boxes beside the display frame.
    void AddDisplayFrame(const CString& target);
    // The group page of the table that starts it; its address, empty when it cannot be written.
    CString StartGroup(const CString& name);
    // Closes what WriteIndexStart opened, once the frames between have been added.
    void FinishIndex();
    // Comes after "gallery.xml" has been written, as the player is told to read that file.
    void WriteSlideshowPage();
    // The table's file-safe name: its one object's, or its kind's, with the period.
    CString TableName(const CSchedBrowse& table) const;
    // The plural name of the set's first kind, and the title of the pages that it ends.
    CString FirstKindName() const;
    CString TitleText() const;

    // Held by reference: the presentation is a local of the run's ExportPresentation and ends
    // before it.
    CPrintExpPages& m_run;
    // The run's own settings and not a copy, so that the switch made for the empty timetable
    // reaches the run's drawing too.
    COptExport& m_set;
    // File names are appended directly, so the text has to end in a path separator.
    const CString m_folder;
    const bool m_slideshow;
    const bool m_reports;
    // Check boxes instead of a list of pages. Slideshows and reports never have them, whatever the
    // setting says.
    const bool m_multiple;
    // The boxes are spread over one page per group, chosen from a list. True only together with
    // m_multiple.
    const bool m_grouped;
    // The colour as text without the leading "#", which the pages add where they use it.
    const CString m_background;
    // Stays open while the tables are written, because its display frame needs the address of the
    // first page or group.
    CDataTextFileWrite m_index;
    CDataTextFileWrite m_selection;
    // The page of the group being filled. One is open at a time, and it is finished when the next
    // group starts or the tables are done.
    CDataTextFileWrite m_group;
    // Made for the slideshow alone and null otherwise. It gathers the image names until Write has
    // it save them.
    std::unique_ptr<CPrintExpGallery> m_gallery;
    // Whether the footer's page was really written; FinishIndex then adds its frame and closes the
    // additional frameset.
    bool m_footer = false;
    // Set with the first display frame, so that later tables add no second one.
    bool m_displayFrame = false;
    // The first entry is marked as selected, to agree with the page that the frame beside the list
    // shows at the start.
    bool m_firstOption = true;
    // Counts images for a slideshow of reports, where one table can give several, and otherwise
    // one for each table with output.
    int m_total = 0;
};

// The flags build on one another, and members are initialised in the order of their declaration:
// m_set first, then m_slideshow and m_reports, then m_multiple, then m_grouped. Moving a
// declaration could make a flag read one that has no value yet.
CPrintExpPages::Presentation::Presentation(CPrintExpPages& run, const CString& folder)
    : m_run(run)
    , m_set(run.GetSetting())
    , m_folder(folder)
    , m_slideshow(m_set.m_exportTo == COptExport::kExportSlideshow)
    , m_reports(m_set.m_contentType == kReports)
    , m_multiple(!m_slideshow && !m_reports && m_set.m_htmlMultipleSelection)
    , m_grouped(m_multiple && m_set.m_objectPerPage == kPerActivityPage)
    , m_background(HtmlColorText(GetThemeColor(THEME_WINDOW)))
{
}

bool CPrintExpPages::Presentation::Open(CDataTextFileWrite& file, const CString& path)
{
    try {
        file.Open(path, textEncodingUtf8);
    } catch (CUtilFileException* failure) {
        // The exception arrives as a pointer, so it has to be released by hand.
        failure->Delete();
        WriteLog2(g_logsFile, kLogError, CString(), L"The page of the presentation cannot be written:", path);
        m_run.m_host.ShowFileNotCreated(path);
        return false;
    }
    return true;
}

CString CPrintExpPages::Presentation::TableName(const CSchedBrowse& table) const
{
    const CString name = table.m_objects.GetCount() == 1 ? table.m_objects.GetAt(0).Format(CObjTextFormat())
                                                         : GetKindPluralName(table.m_objectKind);
    // The period is added before the name is made valid, so that characters of the period that a
    // file name cannot hold are dealt with as well.
    return MakeValidFileName(m_run.AddPeriodToName(name, table));
}

CString CPrintExpPages::Presentation::FirstKindName() const
{
    const CDataArrMap<int>& kinds = m_set.m_objTypes;
    // Without kinds the name is empty, and the title then ends after the dash.
    return kinds.GetCount() > 0 ? GetKindPluralName(kinds.GetAt(0)) : CString();
}

CString CPrintExpPages::Presentation::TitleText() const
{
    // A slideshow takes the schedule's phrase even when its images show reports.
    return GetPhrase(m_reports && !m_slideshow ? kPhraseReport : kPhraseSchedule) + L" - " + FirstKindName();
}

int CPrintExpPages::Presentation::Write()
{
    // The slideshow writes its page last and has neither frames nor a selection page, so nothing
    // is opened for it here.
    if (m_slideshow) {
        m_gallery = std::make_unique<CPrintExpGallery>(m_background, m_set.m_secPerSlide);
    } else {
        if (!Open(m_index, m_folder + L"index.htm"))
            return 0;
        WriteIndexStart();
        if (m_multiple) {
            WriteDisplayPage();
            WriteScript();
        }
        if (!Open(m_selection, m_folder + L"selection.htm"))
            return 0;
        // A list is wanted for single selection and for groups; plain check boxes need none. A
        // target is named only for groups, whose list changes the boxes' frame and not the
        // timetable.
        m_run.WriteSelectionPageHead(m_selection, !m_multiple || m_grouped, m_grouped ? kGroupFrame : L"");
    }
    // A cancel is noticed between tables. The steps after the loop still run, so the pages written
    // so far end properly.
    for (std::size_t t = 0; t < m_run.m_tables.size() && !m_run.IsCancelled(); ++t)
        AddTable(t);
    // Cleared so that the run does not go on pointing at the last table.
    m_run.m_currentTable = nullptr;

    if (m_slideshow) {
        // Without its list of images the player has nothing to show, so a failure here turns the
        // total to 0 and the export counts as not written.
        if (m_gallery->Write(m_folder + L"gallery.xml"))
            WriteSlideshowPage();
        else
            m_total = 0;
        return m_total;
    }
    m_run.WriteSelectionPageEnd(m_selection, !m_multiple || m_grouped);
    m_selection.Close();
    // Open only when groups are used and at least one group page could be made.
    if (m_group.IsOpen()) {
        m_run.WriteSelectionPageEnd(m_group, false);
        m_group.Close();
    }
    FinishIndex();
    return m_total;
}

void CPrintExpPages::Presentation::WriteIndexStart()
{
    m_index.WriteString(kDoctype);
    m_index.WriteString(L"<html>\r\n<head>\r\n<title>" + EscapeHtml(TitleText()) + L"</title>\r\n"
                        L"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />\r\n");
    // The refresh tag counts in seconds: a setting of 5 minutes is written as 300.
    if (m_set.m_autoRefreshMin > 0)
        m_index.WriteString(L"<meta http-equiv=\"refresh\" content=\"" + Decimal(m_set.m_autoRefreshMin * 60) + L"\" />\r\n");
    m_index.WriteString(L"</head>\r\n");
    // The footer frame lies under the main frameset, in a frameset of its own around both.
    const int footer = m_set.m_marginFooterHtml;
    // The page comes before the frame: when the height is 0 or the page fails, m_footer stays
    // false and the index gets no footer frame.
    m_footer = footer > 0 && m_run.WriteTitleImagePage(m_folder, false, m_set.m_imageWidth, footer);
    // Opened first because it is the outermost frameset; FinishIndex closes it last.
    if (m_footer)
        m_index.WriteString(L"<frameset rows=\"*, " + Decimal(footer) + L"\" frameborder=\"no\" framespacing=\"0\" border=\"0\">\r\n");
    // Single selection puts the list in a row on top, 50 pixels high, or 20 when the list is
    // hidden. The page's frame follows from AddDisplayFrame.
    if (!m_multiple) {
        m_index.WriteString(CString(L"<frameset rows=\"") + (m_run.HideSelectionList() ? L"20" : L"50")
                            + L", 100%\" frameborder=\"no\" framespacing=\"0\" border=\"0\">\r\n"
                              L"<frame src=\"selection.htm\" name=\"selection\" scrolling=\"no\" noresize>\r\n");
        return;
    }
    // Check boxes need height, so the selection takes a column of 250 pixels at the left instead.
    m_index.WriteString(L"<frameset cols=\"250, 100%\" frameborder=\"yes\" framespacing=\"2\" border=\"0\">\r\n");
    // With groups the left column is split again: the list of groups above, the boxes of the
    // chosen group below. This inner frameset is closed by AddDisplayFrame, after the frame for
    // the boxes.
    if (m_grouped)
        m_index.WriteString(L"<frameset rows=\"50, 100%\" frameborder=\"no\" framespacing=\"0\" border=\"0\">\r\n"
                            L"<frame src=\"selection.htm\" name=\"selection\" scrolling=\"no\">\r\n");
    else
        m_index.WriteString(L"<frame src=\"selection.htm\" name=\"selection\" scrolling=\"auto\">\r\n");
}

void CPrintExpPages::Presentation::WriteDisplayPage()
{
    CString image;
    if (!m_run.m_tables.empty()) {
        // The first table's layout and period, without objects.
        auto* empty = new CSchedBrowse(*m_run.m_tables.front());
        // The copy is counted by reference; this pairs with the Release below, which lets go of
        // it.
        empty->AddRef();
        empty->m_objects.RemoveAll(true);
        // File names already in the copy's list would belong to another image. The call with false
        // may give null, and then there is nothing to clear.
        if (CSchedBrowseExportData* data = empty->GetExportData(false))
            data->m_imageFiles.RemoveAll();
        empty->m_title = FirstKindName();
        {
            // An empty grid is what this image is for.
            const CDataSave skip(&m_set.m_skipEmptyTables);
            // Put back at the end of the block by the saver above, before any real table is
            // written.
            m_set.m_skipEmptyTables = false;
            // Never opened, as just the image file and its name are wanted here, not the lines of
            // HTML around it.
            CDataTextFileWrite noFile;
            if (m_run.AppendTimetableImageHtml(*empty, m_set.m_imageWidth, m_set.m_imageHeight, noFile,
                                               m_folder + L"Empty.Htm")) {
                // The last entry is the image just made. The list is known to have one because the
                // call above succeeded.
                const CStringArray& files = empty->GetExportData(true)->m_imageFiles;
                image = L"<img src=\"" + FileAddress(GetPathFileName(files.GetAt(files.GetSize() - 1))) + L"\" />";
            }
        }
        empty->Release();
    }

    CDataTextFileWrite page;
    if (!Open(page, m_folder + L"schedule.Htm"))
        return;
    // The divs are positioned absolutely and have the size of an image, so a checked table's image
    // covers the empty timetable instead of following below it. The script finds its place by the
    // id "pngs", so the two have to change together.
    page.WriteString(L"<html>\r\n<head>\r\n<style type=\"text/css\">\r\n"
                     L"\tdiv {font-family: Tahoma; font-size: 8pt; width: " + Decimal(m_set.m_imageWidth) + L"px; height: "
                     + Decimal(m_set.m_imageHeight) + L"px; padding: 0px; text-overflow: ellipsis; position: absolute; "
                     L"overflow: hidden; border-width: 0px; border-color: #252525; border-style: solid}\r\n"
                     L"</style>\r\n</head>\r\n"
                     L"<body topmargin=\"10\" leftmargin=\"10\" bottommargin=\"10\" rightmargin=\"10\" scroll=\"auto\" bgcolor=\"#"
                     + m_background + L"\">\r\n<div style=\"background-color: #" + HtmlColorText(GetThemeColor(THEME_CELL_BACK))
                     + L"\">" + image + L"</div>\r\n<div id=\"pngs\">\r\n</div>\r\n</body>\r\n</html>\r\n");
    page.Close();
}

void CPrintExpPages::Presentation::WriteScript()
{
    CString script(kSelectionScript);
    // Line ends in a raw string are single line feeds, while the pages use carriage return and
    // line feed.
    script.Replace(L"\n", L"\r\n");
    CDataTextFileWrite file;
    if (!Open(file, m_folder + L"selection.js"))
        return;
    file.WriteString(script);
    file.Close();
}

void CPrintExpPages::Presentation::AddTable(std::size_t index)
{
    const int count = static_cast<int>(m_run.m_tables.size());
    m_run.ShowProgress({static_cast<int>(index), count, false, CString()});
    CSchedBrowse& table = *m_run.m_tables[index];
    // Tells the run which table is being worked on; Write clears it after the last one.
    m_run.m_currentTable = &table;
    // The images lie on one another, so they carry the name of their kind as title, as the empty
    // timetable does, and not that of a single table.
    if (m_multiple)
        table.m_title = GetKindPluralName(table.m_objectKind);

    const CString name = TableName(table);
    // Just the list of single selection leads to pages. In the other cases the path is still
    // built, because the images take their names from it.
    const bool pageFile = !m_slideshow && !m_multiple;
    // Two tables of one name keep a page each.
    const CString path = pageFile ? MakeUniquePath(m_folder + name + L".Htm") : m_folder + name + L".Htm";
    CDataTextFileWrite page;
    if (pageFile && !Open(page, path))
        return;
    const int output = WriteOutput(table, page, path);
    if (output == 0) {
        // An empty page would be a dead entry, so it goes again. It is closed first, as Windows
        // does not normally delete a file that is held open.
        if (page.IsOpen()) {
            page.Close();
            DeleteFile(path);
        }
        return;
    }
    m_total += output;

    if (m_slideshow) {
        const CStringArray& files = table.GetExportData(true)->m_imageFiles;
        // The table's new images are the last ones of its list: with 5 files and an output of 2,
        // entries 3 and 4 are added.
        for (INT_PTR f = files.GetSize() - output; f < files.GetSize(); ++f)
            m_gallery->AddImage(GetPathFileName(files.GetAt(f)));
        return;
    }
    // WriteOutput leaves the body open, so the page ends here.
    if (pageFile) {
        page.WriteString(L"</body>\r\n</html>\r\n");
        page.Close();
    }
    // A table of another kind than activities opens a new group, and the activity tables after it
    // join that group. This needs the tables in the order of group table first, then its
    // activities.
    const bool startsGroup = m_grouped && table.m_objectKind != kKindActivity;
    const CString text = EscapeHtml(name);
    const CString target = startsGroup ? StartGroup(name) : FileAddress(GetPathFileName(path));
    // The list names the pages and the group pages; the check boxes of a group need its page.
    const bool listed = !target.IsEmpty() && (!m_multiple || startsGroup);
    // With groups the first frame needs the address of a group page, so it waits until one could
    // be written. Without groups the first table with output is enough.
    if (!m_displayFrame && (listed || !m_grouped))
        AddDisplayFrame(target);
    if (listed) {
        // The target has already been escaped as an address; the text is escaped for HTML.
        m_selection.WriteString(CString(m_firstOption ? L"<option selected value=\"" : L"<option value=\"") + target
                                + L"\">" + text + L"</option>\r\n");
        m_firstOption = false;
    }
    if (m_multiple) {
        // The box names the image that was written, which togglePng shows.
        const CStringArray& files = table.GetExportData(true)->m_imageFiles;
        // Taken from the file and not from the table's name, as the two can differ. For
        // "Rooms.Png" the value is "Rooms", and togglePng adds ".Png" again.
        const CString image = EscapeHtml(GetPathFileTitle(files.GetAt(files.GetSize() - 1)));
        CDataTextFileWrite& boxes = m_grouped ? m_group : m_selection;
        boxes.WriteString(L"<input type=\"checkbox\" onclick=\"togglePng(this);\" name=\"\" value=\"" + image + L"\" /><nobr>"
                          + (startsGroup ? EscapeHtml(GetPhrase(kPhraseAll)) : text) + L"</nobr><br/>\r\n");
    }
}

// Returns how many entries of the table's image list AddTable may take as new for the slideshow;
// for pages it just tells output from none.
int CPrintExpPages::Presentation::WriteOutput(CSchedBrowse& table, CDataTextFileWrite& page, const CString& path)
{
    const int width = m_set.m_imageWidth;
    const int height = m_set.m_imageHeight;
    if (m_slideshow && m_reports) {
        CDataTextFileWrite noFile;
        m_run.WriteHtmlBodyStart(noFile);
        // Passes the path without its extension: from "Rooms.Htm" come "Rooms.Png" or, for several
        // images, "Rooms - 1.Png" and so on.
        return m_run.WriteReportImages(table, width, height, GetPathFolder(path) + GetPathFileTitle(path));
    }
    // The head stops inside its style element, so further rules for a page have to be written
    // before the run starts the body.
    if (!m_slideshow) {
        page.WriteString(L"<html>\r\n<head>\r\n\t<style type=\"text/css\">\r\n"
                         L"\t\tdiv {font-family: Tahoma; font-size: 8pt; padding: 2px; text-overflow: ellipsis; "
                         L"text-align: center; position: absolute; overflow: hidden; border-width: 1px; border-color: #"
                         + HtmlColorText(GetThemeColor(THEME_LINE)) + L"; border-style: solid}\r\n");
        // Reports need the lines under their rows; a timetable's image is instead fitted to the
        // window, by height when it is wide and by width when it is tall.
        if (m_reports)
            page.WriteString(L"\t\ttr.bottomborder1 td{ border-bottom: 1px solid #000000; }\r\n"
                             L"\t\ttr.bottomborder2 td{ border-bottom: 2px solid #000000; }\r\n");
        else
            page.WriteString(L"\t\timg { width:auto; height:auto; max-width:100%; max-height:100%; }\r\n"
                             L"\t\t@media (orientation: landscape) { img { height:100%; } }\r\n"
                             L"\t\t@media (orientation: portrait) { img { width:100%; } }\r\n");
        if (m_set.m_autoScrollSec > 0)
            page.WriteString(L"\t\tbody { animation: 1s ease-out 0s 1 FadeIn; }\r\n"
                             L"\t\t@keyframes FadeIn { 0% { opacity:0; } 100% { opacity:1; } }\r\n");
    }
    if (m_reports) {
        // A report without a table still gets a body and counts as output, so its page stays in
        // the list.
        if (!m_run.WriteReportHtmlTable(table, width, page))
            m_run.WriteHtmlBodyStart(page);
        return 1;
    }
    m_run.WriteHtmlBodyStart(page);
    return m_run.AppendTimetableImageHtml(table, width, height, page, path) ? 1 : 0;
}

CString CPrintExpPages::Presentation::StartGroup(const CString& name)
{
    // m_group is used again for the new page, so the group before it has to be finished first.
    if (m_group.IsOpen()) {
        m_run.WriteSelectionPageEnd(m_group, false);
        m_group.Close();
    }
    // Two groups of one name get a page each; a group "Rooms" normally gets "selection Rooms.Htm".
    const CString path = MakeUniquePath(m_folder + L"selection " + name + L".Htm");
    // The empty address keeps the group out of the list and leaves the display frame to a later
    // group.
    if (!Open(m_group, path))
        return CString();
    m_run.WriteSelectionPageHead(m_group, false, CString());
    return FileAddress(GetPathFileName(path));
}

void CPrintExpPages::Presentation::AddDisplayFrame(const CString& target)
{
    m_displayFrame = true;
    if (!m_multiple) {
        m_index.WriteString(L"<frame src=\"" + target + L"\" name=\"schedule\" noresize>\r\n");
        return;
    }
    // The frame for the boxes completes the left column, so its frameset ends here and the display
    // frame becomes the second column.
    if (m_grouped)
        m_index.WriteString(L"<frame src=\"" + target + L"\" name=\"" + kGroupFrame + L"\" scrolling=\"auto\">\r\n</frameset>\r\n");
    // The script reaches this frame as top.schedule, so its name is fixed.
    m_index.WriteString(L"<frame src=\"schedule.Htm\" name=\"schedule\">\r\n");
}

void CPrintExpPages::Presentation::FinishIndex()
{
    // Ends the main frameset. The footer's frame has to come after it, inside the outer frameset.
    m_index.WriteString(L"</frameset>\r\n");
    if (m_footer)
        m_index.WriteString(L"<frame src=\"footer.Htm\" name=\"footer\" scrolling=\"no\" noresize>\r\n</frameset>\r\n");
    m_index.WriteString(L"<body bgcolor=\"#" + m_background + L"\">\r\n</body>\r\n</html>\r\n");
    m_index.Close();
}

void CPrintExpPages::Presentation::WriteSlideshowPage()
{
    CDataTextFileWrite page;
    if (!Open(page, m_folder + L"index.htm"))
        return;
    const CString text = HtmlColorText(GetThemeColor(THEME_TEXT));
    // swfobject puts the player in the place of the element "myAlternativeContent". Where Flash 9
    // is not available, that element stays and the reader sees the notice in it.
    page.WriteString(L"<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\" lang=\"en\">\r\n<head>\r\n<title>"
                     + EscapeHtml(TitleText()) + L"</title><script src=\"swfobject.js\" type=\"text/javascript\" ></script>\r\n"
                     L"</head>\r\n<body style=\"overflow: hidden\" bgcolor=\"#" + m_background + L"\">\r\n"
                     L"<table width=\"100%\"><tr><td align=\"center\">\r\n<script type=\"text/javascript\">\r\n"
                     L"var flashvars = {XMLFile: \"gallery.xml\"};\r\n"
                     L"var params = {bgcolor: \"#" + m_background + L"\"};\r\n"
                     L"swfobject.embedSWF(\"" + kPlayerFile + L"\", \"myAlternativeContent\", \""
                     + Decimal(m_set.m_imageWidth + kPlayerFrame) + L"\", \"" + Decimal(m_set.m_imageHeight + kPlayerFrame)
                     + L"\", \"9.0.0\" ,false, flashvars, params);\r\n</script>\r\n"
                     L"<div id=\"myAlternativeContent\" style=\"color: #" + text + L"\">\r\n");
    // The hint about the control is added just when the player's file is not found in the export
    // folder at the time of the export.
    if (GetFileAttributes(m_folder + kPlayerFile) == INVALID_FILE_ATTRIBUTES)
        page.WriteString(L"To view the slide show, you need the<br/><a style=\"color: #" + text + L"\" href=\""
                         + InstallationAddress(L"SlideshowPlayerAddress", L"https://www.merova.example/slideshow/")
                         + L"\"><b>ZenGallery</b></a> control.<br/><br/>\r\n");
    page.WriteString(L"<a href=\"" + InstallationAddress(L"SlideshowPlayerDownloadAddress", L"https://www.merova.example/slideshow/player/")
                     + L"\"><img src=\"" + InstallationAddress(L"SlideshowPlayerButtonImage", L"https://www.merova.example/slideshow/get-player.png")
                     + L"\" alt=\"Get Adobe Flash player\" /></a>\r\n</div>\r\n</td></tr></table>\r\n"
                     L"<center><a href=\"" + InstallationAddress(L"SlideshowMakerAddress", L"https://www.merova.example/")
                     + L"\" target=\"_blank\" style=\"font-size: 6px; color: #"
                     + HtmlColorText(BlendColor(GetThemeColor(THEME_WINDOW), RGB(255, 255, 255), kMakerLinkLighten))
                     + L"\">Merova</a></center>\r\n</body>\r\n</html>\r\n");
    page.Close();
}

bool CPrintExpPages::ExportPresentation(bool openAfter)
{
    const CString folder = PrepareExportFolder({L".Htm", L".Png", L".Jpg", L".Xml", L".Js"});
    if (folder.IsEmpty())
        return false;
    COptExport& set = GetSetting();
    int total = 0;
    {
        const CDataSave autoSize(&set.m_imageAutoSize);
        // The display page and the player are laid out with the image size of the settings, so
        // images that choose their own width would not fit. The saver restores the setting when
        // the block ends.
        set.m_imageAutoSize = false;
        Presentation presentation(*this, folder);
        total = presentation.Write();
    }
    // A cancelled run counts as not written, although its finished pages stay in the folder.
    const bool written = total > 0 && !IsCancelled();
    if (written && openAfter) {
        m_host.OpenFolder(folder);
        m_host.OpenFile(folder + L"index.htm");
    }
    return written;
}
