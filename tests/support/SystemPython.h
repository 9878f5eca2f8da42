#pragma once
// The python3 of Debian's packages, which holds the modules the tests read the program's files with
// (icalendar, pyftpdlib, botocore), whatever python3 comes first on the path.

#include <string>

// Empty when /usr/bin/python3 was not there at configure time.
const std::string& SystemPython();
// Whether that python3 imports the module.
bool SystemPythonHas(const std::string& module);
