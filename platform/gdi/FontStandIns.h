#pragma once
// The faces that the program names, and the Debian faces that stand in for them. A face of the table
// counts as installed; Trebuchet MS and Segoe UI have no twin and are left out, so they count as not
// installed and draw as GDI maps a missing face. Each stand-in lists the families that draw it in
// order: its twin, its fallbacks, then the faces of the scripts the twins lack. The symbol faces draw
// the codes of SymbolCodes.h through the faces after their own.

#include <span>
#include <string_view>
#include <vector>

struct FontStandIn {
    std::wstring_view face;
    std::vector<std::string_view> families;
    bool symbol = false;
    bool alias = false;  // a name that stands for another face, which the families do not list
};

// Whether two face or family names are the same, case ignored.
bool SameFaceName(std::wstring_view first, std::wstring_view second);
// Of the face, its case ignored; null for a face the table does not know.
const FontStandIn* FindFontStandIn(std::wstring_view face);
// What draws a face that is neither in the table nor installed.
const FontStandIn& DefaultFontStandIn();
std::span<const FontStandIn> FontStandIns();
// The folders of the stand-ins' font files, which fontconfig is told of by path.
std::span<const char* const> FontStandInFolders();
