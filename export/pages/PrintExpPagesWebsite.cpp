#include "export/pages/PrintExpPages.h"

#include "export/pages/PrintExpWebsiteIndexFile.h"
#include "export/run/PrintExpRunHost.h"
#include "foundation/data/DataSave.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "foundation/files/UtilFolder.h"
#include "foundation/files/UtilPath.h"
#include "foundation/log/UtilLogs.h"
#include "foundation/text/DataTextEncoding.h"
#include "foundation/text/DataTextFile.h"
#include "foundation/text/UtilEscape.h"
#include "foundation/text/UtilFileException.h"
#include "grid/cells/GridCells.h"
#include "model/DayListTexts.h"
#include "model/ObjDay.h"
#include "model/dates/DateSpanTexts.h"
#include "model/seams/ObjInstitution.h"
#include "options/export/OptExports.h"
#include "options/export/OptPrintSave.h"
#include "platform/mfc/values/OleDateTime.h"
#include "platform/win/Resources.h"
#include "platform/win/files/FileSystem.h"
#include "schedule/browse/SchedBrowse.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

namespace {

// "Su" to "Sa".
constexpr UINT kPhraseShortSunday = 213;
// The dark colour theme of the grid that the pages' look is made for.
constexpr int kWebsiteTheme = 6;
constexpr int kWebsiteLineThickness = 2;
constexpr int kWebsiteFontIncrease = 5;

// The template's lines joined with "\r\n", whatever its own line ends; empty when it is missing.
CString LoadTemplate(LPCTSTR name)
{
    const auto bytes = ResourceBytes(name, L"HTML");
    if (!bytes) {
        WriteLog2(g_logsFile, kLogError, CString(), L"The website template is missing:", name);
        return CString();
    }
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    const std::string_view mark = ByteOrderMark(textEncodingUtf8);
    if (text.starts_with(mark))
        text.remove_prefix(mark.size());
    CString page = DecodeText(text, textEncodingUtf8);
    page.Replace(L"\r\n", L"\n");
    page.Replace(L"\n", L"\r\n");
    return page;
}

// A link of a cell is followed from the page only when it is a web address: "http" starts it, and
// a cell may hold "http" in any text.
bool IsWebAddress(const CString& link)
{
    CString lower = link;
    lower.MakeLower();
    const int start = lower.Find(L"https://") == 0 ? 8 : lower.Find(L"http://") == 0 ? 7 : -1;
    if (start < 0 || start >= link.GetLength() || link[start] == L'/')
        return false;
    for (int i = 0; i < link.GetLength(); ++i) {
        if (link[i] < 0x20 || link[i] == 0x7F)
            return false;
    }
    return true;
}

CString ImageTag(const wchar_t* id, const CString& file)
{
    CString tag;
    tag.Format(L"<img id=\"%s\" src=\"%s\" onclick=\"onClickImage(this)\" onmousemove=\"onMouseMoveImage(this)\" />\r\n",
               id, static_cast<LPCTSTR>(UrlEscape(file, true, true)));
    return tag;
}

CString SelectEntry(const CString& text)
{
    return L"\t<div class=\"select\" onclick=\"onSelect(this)\">" + EscapeHtml(text) + L"</div>\r\n";
}

CString InstitutionName()
{
    CObjInstitution* school = GetCurrentSchool();
    return school != nullptr ? school->GetInstitutionObject().m_selfRef.GetTextFor(kPropName) : CString();
}

CString WithInstitution(const CString& title)
{
    const CString institution = InstitutionName();
    return institution.IsEmpty() ? title : title + L" | " + institution;
}

CString WeekTitle(const CSchedBrowse& table)
{
    CDataObjs days = table.m_filter.m_days;
    if (days.GetCount() > 0 && days.GetPtrAt(0)->IsDatedDay())
        return MakeValidFileName(FormatDateList(days, false, false, kDateStyleDefault));
    const CDataObjs weeks = table.m_filter.GetDayParents();
    return weeks.GetCount() > 0 ? MakeValidFileName(weeks.GetAt(0).Format(CObjTextFormat())) : CString();
}

CString DayTitle(const CDataObj& day)
{
    if (const CObjDay* dated = CObjDay::FromRef(day); dated != nullptr && dated->IsDated())
        return MakeValidFileName(GetPhrase(kPhraseShortSunday + static_cast<UINT>(dated->m_date.GetDayOfWeek() - 1)));
    const CString shortName = day.GetTextFor(kPropShortName);
    return MakeValidFileName(shortName.IsEmpty() ? day.GetTextFor(kPropName) : shortName);
}

}  // namespace

// One export of the website: the kinds' resource pages and selection pages over the tables that the
// printable documents were made from.
class CPrintExpPages::Website {
public:
    Website(CPrintExpPages& run, const CString& folder) : m_run(run), m_folder(folder) {}

    // Writes the pages of every kind, and the kind list for several; nothing without the templates.
    void WritePages();
    int GetImageCount() const { return m_images; }
    const CString& GetEntryPage() const { return m_entryPage; }

private:
    // The resource pages of one kind, written when the kind is done, and the kind's selection page.
    void WriteKind(int kind, bool severalKinds);
    // The page of the resource whose first week is the table at index; the index of the next resource.
    std::size_t AddResource(std::size_t index);
    // The week's image and its days' images and lists; false when the week got no image.
    bool AddWeek(CSchedBrowse& week, bool firstTable, const CString& folder, CPrintExpWebsiteIndexFile& file,
                 const CString& name);
    void AddLinks(CPrintExpWebsiteIndexFile& file, const CString& image);
    void FinishPage(CPrintExpWebsiteIndexFile& file, int number, const CString& stamp);
    void WriteFile(const CString& path, const CString& page);
    // The table's document moved beside the page as the resource's; its file name, empty when none.
    CString MoveDocument(CSchedBrowse& table, const CString& folder, const CString& name);

    CPrintExpPages& m_run;
    const CString m_folder;
    CString m_resourceTemplate;
    CString m_selectionTemplate;
    CString m_side;
    int m_images = 0;
    int m_resourcesDone = 0;
    CString m_entryPage;

    // The kind being written.
    int m_kind = 0;
    std::vector<std::unique_ptr<CPrintExpWebsiteIndexFile>> m_pages;
    CString m_resourceOptions;
    CString m_resourceEntries;
    // The resource being filled.
    int m_weeks = 0;
    CString m_weekOptions;
    CString m_dayLists;
    CString m_document;
};

void CPrintExpPages::Website::WritePages()
{
    m_resourceTemplate = LoadTemplate(L"\"index.htm\"");
    m_selectionTemplate = LoadTemplate(L"\"indexselection.htm\"");
    if (m_resourceTemplate.IsEmpty() || m_selectionTemplate.IsEmpty())
        return;
    const wchar_t* direction = g_bRightToLeft ? L"rtl" : L"ltr";
    m_side = g_bRightToLeft ? L"right" : L"left";
    m_resourceTemplate.Replace(L"BODYDIR", direction);
    m_selectionTemplate.Replace(L"BODYDIR", direction);
    m_resourceTemplate.Replace(L"ALIGN", m_side);

    const CDataArrMap<int>& kinds = m_run.GetSetting().m_objTypes;
    const bool severalKinds = kinds.GetCount() > 1;
    for (int k = 0; k < kinds.GetCount(); ++k)
        WriteKind(kinds.GetAt(k), severalKinds);
    if (severalKinds) {
        CString entries;
        for (int k = 0; k < kinds.GetCount(); ++k)
            entries += SelectEntry(GetKindPluralName(kinds.GetAt(k)));
        CString page = m_selectionTemplate;
        page.Replace(L"<!-- SELECTION -->", entries);
        page.Replace(L"<!-- TITLE -->", EscapeHtml(InstitutionName()));
        m_entryPage = m_folder + L"index.htm";
        WriteFile(m_entryPage, page);
    }
}

void CPrintExpPages::Website::WriteKind(int kind, bool severalKinds)
{
    m_kind = kind;
    m_pages.clear();
    m_resourceOptions.Empty();
    m_resourceEntries.Empty();
    const std::vector<CSchedBrowse*>& tables = m_run.m_tables;
    std::size_t t = 0;
    while (t < tables.size() && !m_run.IsCancelled()) {
        if (tables[t]->m_objectKind != kind)
            ++t;
        else
            t = AddResource(t);
    }
    const CString stamp = COleDateTime::GetCurrentTime().Format(L"%Y%m%d%H%M%S");
    for (std::size_t p = 0; p < m_pages.size(); ++p) {
        FinishPage(*m_pages[p], static_cast<int>(p), stamp);
        if (m_entryPage.IsEmpty())
            m_entryPage = m_pages[p]->m_path;
    }
    m_pages.clear();

    const CString plural = GetKindPluralName(kind);
    CString folder = m_folder;
    if (severalKinds)
        folder += MakeValidFileName(plural) + L"\\";
    CreateFolderPath(folder);
    CString page = m_selectionTemplate;
    page.Replace(L"<!-- SELECTION -->", m_resourceEntries);
    page.Replace(L"<!-- TITLE -->", EscapeHtml(WithInstitution(plural)));
    WriteFile(folder + L"index.htm", page);
}

std::size_t CPrintExpPages::Website::AddResource(std::size_t index)
{
    const std::vector<CSchedBrowse*>& tables = m_run.m_tables;
    CSchedBrowse& first = *tables[index];
    m_run.ShowProgress({m_resourcesDone++, static_cast<int>(tables.size()), false, CString()});
    m_run.m_currentTable = &first;

    CString name = MakeValidFileName(first.m_objects.Format(CObjTextFormat()));
    CString folder = MakeUniquePath(m_run.GetExportFilePath(m_folder, first, name, false));
    name = GetPathFileName(folder);
    folder += L"\\";
    CreateFolderPath(folder);

    auto file = std::make_unique<CPrintExpWebsiteIndexFile>();
    file->m_page = m_resourceTemplate;
    file->m_page.Replace(L"<!-- TITLE -->", EscapeHtml(WithInstitution(name)));
    m_weeks = 0;
    m_weekOptions.Empty();
    m_dayLists.Empty();
    m_document.Empty();
    std::size_t next = index;
    for (; next < tables.size() && tables[next]->m_objectKind == m_kind
           && tables[next]->m_objects.CompareLists(first.m_objects) == 0;
         ++next) {
        if (m_run.IsCancelled())
            break;
        AddWeek(*tables[next], next == index, folder, *file, name);
    }
    m_run.m_currentTable = nullptr;
    if (m_weeks == 0) {
        RemoveDirectory(folder);
        return std::max(next, index + 1);
    }

    m_resourceOptions += L"\t\t\t\t<option>" + EscapeHtml(name) + L"</option>\r\n";
    m_resourceEntries += SelectEntry(name);
    CString& page = file->m_page;
    page.Replace(L"<!-- WEEKS -->",
                 L"<select id=\"selectWeek\" onChange=\"onSelectWeek()\">\r\n" + m_weekOptions + L"\t\t\t</select>");
    page.Replace(L"<!-- DAYS -->", m_dayLists + L"\r\n");
    page.Replace(L"<!-- PRINT -->",
                 L"<a id=\"btnPrint\" href=\"" + UrlEscape(m_document, true, true) + L"\">&#x1f5a8;</a>\r\n");
    const CString margin = L"margin-" + m_side + L": auto;";
    page.Replace(L"WEEKSTYLE", m_weeks > 1 ? margin : CString(L"display: none"));
    page.Replace(L"DAYSTYLE", m_weeks > 1 ? CString() : margin);
    page.Replace(L"PRINTSTYLE", m_weeks > 1 ? CString() : margin);
    file->m_path = folder + L"index.htm";
    m_pages.push_back(std::move(file));
    return std::max(next, index + 1);
}

bool CPrintExpPages::Website::AddWeek(CSchedBrowse& week, bool firstTable, const CString& folder,
                                      CPrintExpWebsiteIndexFile& file, const CString& name)
{
    m_run.m_currentTable = &week;
    if (!m_run.WriteTimetableImage(week, 0, 0, folder + WeekTitle(week), false))
        return false;
    ++m_weeks;
    ++m_images;
    const CStringArray& written = week.GetExportData(true)->m_imageFiles;
    const CString weekFile = GetPathFileName(written.GetAt(written.GetSize() - 1));
    const CString weekText = GetPathFileTitle(weekFile);
    m_weekOptions += CString(L"\t\t\t\t<option") + (m_weeks == 1 ? L" selected" : L"") + L">" + EscapeHtml(weekText)
        + L"</option>\r\n";
    AddLinks(file, weekFile);
    if (m_weeks == 1) {
        m_document = MoveDocument(week, folder, name);
        file.m_page.Replace(L"<!-- WEEK IMAGE -->", ImageTag(L"imgWeek", weekFile));
    }

    CString list;
    list.Format(L"\r\n\t\t\t<select id=\"selectDay%d\" class=\"selectDay\" onChange=\"onSelectDay(this)\"%s>\r\n", m_weeks,
                firstTable ? L"" : L" style=\"display: none\"");
    bool firstDay = true;
    const CDataObjs days = week.m_filter.m_days;
    for (int d = 0; d < days.GetCount() && !m_run.IsCancelled(); ++d) {
        auto* copy = new CSchedBrowse(week);
        copy->AddRef();
        copy->m_filter.m_days = CDataObjs(days.GetAt(d));
        const bool drawn = m_run.WriteTimetableImage(*copy, 0, 0, folder + weekText + L" " + DayTitle(days.GetAt(d)), false);
        if (drawn) {
            ++m_images;
            const CStringArray& dayFiles = copy->GetExportData(true)->m_imageFiles;
            const CString dayFile = GetPathFileName(dayFiles.GetAt(dayFiles.GetSize() - 1));
            const CString dayText = GetPathFileTitle(dayFile).Mid(weekText.GetLength() + 1);
            AddLinks(file, dayFile);
            list += CString(L"\t\t\t\t<option") + (firstDay ? L" selected" : L"") + L">" + EscapeHtml(dayText)
                + L"</option>\r\n";
            if (firstDay)
                file.m_page.Replace(L"<!-- DAY IMAGE -->", ImageTag(L"imgDay", dayFile));
            firstDay = false;
        }
        copy->Release();
    }
    m_dayLists += list + L"\t\t\t</select>";
    return true;
}

void CPrintExpPages::Website::AddLinks(CPrintExpWebsiteIndexFile& file, const CString& image)
{
    CGridCells* grid = m_run.GetExportGrid();
    if (grid == nullptr)
        return;
    CList<CGridLink> links;
    grid->CollectLinks(links, image);
    for (POSITION at = links.GetHeadPosition(); at != nullptr;) {
        const CGridLink& link = links.GetNext(at);
        if (IsWebAddress(link.m_strLink))
            file.m_links.AddTail(link);
    }
}

void CPrintExpPages::Website::FinishPage(CPrintExpWebsiteIndexFile& file, int number, const CString& stamp)
{
    CString options = m_resourceOptions;
    int at = -1;
    for (int i = 0; i <= number; ++i)
        at = options.Find(L"<option>", at + 1);
    if (at >= 0)
        options.Insert(at + 7, L" selected");
    CString& page = file.m_page;
    page.Replace(L"<!-- RESOURCES -->", L"\r\n\t\t\t<select id=\"selectResource\" onChange=\"onSelectResource()\">\r\n" + options
                                            + L"\t\t\t</select>\r\n");

    CString lines;
    for (POSITION p = file.m_links.GetHeadPosition(); p != nullptr;) {
        const CGridLink& link = file.m_links.GetNext(p);
        CString line;
        line.Format(L"\t\t{ src: \"%s\", rect: [%d, %d, %d, %d], link: \"%s\" }",
                    static_cast<LPCTSTR>(EscapeJsonText(link.m_strSource)), link.m_rect.left, link.m_rect.top,
                    link.m_rect.right, link.m_rect.bottom, static_cast<LPCTSTR>(EscapeJsonText(link.m_strLink)));
        if (!lines.IsEmpty())
            lines += L",\r\n";
        lines += line;
    }
    page.Replace(L"// LINKS", L"\r\n" + lines);
    page.Replace(L".Png", L".Png?" + stamp);
    WriteFile(file.m_path, page);
}

void CPrintExpPages::Website::WriteFile(const CString& path, const CString& page)
{
    try {
        CDataTextFileWrite file(path, textEncodingUtf8);
        file.WriteString(page);
        file.Close();
    } catch (CUtilFileException* failure) {
        WriteLog2(g_logsFile, kLogError, CString(), L"The page of the website cannot be written:", path);
        failure->Delete();
        m_run.m_host.ShowFileNotCreated(path);
    }
}

CString CPrintExpPages::Website::MoveDocument(CSchedBrowse& table, const CString& folder, const CString& name)
{
    const CString document = table.GetExportData(true)->m_documentFile;
    if (document.IsEmpty())
        return CString();
    const CString target = name + GetPathExtension(document);
    if (!MoveFileEx(document, folder + target, MOVEFILE_REPLACE_EXISTING)) {
        WriteLog2(g_logsFile, kLogError, CString(), L"The printable document cannot be moved into the website:", document);
        return CString();
    }
    return target;
}

bool CPrintExpPages::ExportWebsite(bool openAfter)
{
    const CString folder = PrepareExportFolder({L".Htm", L".Png", L".Pdf", L".Xps", L"index.htm"});
    if (folder.IsEmpty())
        return false;

    COptExport& set = GetSetting();
    {
        const COptPrintSave saved(set);
        set.m_exportTo = COptExport::kExportPdf;
        set.m_subfolders = false;
        set.m_objectPerPage = 1;
        set.m_objectPerFile = 1;
        set.m_timePerPage = 2;
        CollectBrowses();
        if (PrintPages() && !IsCancelled())
            ExportDocuments(false);
    }

    // The images draw darker and bolder than the other targets', until the pages are written.
    int images = 0;
    CString entryPage;
    {
        CGridCells* grid = GetExportGrid();
        const int theme = grid != nullptr ? grid->GetTheme() : 0;
        if (grid != nullptr)
            grid->SetTheme(kWebsiteTheme);
        const CDataSave autoSize(&set.m_imageAutoSize);
        const CDataSave fontSize(&set.m_incFontSize);
        const CDataSave lineThickness(&set.m_imageLineThickness);
        set.m_imageAutoSize = true;
        set.m_incFontSize += kWebsiteFontIncrease;
        set.m_imageLineThickness = kWebsiteLineThickness;
        Website website(*this, folder);
        website.WritePages();
        images = website.GetImageCount();
        entryPage = website.GetEntryPage();
        if (grid != nullptr)
            grid->SetTheme(theme);
    }
    const bool written = images > 0 && !IsCancelled();
    if (written && openAfter) {
        m_host.OpenFolder(folder);
        m_host.OpenFile(entryPage);
    }
    return written;
}
