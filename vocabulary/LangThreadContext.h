#pragma once
// What the phrase lookup asks about the calling thread: the orientation its application thread shows,
// and the phrases of its document's institution, which come before the UI language's. The application
// shell installs it as it starts; tests install their own. Without one every thread is a thread
// without an application thread and without an institution.

#include "platform/ui/WindowTypes.h"

class CLangPhrases;

class CLangThreadContext {
public:
    virtual ~CLangThreadContext() = default;

    // The orientation index of the calling thread's application thread (for a working thread, of the
    // application thread that started it); -1 when there is none.
    virtual int GetThreadOrientation() const = 0;
    // The phrase table of the vocabulary of the institution of the calling thread's document; null
    // when the thread has no document.
    virtual const CLangPhrases* GetInstitutionPhrases() const = 0;
    // The main window of the calling thread's application thread, which the language switch starts its
    // walk from; null when there is none.
    virtual HWND GetThreadMainWindow() const { return nullptr; }
};

// Set at start-up before the first document thread; the context stays the caller's, and null takes it
// away again.
void SetLangThreadContext(const CLangThreadContext* context);
const CLangThreadContext* GetLangThreadContext();
