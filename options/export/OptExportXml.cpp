// The XML of a print and export set, COptExport::WriteXml and COptExport::ReadXml: one element per field
// in the file's order, which Exchange lists once for both directions.

#include "options/export/OptExport.h"

#include "document/VantorDoc.h"
#include "foundation/crypto/DataCrypt.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjTextFormat.h"
#include "foundation/log/UtilLogs.h"
#include "model/ObjProperty.h"
#include "options/export/ImpDelimiter.h"
#include "options/export/OptAccountStore.h"
#include "options/export/OptExportVaults.h"
#include "options/xml/OptXml.h"
#include "vocabulary/KeywordTables.h"
#include "vocabulary/PhraseLookup.h"

namespace {

constexpr UINT kPhraseNone = 5238;
constexpr wchar_t kPathSeparator = L'|';
constexpr int kPropWeekdays = 187;
constexpr int kPropStartDate = 223;
constexpr int kPropEndDate = 224;
constexpr int kPropStartTime = 197;
constexpr int kPropEndTime = 205;
constexpr int kDefaultReportType = 12;

// How a stored switch reads: most keep the low byte of the number, a few count any number but 0.
enum class SwitchRule { LowByte, AnyNumber };

CString FormatPaths(const CDataObjStrs& paths)
{
    return paths.Format(CObjTextFormat().SetSeparator(L"|"));
}

// Every element of a set's XML in the file's order, for the writer (a const set) and the reader alike.
template <class Self, class Io>
void Exchange(Self& set, Io& io)
{
    io.Text(L"name", set.m_name);
    io.Number(L"export-to", set.m_exportTo);
    io.Number(L"export-to-local", set.m_exportToLocal);
    io.Text(L"device", set.m_device);
    io.Text(L"pdf-xps-device", set.m_pdfXpsDevice);
    io.Number(L"object-per-file", set.m_objectPerFile);
    io.Number(L"object-per-page", set.m_objectPerPage);
    io.Number(L"time-per-page", set.m_timePerPage);
    io.Switch(L"hide-time-axis", set.m_hideTimeAxis);
    io.Number(L"pages-horz", set.m_pagesHorz);
    io.Number(L"pages-vert", set.m_pagesVert);
    io.Number(L"tables-horz", set.m_tablesHorz);
    io.Number(L"tables-vert", set.m_tablesVert);
    io.Switch(L"skip-empty-tables", set.m_skipEmptyTables);
    io.Number(L"orientation", set.m_orientation);
    io.Number(L"paper-size", set.m_paperSize);
    io.Number(L"paper-width", set.m_paperWidth);
    io.Number(L"paper-height", set.m_paperHeight);
    io.Number(L"margin-top", set.m_marginTop);
    io.Number(L"margin-bottom", set.m_marginBottom);
    io.Number(L"margin-left", set.m_marginLeft);
    io.Number(L"margin-right", set.m_marginRight);
    io.Number(L"margin-header", set.m_marginHeader);
    io.Number(L"margin-footer", set.m_marginFooter);
    io.Number(L"margin-headerhtml", set.m_marginHeaderHtml);
    io.Number(L"margin-footerhtml", set.m_marginFooterHtml);
    io.Number(L"decoration", set.m_decoration);
    io.TitleText(L"header-file", set.m_headerFile);
    io.TitleText(L"footer-file", set.m_footerFile);
    io.TitleText(L"cover-file", set.m_coverFile);
    io.TitleSwitch(L"cover-page", set.m_coverPage);
    io.TitleText(L"header-image-file", set.m_headerImageFile);
    io.TitleText(L"footer-image-file", set.m_footerImageFile);
    io.Text(L"email-from", set.m_emailFrom);
    io.Text(L"email-from-address", set.m_emailFromAddress);
    io.Text(L"email-reply-to", set.m_emailReplyTo);
    io.Text(L"email-subject", set.m_emailSubject);
    io.Switch(L"attach-image", set.m_attachImage);
    io.Switch(L"attach-pdf-xps", set.m_attachPdfXps);
    io.Switch(L"attach-icalendar", set.m_attachICalendar);
    io.Paths(L"other-attachments", set.m_otherAttachments);
    io.Number(L"email-provider", set.m_emailProvider);
    io.Text(L"smtp-server", set.m_smtpServer);
    io.Number(L"smtp-port", set.m_smtpPort);
    io.Number(L"smtp-security-type", set.m_smtpSecurityType);
    io.Credential(L"smtp-login", set.m_smtpLogin);
    io.Credential(L"smtp-password", set.m_smtpPassword);
    io.Message(L"email-message", set.m_emailMessage);
    io.Credential(L"telegram-bot-token", set.m_telegramBotToken);
    io.Text(L"telegram-bot-name", set.m_telegramBotName);
    io.Text(L"telegram-bot-username", set.m_telegramBotUserName);
    io.Text(L"country-code", set.m_countryCode);
    io.Switch(L"telegram-attach-image", set.m_telegramAttachImage);
    io.Switch(L"telegram-attach-pdf-xps", set.m_telegramAttachPdfXps);
    io.Switch(L"telegram-attach-icalendar", set.m_telegramAttachICalendar);
    io.Paths(L"telegram-other-attachments", set.m_telegramOtherAttachments);
    io.Message(L"telegram-message", set.m_telegramMessage);
    io.Switch(L"z", set.m_color);
    io.Switch(L"color-images", set.m_colorImages);
    io.Switch(L"all-cells-same-color", set.m_allCellsSameColor);
    io.Switch(L"all-cells-same-color-images", set.m_allCellsSameColorImages);
    io.Number(L"line-thickness", set.m_lineThickness);
    io.Number(L"cell-padding", set.m_cellPadding);
    io.Number(L"override-print-font", set.m_overridePrintFont);
    io.Font(L"print-font", set.m_printFont);
    io.Number(L"decrease-font", set.m_decreaseFont);
    io.Number(L"smallest-font-size", set.m_smallestFontSize);
    io.Number(L"override-word-wrap", set.m_overrideWordWrap);
    io.Number(L"word-wrap", set.m_wordWrap);
    io.Number(L"full-interval-cells", set.m_fullIntervalCells);
    io.Number(L"adjust-row-heights", set.m_adjustRowHeights);
    io.Switch(L"image-auto-size", set.m_imageAutoSize);
    io.Switch(L"image-trim", set.m_imageTrim);
    io.Number(L"image-width", set.m_imageWidth);
    io.Number(L"image-height", set.m_imageHeight);
    io.Number(L"image-line-thickness", set.m_imageLineThickness);
    io.Switch(L"html-multiple-selection", set.m_htmlMultipleSelection);
    io.Number(L"sec-per-slide", set.m_secPerSlide);
    io.Number(L"auto-refresh-min", set.m_autoRefreshMin);
    io.Number(L"auto-scroll-sec", set.m_autoScrollSec);
    io.Number(L"inc-font-size", set.m_incFontSize);
    io.Switch(L"only-tables-with-changes", set.m_onlyTablesWithChanges);
    io.Switch(L"only-cells-with-changes", set.m_onlyCellsWithChanges);
    io.Switch(L"blocked-cells", set.m_blockedCells);
    io.Switch(L"special-cell-options", set.m_specialCellOptions);
    io.Group(set.m_viewSettings);
    io.Switch(L"special-column-options", set.m_specialColumnOptions);
    io.Group(set.m_reportsOptions);
    io.Group(set.m_miscOptions);
    io.Delimiter(L"delimiter", set.m_delimiter);
    io.Number(L"fixed-width", set.m_fixedWidth);
    io.Enclosing(L"field-beginning", set.m_fieldBeginning);
    io.Enclosing(L"field-ending", set.m_fieldEnding);
    io.Number(L"folder-type", set.m_folderType);
    io.Number(L"cloud-type", set.m_cloudType);
    io.Text(L"other-folder", set.m_otherFolder);
    io.Switch(L"create-subfolder", set.m_createSubfolder, SwitchRule::AnyNumber);
    io.Text(L"subfolder", set.m_subfolder);
    io.Switch(L"subfolders", set.m_subfolders);
    io.Number(L"subfolders-minfiles", set.m_subfoldersMinFiles);
    io.Text(L"amazon-bucket", set.m_amazonBucket);
    io.Text(L"amazon-folder", set.m_amazonFolder);
    io.Credential(L"amazon-access-key", set.m_amazonAccessKey);
    io.Credential(L"amazon-secret-key", set.m_amazonSecretKey);
    io.Text(L"ftp-domain", set.m_ftpDomain);
    io.Number(L"ftp-port", set.m_ftpPort);
    io.Switch(L"ftp-passive", set.m_ftpPassive);
    io.Text(L"ftp-folder", set.m_ftpFolder);
    io.Credential(L"ftp-username", set.m_ftpUserName);
    io.Credential(L"ftp-password", set.m_ftpPassword);
    io.Credential(L"velmarin-username", set.m_velmarinUserName);
    io.Credential(L"velmarin-password", set.m_velmarinPassword);
    io.Number(L"content-type", set.m_contentType);
    io.Switch(L"changes", set.m_changes, SwitchRule::AnyNumber);
    io.Kinds(L"obj-type", set.m_objTypes);
    io.Number(L"report-type", set.m_reportType);
    io.Number(L"report-options", set.m_reportOptions);
    for (int i = 0; i < set.m_choices.GetCount(); ++i)
        io.Refs(L"objs-" + g_strObjKindKeywords.GetKeyword(*set.m_choices.GetKeyAt(i)), *set.m_choices.GetValueAt(i),
                *set.m_choices.GetKeyAt(i));
    io.Refs(L"semesters", set.m_filter.m_terms, kKindTerm);
    io.Days(L"days", set.m_filter.m_days);
    io.Switch(L"only-scheduled-days", set.m_onlyScheduledDays, SwitchRule::AnyNumber);
    io.Switch(L"only-scheduled-times", set.m_onlyScheduledTimes, SwitchRule::AnyNumber);
    io.Property(L"weekdays", kPropWeekdays, set.m_filter.m_weekdays);
    io.Refs(L"lessons", set.m_filter.m_periods, kKindPeriod);
    io.Property(L"start-date", kPropStartDate, set.m_filter.m_fromDate);
    io.Property(L"end-date", kPropEndDate, set.m_filter.m_toDate);
    io.Property(L"start-time", kPropStartTime, set.m_filter.m_start);
    io.Property(L"end-time", kPropEndTime, set.m_filter.m_end);
    io.Vault(set);
    io.Text(L"vault-files", set.m_vaultFiles);
}

class Writer {
public:
    Writer(CDataXml::xml_node element, const COptExport& set) : m_element(element), m_set(set) {}

    void Number(LPCTSTR name, int value) { OptXml::AppendInt(m_element, name, value); }
    void Switch(LPCTSTR name, bool value, SwitchRule = SwitchRule::LowByte) { Number(name, value ? 1 : 0); }
    void Text(LPCTSTR name, const CString& value) { OptXml::AppendText(m_element, name, value); }
    void TitleText(LPCTSTR name, const CString& value) { Text(name, value); }
    void TitleSwitch(LPCTSTR name, bool value) { Switch(name, value); }
    void Message(LPCTSTR name, const CString& value)
    {
        CString stored = value;
        stored.Replace(L"\n", L"[br]");
        stored.Remove(L'\r');
        Text(name, stored);
    }
    void Delimiter(LPCTSTR name, const CString& value) { Text(name, ImpDelimiterToKey(value)); }
    void Enclosing(LPCTSTR name, const CString& value)
    {
        CString stored = value;
        stored.Replace(GetPhrase(kPhraseNone), L"none");
        stored.Replace(L"\"", L"quote");
        Text(name, stored);
    }
    // What stays with the user goes to the account store; the shared file gets the protected empty text
    // and the empty list.
    void Credential(LPCTSTR name, const CString& value)
    {
        Keep(name, value);
        Text(name, g_cryptOptions.EncryptText(CString()));
    }
    void Paths(LPCTSTR name, const CDataObjStrs& paths)
    {
        Keep(name, FormatPaths(paths));
        Text(name, CString());
    }
    void Font(LPCTSTR name, const CGrfxFontDesc& font) { font.WriteXml(OptXml::AppendElement(m_element, name)); }
    template <class Record>
    void Group(const Record& group)
    {
        group.WriteXml(m_element);
    }
    void Kinds(LPCTSTR name, const CDataArrMap<int>& kinds) { Text(name, CVantorDoc::FormatTypeKeywords(kinds)); }
    void Refs(const CString& name, const CDataObjs& refs, int /*kind*/) { Text(name, refs.GetText()); }
    void Days(LPCTSTR name, const CDataObjs& days) { Text(name, days.GetText()); }
    template <class T>
    void Property(LPCTSTR name, int propId, const T& member)
    {
        Text(name, CObjProperty(propId, const_cast<T*>(&member)).ToText(0));
    }
    void Vault(const COptExport& set)
    {
        const bool known = set.m_vault != nullptr;
        if (!known && set.m_vaultId.IsEmpty() && set.m_vaultName.IsEmpty())
            return;
        Text(L"vault-id", known ? set.m_vault->GetId() : set.m_vaultId);
        Text(L"vault-name", known ? set.m_vault->GetName() : set.m_vaultName);
        Text(L"vault-userid", known ? set.m_vault->GetUserId() : set.m_vaultUserId);
    }

private:
    void Keep(LPCTSTR name, const CString& value) const
    {
        if (m_set.m_accounts != nullptr)
            m_set.m_accounts->Store(m_set.m_name, name, value);
    }

    CDataXml::xml_node m_element;
    const COptExport& m_set;
};

class Reader {
public:
    Reader(CDataXml::xml_node element, COptExport& set, const COptExportReading& reading)
        : m_element(element), m_set(set), m_reading(reading)
    {
    }

    void Number(LPCTSTR name, int& value) const
    {
        if (CString text; Find(name, text))
            value = OptXml::ToInt(text);
    }
    void Switch(LPCTSTR name, bool& value, SwitchRule rule = SwitchRule::LowByte) const
    {
        if (CString text; Find(name, text)) {
            const int number = OptXml::ToInt(text);
            value = rule == SwitchRule::AnyNumber ? number != 0 : (number & 0xFF) != 0;
        }
    }
    void Text(LPCTSTR name, CString& value) const
    {
        if (CString text; Find(name, text))
            value = text;
    }
    // A sample document shows the program's own title files.
    void TitleText(LPCTSTR name, CString& value) const
    {
        if (!m_reading.sampleDocument)
            Text(name, value);
    }
    void TitleSwitch(LPCTSTR name, bool& value) const
    {
        if (!m_reading.sampleDocument)
            Switch(name, value);
    }
    void Message(LPCTSTR name, CString& value) const
    {
        if (CString text; Find(name, text)) {
            text.Replace(L"[br]", L"\n");
            value = text;
        }
    }
    void Delimiter(LPCTSTR name, CString& value) const
    {
        if (CString text; Find(name, text))
            value = ImpDelimiterFromKey(text);
    }
    void Enclosing(LPCTSTR name, CString& value) const
    {
        if (CString text; Find(name, text)) {
            text.Replace(L"none", GetPhrase(kPhraseNone));
            text.Replace(L"quote", L"\"");
            value = text;
        }
    }
    void Credential(LPCTSTR name, CString& value) const { value = Kept(name, Protected(name)); }
    void Paths(LPCTSTR name, CDataObjStrs& paths) const
    {
        CString stored;
        Find(name, stored);
        paths.RemoveAll(true);
        paths.FromText(Kept(name, stored), 0, kPathSeparator, false, false);
    }
    void Font(LPCTSTR name, CGrfxFontDesc& font) const
    {
        if (const CDataXml::xml_node element = OptXml::FindChild(m_element, name); !element.empty())
            font.ReadXml(element);
    }
    template <class Record>
    void Group(Record& group) const
    {
        group.ReadXml(m_element);
    }
    // A keyword that names no kind is left out.
    void Kinds(LPCTSTR name, CDataArrMap<int>& kinds) const
    {
        CString text;
        if (!Find(name, text))
            return;
        const CDataArrMap<int> parsed = CVantorDoc::ParseTypeKeywords(text);
        for (int i = 0; i < parsed.GetCount(); ++i)
            kinds.Add(parsed.GetAt(i));
    }
    void Refs(const CString& name, CDataObjs& refs, int kind) const
    {
        if (CString text; Find(name, text))
            refs.FromText(text, kind, 0);
    }
    void Days(LPCTSTR name, CDataObjs& days) const
    {
        CString text;
        if (!Find(name, text))
            return;
        if (m_reading.document != nullptr)
            days = m_reading.document->GetObjectsFromText(text, false, false);
        else
            days.FromText(text, kKindDay, 0);
    }
    template <class T>
    void Property(LPCTSTR name, int propId, T& member) const
    {
        CString text;
        if (!Find(name, text))
            return;
        CObjProperty value;
        value.SetPropertyId(propId);
        value.FromText(text, 0);
        if (const void* read = value.GetValuePtr(); read != nullptr)
            member = *static_cast<const T*>(read);
    }
    void Vault(COptExport& set) const
    {
        Text(L"vault-id", set.m_vaultId);
        Text(L"vault-name", set.m_vaultName);
        if (set.m_vaultId.IsEmpty() && set.m_vaultName.IsEmpty())
            return;
        Text(L"vault-userid", set.m_vaultUserId);
        if (m_reading.vaults == nullptr)
            return;
        set.m_vault = set.m_vaultName.IsEmpty() ? m_reading.vaults->FindById(set.m_vaultId)
                                                : m_reading.vaults->FindByName(set.m_vaultName);
        if (set.m_vault != nullptr && !set.m_vaultId.IsEmpty() && set.m_vault->GetId() != set.m_vaultId)
            set.m_vault = nullptr;
    }

private:
    // False for an element that is absent or has no text.
    bool Find(LPCTSTR name, CString& text) const
    {
        text = OptXml::ChildText(m_element, name, L"");
        return !text.IsEmpty();
    }
    // The plain text of a stored credential, plain or protected. One that does not decipher is not
    // handed on.
    CString Protected(LPCTSTR name) const
    {
        CString stored;
        Find(name, stored);
        const CString plain = g_cryptOptions.DecryptText(stored);
        if (plain == stored && stored.Left(CString(kCryptPrefixPrivate).GetLength()) == kCryptPrefixPrivate &&
            stored != kCryptPrefixPrivate) {
            WriteLog2(g_logsFile, kLogWarning, CString(), L"A protected value of the options does not decipher:", name);
            return CString();
        }
        return plain;
    }
    // The user's own value; a value that the shared file still holds moves into the store once.
    CString Kept(LPCTSTR name, const CString& shared) const
    {
        if (m_set.m_accounts == nullptr)
            return shared;
        const CString own = m_set.m_accounts->Find(m_set.m_name, name);
        if (!own.IsEmpty() || shared.IsEmpty())
            return own;
        m_set.m_accounts->Store(m_set.m_name, name, shared);
        return shared;
    }

    CDataXml::xml_node m_element;
    COptExport& m_set;
    const COptExportReading& m_reading;
};

}  // namespace

void COptExport::WriteXml(CDataXml::xml_node element) const
{
    Writer writer(element, *this);
    Exchange(*this, writer);
}

void COptExport::ReadXml(CDataXml::xml_node element, const COptExportReading& reading)
{
    Reader reader(element, *this, reading);
    Exchange(*this, reader);
    if (m_telegramBotUserName.IsEmpty())
        m_telegramBotUserName = m_telegramBotName;
    if (m_reportType == 0)
        m_reportType = kDefaultReportType;
    if (m_filter.m_terms.IsEmpty())
        m_filter.ResolveObjects();
    if (m_exportTo == kExportDatabase && m_vault == nullptr && reading.vaults != nullptr)
        m_exportTo = kExportPrinter;
}
