/*
 * Tests for a module by importing it in a child interpreter; exit code 0 means yes, and no
 * configured interpreter means no.
 */
#include "tests/support/SystemPython.h"

#include "tests/support/CommandOutput.h"

const std::string& SystemPython()
{
    static const std::string python = VANTOR_SYSTEM_PYTHON;
    return python;
}

bool SystemPythonHas(const std::string& module)
{
    return !SystemPython().empty()
           && RunShellCommand("'" + SystemPython() + "' -c 'import " + module + "' >/dev/null 2>&1").exitCode == 0;
}
