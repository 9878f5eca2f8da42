#pragma once
// The table of the program's drawn pictures (resources/icons/images.txt) as the tests read it: the
// strips with the classes and sets they are drawn in and the indexes that the table names, the
// cursors with their hot spots, and the drawings.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

struct PictureStrip {
    std::wstring source;  // as the image lists load it: "Icons\Tree.png", "PNG:combinations_anim.png"
    int minClass = 0;
    int maxClass = 0;
    int sets = 0;
    std::set<int> images;
};

struct PictureTable {
    std::vector<PictureStrip> strips;
    std::map<int, std::string> cursorHotSpots;  // by id, "x,y"
    std::set<std::string> drawings;             // the files the lines name, from the table's folder
};

// Lines that are neither strips, images nor cursors are left out: the build step rejects them.
PictureTable ReadPictureTable(const std::filesystem::path& file);

// The strip of the source, null when the table has none.
const PictureStrip* FindPictureStrip(const PictureTable& table, const std::wstring& source);
