#pragma once
// One named set of print and export settings: where the output goes, the printer, paper and page layout,
// fonts, colours and lines, what is printed (content, kinds, chosen objects, report, dates and times),
// the text-file layout, the output folder and cloud target, and the sending and upload accounts. Each
// set carries its own cell options, reports options and layout defaults, so that printed output can
// differ from the screen. The header, footer and cover paths are held in their stored form.

#include "foundation/data/DataArrMap.h"
#include "foundation/data/DataObjChoices.h"
#include "foundation/data/DataObjStrs.h"
#include "foundation/data/DataObjsMap.h"
#include "foundation/xml/DataXml.h"
#include "graphics/GrfxFontDesc.h"
#include "model/SchedFilter.h"
#include "options/OptMiscOptions.h"
#include "options/OptViewSettings.h"
#include "options/reports/OptReportsOptions.h"
#include "platform/mfc/values/String.h"

class CObj;
class COptAccountStore;
class COptExportVault;
class COptExportVaults;
class CSchedCell;
class CVantorDoc;

// What reading a set takes from its document.
struct COptExportReading {
    bool sampleDocument = false;  // keeps the program's own title files
    const COptExportVaults* vaults = nullptr;  // null while the definitions are not installed
    CVantorDoc* document = nullptr;  // reads the day lists
};

class COptExport {
public:
    // The codes of the output targets.
    enum : int {
        kExportPrinter = 1,
        kExportPdf = 4,
        kExportImages = 5,
        kExportPresentation = 6,
        kExportEmail = 7,
        kExportSlideshow = 8,
        kExportText = 9,
        kExportCalendar = 10,
        kExportDatabase = 11,
        kExportTelegram = 12,
        kExportWebsite = 13,
    };
    // The all-objects flag of a choice list.
    static constexpr WORD kChoiceAll = CDataObjs::kTagAll;

    COptExport();

    // The title files that a user picks. A file under one of the portable roots is stored relative to
    // it; one elsewhere is kept for this user alone in the account store, and the shared field keeps
    // the default name.
    void SetHeaderFile(const CString& path);
    void SetFooterFile(const CString& path);
    void SetCoverFile(const CString& path);
    // The file to open, which need not exist: the stored file when it is an ".rtf" file in an existing
    // folder under one of the roots, this user's own pick while the shared field names the default, else
    // the default file in the data folder.
    CString GetHeaderFile(bool asStored) const;
    CString GetFooterFile(bool asStored) const;
    CString GetCoverFile(bool asStored) const;

    // The number of chosen objects of the kind; a list of all objects counts the institution's.
    int GetChoiceCount(int kind) const;
    // Over the kinds, or over obj-type without them.
    int GetTotalChoiceCount(const CDataArrMap<int>* kinds = nullptr) const;
    int GetMaxChoiceCount() const;
    // What is chosen in one line: the kinds chosen whole, then the named objects cut at maxLength
    // characters. Sorts obj-type by the language's order of kinds.
    CString FormatChoices(int maxLength);
    // Whether the item (an activity, with the cache) involves an object chosen for one of obj-type.
    bool ChoicesInvolve(CObj& item, CDataObjsMap<CDataObjs>* cache = nullptr) const;
    bool ChoicesInvolve(const CSchedCell& cell) const;
    void RemoveDeletedChoices();

    // The set's element, one child per field in the file's order; credentials and attachment lists are
    // kept in the account store and the element gets them empty.
    void WriteXml(CDataXml::xml_node element) const;
    // A field without its element keeps its value; a credential or attachment list that the element
    // still holds moves into the account store when the store has none.
    void ReadXml(CDataXml::xml_node element, const COptExportReading& reading);

    CString m_name;
    int m_exportTo = kExportPrinter;
    int m_exportToLocal = kExportPrinter;
    CString m_device;
    CString m_pdfXpsDevice;
    int m_objectPerFile = 0;
    int m_objectPerPage = 1;
    int m_timePerPage = 2;
    bool m_hideTimeAxis = false;
    int m_pagesHorz = 1;
    int m_pagesVert = 1;
    int m_tablesHorz = 1;
    int m_tablesVert = 1;
    bool m_skipEmptyTables = false;
    int m_orientation = 0;  // 0 portrait, else landscape
    int m_paperSize = 9;    // the paper codes of the printer layer; 9 is A4
    int m_paperWidth = 210;  // millimetres, as the margins
    int m_paperHeight = 297;
    int m_marginTop = 30;
    int m_marginBottom = 30;
    int m_marginLeft = 20;
    int m_marginRight = 20;
    int m_marginHeader = 20;
    int m_marginFooter = 20;
    int m_marginHeaderHtml = 0;  // pixels
    int m_marginFooterHtml = 0;
    int m_decoration = 0;  // 0 none, 1 to 5 the styles, 6 the two images
    CString m_headerImageFile;
    CString m_footerImageFile;
    bool m_coverPage = false;
    CString m_headerFile;  // stored forms
    CString m_footerFile;
    CString m_coverFile;
    bool m_imageAutoSize = true;
    bool m_imageTrim = true;
    int m_imageWidth = 1280;
    int m_imageHeight = 720;
    int m_imageLineThickness = 1;
    bool m_imageTextFiles = false;  // not stored
    bool m_htmlMultipleSelection = false;
    int m_secPerSlide = 10;
    int m_autoRefreshMin = 0;
    int m_autoScrollSec = 0;
    bool m_color = false;
    bool m_colorImages = true;
    bool m_allCellsSameColor = false;
    bool m_allCellsSameColorImages = false;
    int m_lineThickness = 5;
    int m_cellPadding = 10;
    int m_overridePrintFont = 0;
    CGrfxFontDesc m_printFont;
    int m_incFontSize = 0;
    int m_decreaseFont = 1;
    int m_smallestFontSize = 50;  // tenths of a point
    int m_overrideWordWrap = 0;
    int m_wordWrap = 0;
    int m_fullIntervalCells = 0;
    int m_adjustRowHeights = 0;
    bool m_onlyTablesWithChanges = true;
    bool m_onlyCellsWithChanges = false;
    bool m_blockedCells = true;

    CString m_emailFrom;
    CString m_emailFromAddress;
    CString m_emailReplyTo;
    CString m_emailSubject;
    bool m_attachImage = true;
    bool m_attachPdfXps = true;
    bool m_attachICalendar = false;
    CDataObjStrs m_otherAttachments;
    int m_emailProvider = 2;  // 1 to 4 the presets, else the own server
    CString m_smtpServer;
    int m_smtpPort = 0;
    int m_smtpSecurityType = 0;  // 1 TLS, 2 SSL, else none
    CString m_smtpLogin;
    CString m_smtpPassword;
    CString m_emailMessage;  // real line feeds
    CString m_telegramBotToken;
    CString m_telegramBotName;
    CString m_telegramBotUserName;
    CString m_countryCode = L"1";
    bool m_telegramAttachImage = true;
    bool m_telegramAttachPdfXps = false;
    bool m_telegramAttachICalendar = false;
    CDataObjStrs m_telegramOtherAttachments;
    CString m_telegramMessage;

    const COptExportVault* m_vault = nullptr;  // one of the options' definitions
    // The stored vault, kept as it was read while no definitions are known.
    CString m_vaultId;
    CString m_vaultName;
    CString m_vaultUserId;
    CString m_vaultFiles;

    bool m_specialCellOptions = false;
    COptViewSettings m_viewSettings;
    bool m_specialColumnOptions = false;
    COptReportsOptions m_reportsOptions;
    COptMiscOptions m_miscOptions;

    int m_contentType = 0;  // 1 timetables, 2 a report; 0 until the dialog sets it
    bool m_changes = false;
    CDataObjChoices m_choices{CDataObjChoices::WithActivities()};
    CDataArrMap<int> m_objTypes;
    int m_reportType = -1;
    int m_reportOptions = 0;
    CSchedFilter m_filter;
    bool m_onlyScheduledDays = false;
    bool m_onlyScheduledTimes = false;
    CString m_delimiter = L",";
    int m_fixedWidth = 20;
    CString m_fieldBeginning = L"\"";
    CString m_fieldEnding = L"\"";
    CString m_exportWorkingText;  // not stored

    int m_folderType = 0;  // 0 the export folder, 1 the cloud target, 2 other-folder
    int m_cloudType = -1;  // -1 none, 0 OneDrive, 1 Google Drive, 2 Amazon S3, 3 FTP, 4 velmarin
    CString m_otherFolder;
    bool m_createSubfolder = false;
    CString m_subfolder;
    bool m_subfolders = false;
    int m_subfoldersMinFiles = 100;
    CString m_lastExportFolder;  // not stored
    CString m_amazonBucket;
    CString m_amazonFolder;
    CString m_amazonAccessKey;
    CString m_amazonSecretKey;
    CString m_ftpDomain;
    int m_ftpPort = 21;
    bool m_ftpPassive = false;
    CString m_ftpFolder;
    CString m_ftpUserName;
    CString m_ftpPassword;
    CString m_velmarinUserName;
    CString m_velmarinPassword;

    // Where this user keeps what stays out of the shared options, for this set's document; not owned.
    COptAccountStore* m_accounts = nullptr;

private:
    // A title file: its stored field, the account store's field name and its default name.
    struct TitleFile {
        CString COptExport::*stored;
        const wchar_t* field;
        const wchar_t* defaultName;
    };
    static const TitleFile kHeader;
    static const TitleFile kFooter;
    static const TitleFile kCover;

    void SetTitleFile(const TitleFile& file, const CString& path);
    CString GetTitleFile(const TitleFile& file, bool asStored) const;
};
