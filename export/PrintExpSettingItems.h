#pragma once
// The items of the settings tree of the print/export dialog, each named by the number that its row
// carries as data and that a run names when it had nothing to export; and the small formats that the
// items and their choice lists share.

#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <vector>

enum PrintExpSettingItem : DWORD {
    kSetSchedule = 1, kSetReport = 2, kSetContents = 3, kSetChanges = 4, kSetTime = 5, kSetOptions = 6,
    kSetName = 7, kSetTarget = 8, kSetPdfDevice = 9, kSetTotals = 10, kSetOwnCells = 11, kSetOwnColumns = 12,
    kSetBlockedCells = 13, kSetOnlyChangedTables = 14, kSetOnlyChangedCells = 15, kSetResources = 18,
    kSetFirstKind = 19, kSetLastResourceKind = 24, kSetActivities = 25, kSetPerFile = 26, kSetPerPage = 27,
    kSetTerms = 29, kSetDays = 30, kSetScheduledDays = 31, kSetScheduledTimes = 32, kSetWeekdays = 33,
    kSetPerTime = 34, kSetPeriods = 35, kSetStartTime = 36, kSetEndTime = 37, kSetColor = 38,
    kSetLineThickness = 39, kSetCellPadding = 40, kSetFont = 41, kSetFontStep = 42, kSetSmallestFont = 43,
    kSetWordWrap = 44, kSetAdjustCells = 45, kSetAlignCells = 46, kSetTables = 47, kSetTablesPerPage = 48,
    kSetTablesHorz = 49, kSetTablesVert = 50, kSetPagesPerTable = 51, kSetPagesHorz = 52, kSetPagesVert = 53,
    kSetCells = 54, kSetTrimImages = 55, kSetSkipEmpty = 56, kSetOrientation = 57, kSetMarginTop = 58,
    kSetMarginLeft = 59, kSetMarginBottom = 60, kSetMarginRight = 61, kSetPaperSize = 62, kSetCover = 63,
    kSetHeader = 64, kSetHeaderImage = 65, kSetFooter = 66, kSetFooterImage = 67, kSetDecoration = 72,
    kSetSlideSeconds = 73, kSetAutoImageSize = 74, kSetFixedImageSize = 75, kSetImageWidth = 76,
    kSetImageHeight = 77, kSetAutoScroll = 79, kSetAutoRefresh = 80, kSetEmailProvider = 81,
    kSetSmtpServer = 82, kSetSmtpPort = 83, kSetSmtpSecurity = 84, kSetSmtpLogin = 85, kSetSmtpPassword = 86,
    kSetBot = 87, kSetBotToken = 88, kSetBotHelp = 89, kSetCountryCode = 91, kSetDelimiter = 92,
    kSetFixedWidth = 93, kSetFieldBeginning = 94, kSetFieldEnding = 95, kSetAxes = 96, kSetFirstAxes = 97,
    kSetLastAxes = 104, kSetNoTimeAxis = 105, kSetVaultFiles = 106, kSetVaultSettings = 107,
    kSetVaultUser = 108, kSetVaultPassword = 109, kSetPublish = 110, kSetNoPublish = 111, kSetCloud = 112,
    kSetOtherFolder = 113, kSetSubfolder = 114, kSetCatalog = 115, kSetBucket = 116, kSetBucketFolder = 117,
    kSetAccessKey = 118, kSetSecretKey = 119, kSetFtpHost = 120, kSetFtpPort = 121, kSetFtpPassive = 122,
    kSetFtpFolder = 123, kSetFtpUser = 124, kSetFtpPassword = 125, kSetPartnerUser = 126,
    kSetPartnerPassword = 127, kSetPlainLogin = 128, kSetPlainFtp = 129,
};

// The contents of a set, the report of the schedule, and the phrases that the items share.
inline constexpr int kContentTimetables = 1;
inline constexpr int kReportOfSchedule = 12;
inline constexpr UINT kPhraseYesText = 2616;
inline constexpr UINT kPhraseNoText = 2617;
inline constexpr UINT kPhraseNoneText = 5238;
inline constexpr UINT kPhraseCentimetreUnit = 1790;

// The data words of the colour list are the phrases of its entries.
enum PrintExpColorChoice : DWORD { kColorYes = 3395, kColorSame = 6492, kColorGray = 5734, kColorWhite = 5735 };
// The paper list's entry of a size of the user's own.
inline constexpr DWORD kCustomPaper = 256;

// A font step with its sign, the sign after the number in a right-to-left interface.
CString FormatFontStep(int step);
// Tenths of a centimetre with one decimal and the unit, the unit first in a right-to-left interface.
CString FormatCentimetres(int tenths);
// A custom paper size, "21.0 x 29.7 cm".
CString FormatCustomPaper(int widthTenths, int heightTenths);
// What a text field may begin or end with: none, the quotes and the brackets.
std::vector<CString> GetFieldMarks(bool beginnings);
// A secret as the password fields show it, one mark per character.
CString MaskSecret(const CString& secret);
