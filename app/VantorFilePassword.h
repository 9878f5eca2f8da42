#pragma once
// The password step of opening or creating a timetable file, and the name and password of a file
// uploaded to the sharing server: which files are asked for a password, and what the answers do to
// the file's descriptor. The two dialogs are the dialogs layer's, reached through the interface below
// that it installs as the program starts; until then nothing can be asked, and every question ends as
// a cancel.

#include "platform/mfc/values/String.h"

class CVantorFileDesc;

// The password dialog and the file-name dialog.
class CVantorPasswordDialogs {
public:
    struct PasswordQuestion {
        bool newFile = false;  // asked twice, the two entries the same
        CString prompt;
        CString fileTitle;
        bool retry = false;  // the password given before did not open the file
        bool strong = false;  // a new file's password must pass IsStrongPassword
    };
    struct FileNameQuestion {
        CString name;
        bool withPassword = false;
        bool strong = false;
        CString note;  // shown with the name; empty for none
    };

    // False when cancelled; else the entry, which may be empty.
    virtual bool AskPassword(const PasswordQuestion& question, CString& password) = 0;
    virtual bool AskFileName(const FileNameQuestion& question, CString& name, CString& password) = 0;

protected:
    ~CVantorPasswordDialogs() = default;
};

// Null removes them.
void SetPasswordDialogs(CVantorPasswordDialogs* dialogs);

struct CVantorPasswordAnswer {
    bool accepted = false;  // the descriptor carries the password entry to open with
    bool asked = false;     // the user was asked, so a wrong password may be asked for again
    bool readable = true;   // false: the file's header could not be read, nothing was asked
};

// A legacy XML file, and without retry a file stored without a password, take the empty password
// unasked; otherwise the user is asked, and a cancel leaves the descriptor as it was.
CVantorPasswordAnswer AskFilePassword(CVantorFileDesc& desc, bool newFile, bool retry);
// The name field preset to the name; on OK the name becomes the path and, with the password fields,
// the entry the password. False, the descriptor unchanged, when cancelled.
bool AskFileName(CVantorFileDesc& desc, bool withPassword, const CString& name);
// The name field preset to the name, with the note; on OK the name becomes the one entered. False, the
// name unchanged, when cancelled.
bool AskNewFileName(CString& name, const CString& note);

// Whether a new file's password must be strong: for no path.
bool RequiresStrongPassword(const CString& path);
// At least 6 characters, a digit among them and a character that is not one.
bool IsStrongPassword(const CString& password);
