#pragma once
// The windows of a program started by a test, as the X server shows them: for the tests that drive
// the real program by its windows' places and titles.

#include <sys/types.h>

#include <string>
#include <vector>

namespace x11::test {

struct ShownWindow {
    unsigned long id = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string title;
};

// The number after the label in xwininfo's answer; -1 without the label.
int InfoNumber(const std::string& info, const std::string& label);

// The program's windows that show, with their places on the screen and their titles.
std::vector<ShownWindow> ShownWindows(pid_t program);

}  // namespace x11::test
