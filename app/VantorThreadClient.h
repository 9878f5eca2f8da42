#pragma once
// The sharing client of an application thread, as the shell holds it: the connection that the
// document asks of its thread, the user it logged in as, and its release as the thread or its window
// ends. The sharing layer connects a thread with one; until it comes no thread has any.

#include "document/VantorAppThread.h"

class CVantorThreadClient : public CVantorThreadConnection {
public:
    virtual CString GetLoginName() const = 0;
    // Neither deferred nor waited for; the thread forgets the client at once.
    virtual void Release() = 0;

protected:
    ~CVantorThreadClient() = default;
};
