// The e-mail and Telegram targets write no format of their own: one table per recipient with the
// attachments the set asks for, handed to the sender's outbox.

#include "export/PrintExpSettingsView.h"

#include "grid/cells/GridCells.h"
#include "options/export/OptExports.h"
#include "publishing/PrintExpEmailer.h"
#include "publishing/PrintExpTelegramer.h"
#include "schedule/browse/SchedBrowse.h"

namespace {

// Telegram shows its images on a dark background.
constexpr int kTelegramTheme = 6;

// The tables as the outbox takes them: each table's objects are its recipients.
std::vector<CPrintExpOutboxPage> OutboxPages(const std::vector<CSchedBrowse*>& tables)
{
    std::vector<CPrintExpOutboxPage> pages;
    for (CSchedBrowse* table : tables) {
        CPrintExpOutboxPage& page = pages.emplace_back();
        page.recipients = table->m_objects;
        if (const CSchedBrowseExportData* data = table->GetExportData(false)) {
            page.images.assign(data->m_imageFiles.GetData(), data->m_imageFiles.GetData() + data->m_imageFiles.GetSize());
            page.document = data->m_documentFile;
            page.calendar = data->m_calendarFile;
            page.links.assign(data->m_linksFiles.GetData(), data->m_linksFiles.GetData() + data->m_linksFiles.GetSize());
        }
    }
    return pages;
}

// Puts a value back as the scope ends.
template <typename T>
class Restored {
public:
    explicit Restored(T& value)
        : m_value(value), m_saved(value)
    {
    }
    ~Restored() { m_value = m_saved; }
    Restored(const Restored&) = delete;
    Restored& operator=(const Restored&) = delete;

private:
    T& m_value;
    const T m_saved;
};

}  // namespace

struct CPrintExpSettingsView::SendAttachments {
    bool images = false;
    bool documents = false;
    bool calendars = false;
    bool telegram = false;
};

bool CPrintExpSettingsView::ExportEmail(bool writerFlag)
{
    const COptExport& set = GetSetting();
    CPrintExpEmailer sender(set);
    CollectForSending({set.m_attachImage, set.m_attachPdfXps, set.m_attachICalendar, false});
    return !IsCancelled() && sender.QueueMessage(OutboxPages(m_tables), writerFlag) > 0;
}

bool CPrintExpSettingsView::ExportTelegram(bool writerFlag)
{
    const COptExport& set = GetSetting();
    CPrintExpTelegramer sender(set);
    CollectForSending({set.m_telegramAttachImage, set.m_telegramAttachPdfXps, set.m_telegramAttachICalendar, true});
    return !IsCancelled() && sender.QueueMessage(OutboxPages(m_tables), writerFlag) > 0;
}

void CPrintExpSettingsView::CollectForSending(const SendAttachments& chosen)
{
    COptExport& set = GetSetting();
    const Restored<COptExport> saved(set);
    set.m_objectPerFile = 1;
    set.m_objectPerPage = 1;
    CollectBrowses();
    WriteSendAttachments(chosen);
}

void CPrintExpSettingsView::WriteSendAttachments(const SendAttachments& chosen)
{
    COptExport& set = GetSetting();
    if (chosen.images && !IsCancelled()) {
        set.m_exportTo = COptExport::kExportImages;
        set.m_colorImages = true;
        set.m_allCellsSameColorImages = set.m_changes;
        set.m_subfolders = false;
        set.m_imageAutoSize = true;
        const Restored<int> rowHeights(set.m_adjustRowHeights);
        set.m_adjustRowHeights = 1;
        CGridCells* grid = GetExportGrid();
        const int theme = grid != nullptr ? grid->GetTheme() : 0;
        const Restored<bool> linksText(set.m_imageTextFiles);
        if (chosen.telegram) {
            set.m_imageTextFiles = true;
            if (grid != nullptr)
                grid->SetTheme(kTelegramTheme);
        }
        ExportImages(false);
        if (grid != nullptr)
            grid->SetTheme(theme);
    }
    if (chosen.documents && !IsCancelled()) {
        set.m_exportTo = COptExport::kExportPdf;
        set.m_color = false;
        set.m_allCellsSameColor = false;
        set.m_subfolders = false;
        if (PrintPages() && !IsCancelled())
            ExportDocuments(false);
    }
    if (chosen.calendars && !IsCancelled()) {
        set.m_exportTo = COptExport::kExportCalendar;
        set.m_subfolders = false;
        ExportCalendar(false);
    }
}
