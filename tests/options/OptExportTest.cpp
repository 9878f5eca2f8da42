#include "options/export/OptExport.h"

#include "foundation/data/ObjKinds.h"
#include "options/export/OptPrintSave.h"
#include "tests/options/OptionsTestSupport.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace test {
namespace {

// The plain fields of a set by type, each with its default.
struct IntField {
    const char* name;
    int COptExport::*field;
    int byDefault;
};
struct SwitchField {
    const char* name;
    bool COptExport::*field;
    bool byDefault;
};
struct TextField {
    const char* name;
    CString COptExport::*field;
    const wchar_t* byDefault;
};

const IntField kIntFields[] = {
    {"export-to", &COptExport::m_exportTo, 1},
    {"export-to-local", &COptExport::m_exportToLocal, 1},
    {"object-per-file", &COptExport::m_objectPerFile, 0},
    {"object-per-page", &COptExport::m_objectPerPage, 1},
    {"time-per-page", &COptExport::m_timePerPage, 2},
    {"pages-horz", &COptExport::m_pagesHorz, 1},
    {"pages-vert", &COptExport::m_pagesVert, 1},
    {"tables-horz", &COptExport::m_tablesHorz, 1},
    {"tables-vert", &COptExport::m_tablesVert, 1},
    {"orientation", &COptExport::m_orientation, 0},
    {"paper-size", &COptExport::m_paperSize, 9},
    {"paper-width", &COptExport::m_paperWidth, 210},
    {"paper-height", &COptExport::m_paperHeight, 297},
    {"margin-top", &COptExport::m_marginTop, 30},
    {"margin-bottom", &COptExport::m_marginBottom, 30},
    {"margin-left", &COptExport::m_marginLeft, 20},
    {"margin-right", &COptExport::m_marginRight, 20},
    {"margin-header", &COptExport::m_marginHeader, 20},
    {"margin-footer", &COptExport::m_marginFooter, 20},
    {"margin-headerhtml", &COptExport::m_marginHeaderHtml, 0},
    {"margin-footerhtml", &COptExport::m_marginFooterHtml, 0},
    {"decoration", &COptExport::m_decoration, 0},
    {"image-width", &COptExport::m_imageWidth, 1280},
    {"image-height", &COptExport::m_imageHeight, 720},
    {"image-line-thickness", &COptExport::m_imageLineThickness, 1},
    {"sec-per-slide", &COptExport::m_secPerSlide, 10},
    {"auto-refresh-min", &COptExport::m_autoRefreshMin, 0},
    {"auto-scroll-sec", &COptExport::m_autoScrollSec, 0},
    {"line-thickness", &COptExport::m_lineThickness, 5},
    {"cell-padding", &COptExport::m_cellPadding, 10},
    {"override-print-font", &COptExport::m_overridePrintFont, 0},
    {"inc-font-size", &COptExport::m_incFontSize, 0},
    {"decrease-font", &COptExport::m_decreaseFont, 1},
    {"smallest-font-size", &COptExport::m_smallestFontSize, 50},
    {"override-word-wrap", &COptExport::m_overrideWordWrap, 0},
    {"word-wrap", &COptExport::m_wordWrap, 0},
    {"full-interval-cells", &COptExport::m_fullIntervalCells, 0},
    {"adjust-row-heights", &COptExport::m_adjustRowHeights, 0},
    {"email-provider", &COptExport::m_emailProvider, 2},
    {"smtp-port", &COptExport::m_smtpPort, 0},
    {"smtp-security-type", &COptExport::m_smtpSecurityType, 0},
    {"content-type", &COptExport::m_contentType, 0},
    {"report-type", &COptExport::m_reportType, -1},
    {"report-options", &COptExport::m_reportOptions, 0},
    {"fixed-width", &COptExport::m_fixedWidth, 20},
    {"folder-type", &COptExport::m_folderType, 0},
    {"cloud-type", &COptExport::m_cloudType, -1},
    {"subfolders-minfiles", &COptExport::m_subfoldersMinFiles, 100},
    {"ftp-port", &COptExport::m_ftpPort, 21},
};

const SwitchField kSwitchFields[] = {
    {"hide-time-axis", &COptExport::m_hideTimeAxis, false},
    {"skip-empty-tables", &COptExport::m_skipEmptyTables, false},
    {"cover-page", &COptExport::m_coverPage, false},
    {"image-auto-size", &COptExport::m_imageAutoSize, true},
    {"image-trim", &COptExport::m_imageTrim, true},
    {"imageTextFiles", &COptExport::m_imageTextFiles, false},
    {"html-multiple-selection", &COptExport::m_htmlMultipleSelection, false},
    {"z", &COptExport::m_color, false},
    {"color-images", &COptExport::m_colorImages, true},
    {"all-cells-same-color", &COptExport::m_allCellsSameColor, false},
    {"all-cells-same-color-images", &COptExport::m_allCellsSameColorImages, false},
    {"only-tables-with-changes", &COptExport::m_onlyTablesWithChanges, true},
    {"only-cells-with-changes", &COptExport::m_onlyCellsWithChanges, false},
    {"blocked-cells", &COptExport::m_blockedCells, true},
    {"attach-image", &COptExport::m_attachImage, true},
    {"attach-pdf-xps", &COptExport::m_attachPdfXps, true},
    {"attach-icalendar", &COptExport::m_attachICalendar, false},
    {"telegram-attach-image", &COptExport::m_telegramAttachImage, true},
    {"telegram-attach-pdf-xps", &COptExport::m_telegramAttachPdfXps, false},
    {"telegram-attach-icalendar", &COptExport::m_telegramAttachICalendar, false},
    {"special-cell-options", &COptExport::m_specialCellOptions, false},
    {"special-column-options", &COptExport::m_specialColumnOptions, false},
    {"changes", &COptExport::m_changes, false},
    {"only-scheduled-days", &COptExport::m_onlyScheduledDays, false},
    {"only-scheduled-times", &COptExport::m_onlyScheduledTimes, false},
    {"create-subfolder", &COptExport::m_createSubfolder, false},
    {"subfolders", &COptExport::m_subfolders, false},
    {"ftp-passive", &COptExport::m_ftpPassive, false},
};

const TextField kTextFields[] = {
    {"device", &COptExport::m_device, L""},
    {"pdf-xps-device", &COptExport::m_pdfXpsDevice, L""},
    {"header-image-file", &COptExport::m_headerImageFile, L""},
    {"footer-image-file", &COptExport::m_footerImageFile, L""},
    {"header-file", &COptExport::m_headerFile, L"Header.rtf"},
    {"footer-file", &COptExport::m_footerFile, L"Footer.rtf"},
    {"cover-file", &COptExport::m_coverFile, L"Cover.rtf"},
    {"email-from", &COptExport::m_emailFrom, L""},
    {"email-from-address", &COptExport::m_emailFromAddress, L""},
    {"email-reply-to", &COptExport::m_emailReplyTo, L""},
    {"email-subject", &COptExport::m_emailSubject, L""},
    {"smtp-server", &COptExport::m_smtpServer, L""},
    {"smtp-login", &COptExport::m_smtpLogin, L""},
    {"smtp-password", &COptExport::m_smtpPassword, L""},
    {"email-message", &COptExport::m_emailMessage, L""},
    {"telegram-bot-token", &COptExport::m_telegramBotToken, L""},
    {"telegram-bot-name", &COptExport::m_telegramBotName, L""},
    {"telegram-bot-username", &COptExport::m_telegramBotUserName, L""},
    {"country-code", &COptExport::m_countryCode, L"1"},
    {"telegram-message", &COptExport::m_telegramMessage, L""},
    {"vault-files", &COptExport::m_vaultFiles, L""},
    {"delimiter", &COptExport::m_delimiter, L","},
    {"field-beginning", &COptExport::m_fieldBeginning, L"\""},
    {"field-ending", &COptExport::m_fieldEnding, L"\""},
    {"exportWorkingText", &COptExport::m_exportWorkingText, L""},
    {"other-folder", &COptExport::m_otherFolder, L""},
    {"subfolder", &COptExport::m_subfolder, L""},
    {"lastExportFolder", &COptExport::m_lastExportFolder, L""},
    {"amazon-bucket", &COptExport::m_amazonBucket, L""},
    {"amazon-folder", &COptExport::m_amazonFolder, L""},
    {"amazon-access-key", &COptExport::m_amazonAccessKey, L""},
    {"amazon-secret-key", &COptExport::m_amazonSecretKey, L""},
    {"ftp-domain", &COptExport::m_ftpDomain, L""},
    {"ftp-folder", &COptExport::m_ftpFolder, L""},
    {"ftp-username", &COptExport::m_ftpUserName, L""},
    {"ftp-password", &COptExport::m_ftpPassword, L""},
    {"velmarin-username", &COptExport::m_velmarinUserName, L""},
    {"velmarin-password", &COptExport::m_velmarinPassword, L""},
};

// Every plain field away from its default, each to a value of its own, and a mark in each group.
void ChangeEveryField(COptExport& set)
{
    int value = 1000;
    for (const IntField& field : kIntFields)
        set.*field.field = ++value;
    for (const SwitchField& field : kSwitchFields)
        set.*field.field = !field.byDefault;
    for (const TextField& field : kTextFields)
        set.*field.field = CString(field.name) + L" changed";
    set.m_name = L"Wall";
    set.m_printFont = CGrfxFontDesc(120, L"Serif", true, false, true, false, 90);
    set.m_otherAttachments.Add(CDataObjStr(L"a.pdf"));
    set.m_telegramOtherAttachments.Add(CDataObjStr(L"b.pdf"));
    set.m_objTypes.Add(kKindTeacher);
    set.m_objTypes.Add(kKindRoom);
    set.m_choices.Lookup(kKindRoom)->SetFlags(COptExport::kChoiceAll);
    set.m_filter.m_start = 480;
    set.m_viewSettings.GetAt(kKindTeacher).m_switches.mergedObjsSchedule = 1;
    set.m_reportsOptions.m_total = false;
    set.m_miscOptions.m_changeXY = 3;
}

void ExpectSameFields(const COptExport& copy, const COptExport& source)
{
    for (const IntField& field : kIntFields)
        EXPECT_EQ(copy.*field.field, source.*field.field) << field.name;
    for (const SwitchField& field : kSwitchFields)
        EXPECT_EQ(copy.*field.field, source.*field.field) << field.name;
    for (const TextField& field : kTextFields)
        EXPECT_EQ(copy.*field.field, source.*field.field) << field.name;
    EXPECT_EQ(copy.m_name, source.m_name);
    EXPECT_EQ(copy.m_printFont.GetKey(), source.m_printFont.GetKey());
    EXPECT_TRUE(copy.m_otherAttachments == source.m_otherAttachments);
    EXPECT_TRUE(copy.m_telegramOtherAttachments == source.m_telegramOtherAttachments);
    EXPECT_TRUE(copy.m_objTypes == source.m_objTypes);
    EXPECT_TRUE(copy.m_choices.IsEqual(source.m_choices));
    EXPECT_TRUE(copy.m_filter == source.m_filter);
    EXPECT_EQ(copy.m_vault, source.m_vault);
    EXPECT_EQ(copy.m_viewSettings.GetAt(kKindTeacher).m_switches, source.m_viewSettings.GetAt(kKindTeacher).m_switches);
    EXPECT_EQ(copy.m_reportsOptions.m_total, source.m_reportsOptions.m_total);
    EXPECT_EQ(copy.m_miscOptions.m_changeXY, source.m_miscOptions.m_changeXY);
}

using OptExportTest = OptionsTest;

TEST_F(OptExportTest, ANewSetHasEveryDefaultAndAnEmptyChoiceListForEachOfTheEightKindsInOrder)
{
    const COptExport set;
    for (const IntField& field : kIntFields)
        EXPECT_EQ(set.*field.field, field.byDefault) << field.name;
    for (const SwitchField& field : kSwitchFields)
        EXPECT_EQ(set.*field.field, field.byDefault) << field.name;
    for (const TextField& field : kTextFields)
        EXPECT_EQ(set.*field.field, field.byDefault) << field.name;
    EXPECT_EQ(set.m_name, GetPhrase(2878));
    EXPECT_EQ(set.m_printFont.GetKey(), CGrfxFontDesc().GetKey());
    EXPECT_EQ(set.m_vault, nullptr);
    EXPECT_TRUE(set.m_objTypes.IsEmpty());
    const int kinds[] = {kKindSet, kKindSubject, kKindGroup, kKindStudent, kKindTeacher, kKindRoom, kKindEquipment,
                         kKindActivity};
    ASSERT_EQ(set.m_choices.GetCount(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(*set.m_choices.GetKeyAt(i), kinds[i]);
        EXPECT_TRUE(set.m_choices.GetValueAt(i)->IsEmpty());
    }
}

TEST_F(OptExportTest, ACopyByConstructionOrByAssignmentEqualsItsSourceInEveryField)
{
    COptExport source;
    ChangeEveryField(source);
    const COptExport constructed(source);
    ExpectSameFields(constructed, source);
    COptExport assigned;
    assigned = source;
    ExpectSameFields(assigned, source);
}

TEST_F(OptExportTest, APrintSaveGivesTheSetBackWhenItsBlockEndsByAnException)
{
    COptExport set;
    ChangeEveryField(set);
    const COptExport before(set);
    try {
        const COptPrintSave save(set);
        set.m_exportTo = COptExport::kExportEmail;
        set.m_objectPerFile = 1;
        set.m_objectPerPage = 0;
        set.m_printFont = CGrfxFontDesc();
        throw std::runtime_error("export failed");
    } catch (const std::runtime_error&) {
    }
    ExpectSameFields(set, before);
}

}  // namespace
}  // namespace test
