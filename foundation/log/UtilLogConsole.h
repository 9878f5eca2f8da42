#pragma once
// The console sink: the message of every entry, one line each, to the console of the process that
// started the program. That console is the error output when it leads to a terminal or a pipe; a
// program started from the desktop, whose error output goes to a file, a socket or nowhere, has none,
// and the sink writes nothing. A run that only the command line starts has its console in the error
// output wherever it leads, a file too. The error output keeps the standard output free for what a
// command-line run puts out itself.

#include "foundation/log/UtilLog.h"

class CUtilLogConsole : public CUtilLog {
public:
    enum class Reach { terminalOrPipe, anyErrorOutput };

    explicit CUtilLogConsole(Reach reach = Reach::terminalOrPipe);

private:
    // Writes the message as UTF-8 and a line feed, the line end of a terminal here; level and user are
    // not written.
    void WriteEntry(int level, const CString& user, const CUtilLogMessage& message) override;

    int m_console = -1;  // the error output's descriptor, -1 without a console
};
