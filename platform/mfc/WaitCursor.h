#pragma once
// The application's wait cursor for the life of the object, around long work in one scope.

class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

    // Shows it again after something else, a message box say, set the cursor.
    void Restore();
};
