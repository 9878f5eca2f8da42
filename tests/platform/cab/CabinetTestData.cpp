/*
 * Makes file contents from a size, or a size and a seed, so a test can call again with the same
 * arguments to get the bytes it expects.
 */
#include "tests/platform/cab/CabinetTestData.h"

#include <random>

std::string TimetableText(std::size_t size)
{
    std::string text;
    for (int line = 0; text.size() < size; ++line)
        text += "\t<Lesson Id=\"" + std::to_string(line) + "\" Room=\"R" + std::to_string(line * 7 % 113) +
                "\" Teacher=\"T" + std::to_string(line * 13 % 71) + "\"/>\n";
    // The loop ends with a whole line, so the cut may fall inside an element.
    text.resize(size);
    return text;
}

std::string RandomBytes(std::size_t size, unsigned seed)
{
    std::mt19937 generator(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(generator());
    return bytes;
}
