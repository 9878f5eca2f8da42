#pragma once
// The display options of the profile's section "Options" that start-up reads into the process-wide
// values every window reads, with the defaults the screen and the user's locale suggest.

class CWinApp;

// 100 for a primary work area at most 900 pixels high, 110 for one at most 1050, else 120.
int DefaultFontSize(int workAreaHeight);

// "FontSize", then the icon and colour styles: an icon style of 2 is the old look, which becomes the
// icon style 1 with the colour style 6, written back. The dark flag follows the colour style.
void ReadStyleOptions(CWinApp& app, int workAreaHeight);
// The clock, "FirstDayOfWeek" and "Tooltips", before the language is loaded.
void ReadLocaleOptions(CWinApp& app);
// The date order, the week numbering and "MonthDayTh", which needs the loaded language's name.
void ReadDateOptions(CWinApp& app);
