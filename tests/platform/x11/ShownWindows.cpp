/*
 * Lists a program's visible windows by running xdotool for their ids and titles and xwininfo for
 * their places and sizes, then picks the numbers out of the printed text.
 */
#include "tests/platform/x11/ShownWindows.h"

#include "tests/platform/x11/VirtualDisplay.h"

#include <cstdlib>
#include <sstream>

namespace x11::test {

int InfoNumber(const std::string& info, const std::string& label)
{
    const size_t at = info.find(label);
    // Reads after the first match: the label "X=" in "X=12" gives 12, and atoi stops at the first
    // character that is no digit.
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + label.size());
}

std::vector<ShownWindow> ShownWindows(pid_t program)
{
    std::vector<ShownWindow> shown;
    std::istringstream ids(
        RunCommand("xdotool search --onlyvisible --pid " + std::to_string(program) + " 2>/dev/null").output);
    // Ends at the first word that is no number, so empty output gives no windows. A window that
    // closes between the commands is still listed, with -1 for its numbers.
    for (unsigned long id = 0; ids >> id;) {
        const std::string info = RunCommand("xwininfo -id " + std::to_string(id)).output;
        std::string title = RunCommand("xdotool getwindowname " + std::to_string(id) + " 2>/dev/null").output;
        if (!title.empty() && title.back() == '\n')
            title.pop_back();
        shown.push_back({id, InfoNumber(info, "Absolute upper-left X: "), InfoNumber(info, "Absolute upper-left Y: "),
            InfoNumber(info, "Width: "), InfoNumber(info, "Height: "), title});
    }
    return shown;
}

}  // namespace x11::test
