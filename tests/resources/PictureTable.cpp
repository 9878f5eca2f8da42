/*
 * Splits each line of a text table at " | " and picks its record by the first field together with
 * the number of fields. An image line joins the strip read last before it, so the order of lines
 * matters.
 */
#include "tests/resources/PictureTable.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> TableFields(const std::string& line)
{
    // The rest after the last separator is pushed too, so even an empty line gives one field and
    // fields[0] exists.
    std::vector<std::string> fields;
    std::string rest = line;
    for (size_t bar; (bar = rest.find(" | ")) != std::string::npos; rest.erase(0, bar + 3))
        fields.push_back(rest.substr(0, bar));
    fields.push_back(rest);
    return fields;
}

}  // namespace

PictureTable ReadPictureTable(const std::filesystem::path& file)
{
    PictureTable table;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> fields = TableFields(line);
        if (fields[0] == "strip" && fields.size() == 4) {
            PictureStrip strip;
            strip.source.assign(fields[1].begin(), fields[1].end());
            char dash = 0;
            // "2-5" gives minClass 2 and maxClass 5, with dash taking the character between.
            std::istringstream(fields[2]) >> strip.minClass >> dash >> strip.maxClass;
            strip.sets = std::stoi(fields[3]);
            table.strips.push_back(std::move(strip));
        } else if (fields[0] == "image" && fields.size() == 5 && !table.strips.empty()) {
            table.strips.back().images.insert(std::stoi(fields[1]));
            // Without a space find gives npos, and the whole field is kept.
            table.drawings.insert(fields[4].substr(0, fields[4].find(' ')));
        } else if (fields[0] == "cursor" && fields.size() == 6) {
            table.cursorHotSpots[std::stoi(fields[1])] = fields[2];
            table.drawings.insert(fields[5].substr(0, fields[5].find(' ')));
        }
    }
    return table;
}

const PictureStrip* FindPictureStrip(const PictureTable& table, const std::wstring& source)
{
    // The pointer returned points into table.strips, so it holds only while the table lives and
    // its strips are unchanged.
    const auto found = std::ranges::find(table.strips, source, &PictureStrip::source);
    return found == table.strips.end() ? nullptr : &*found;
}
