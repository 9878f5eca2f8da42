#pragma once
// Document templates: what the application makes for each document it shows, as run-time classes
// of the document, its frame and the view inside that frame, with the resource id of the frame's
// menu, accelerators and icon. OpenDocumentFile makes the three by dynamic creation, the frame
// getting the view through a CCreateContext; the multi-document template keeps every document it
// made until the document goes. Commands that reach a document go on to its template.

#include "platform/mfc/CmdTarget.h"
#include "platform/mfc/values/List.h"

#include <mutex>

class CDocument;
class CFrameWnd;

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)

public:
    // The documents still held let go of the template.
    ~CDocTemplate() override;

    CDocTemplate(const CDocTemplate&) = delete;
    CDocTemplate& operator=(const CDocTemplate&) = delete;

    // Documents come and go on the threads that show them: one at a time.
    virtual void AddDocument(CDocument* document);
    virtual void RemoveDocument(CDocument* document);
    // Each step of the walk reads the list under its lock, beside the threads that add and remove
    // documents; a position stays good while its document stays.
    POSITION GetFirstDocPosition() const;
    CDocument* GetNextDoc(POSITION& position) const;

    // A document of the template's class, held by the template; null when the class cannot be made.
    virtual CDocument* CreateNewDocument();
    // A frame of the template's class showing the document, made from the template's resource as a
    // window owned by the application's main window; null, with nothing left behind, when the frame or
    // its view cannot be made.
    virtual CFrameWnd* CreateNewFrame(CDocument* document, CFrameWnd* other);
    // The views' first update, then the frame shown and activated when visible.
    virtual void InitialUpdateFrame(CFrameWnd* frame, BOOL makeVisible = TRUE);
    // A new document with its frame and view: a fresh one without a path, else the file of the path.
    // Null, with nothing left behind, when any of them fails.
    virtual CDocument* OpenDocumentFile(LPCTSTR path, BOOL makeVisible = TRUE) = 0;
    // Asks each document whether it may close; FALSE as soon as one refuses.
    virtual BOOL SaveAllModified();

    UINT m_nIDResource;
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;

protected:
    CDocTemplate(UINT resourceId, const CRuntimeClass* documentClass, const CRuntimeClass* frameClass,
        const CRuntimeClass* viewClass);

    CPtrList m_docList;
    mutable std::mutex m_docListLock;
};

class CMultiDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CMultiDocTemplate)

public:
    CMultiDocTemplate(UINT resourceId, const CRuntimeClass* documentClass, const CRuntimeClass* frameClass,
        const CRuntimeClass* viewClass);

    CDocument* OpenDocumentFile(LPCTSTR path, BOOL makeVisible = TRUE) override;
};
