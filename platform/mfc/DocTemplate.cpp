/*
 * Builds a document, its frame and its view from run-time classes, and keeps the list of documents
 * that belong to the template. OpenDocumentFile runs the sequence: make and list the document,
 * fill it, make the frame around it, then do the first update. The list and each document's
 * m_pDocTemplate point at each other, and AddDocument and RemoveDocument change both under
 * m_docListLock.
 */
#include "platform/mfc/DocTemplate.h"

#include "platform/mfc/CreateContext.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/WinThread.h"
#include "platform/ui/windows/WindowStyles.h"

#include <memory>
#include <utility>

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT resourceId, const CRuntimeClass* documentClass, const CRuntimeClass* frameClass,
    const CRuntimeClass* viewClass)
    : m_nIDResource(resourceId)
    , m_pDocClass(documentClass)
    , m_pFrameClass(frameClass)
    , m_pViewClass(viewClass)
{
}

CDocTemplate::~CDocTemplate()
{
    // A document that outlives the template would otherwise keep a pointer to a deleted object.
    while (!m_docList.IsEmpty())
        static_cast<CDocument*>(m_docList.RemoveHead())->m_pDocTemplate = nullptr;
}

void CDocTemplate::AddDocument(CDocument* document)
{
    const std::lock_guard lock(m_docListLock);
    m_docList.AddTail(document);
    document->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* document)
{
    const std::lock_guard lock(m_docListLock);
    if (const POSITION position = m_docList.Find(document); position != nullptr)
        m_docList.RemoveAt(position);
    // Cleared even when the document was not in the list.
    document->m_pDocTemplate = nullptr;
}

POSITION CDocTemplate::GetFirstDocPosition() const
{
    const std::lock_guard lock(m_docListLock);
    return m_docList.GetHeadPosition();
}

CDocument* CDocTemplate::GetNextDoc(POSITION& position) const
{
    // GetNext returns the document at the position and moves the position on, to null after the
    // last one. The lock covers this one step, not the whole walk.
    const std::lock_guard lock(m_docListLock);
    return static_cast<CDocument*>(m_docList.GetNext(position));
}

CDocument* CDocTemplate::CreateNewDocument()
{
    // The class is checked before anything is made, because the static_cast below does not check
    // the object's type.
    if (m_pDocClass == nullptr || !m_pDocClass->IsDerivedFrom(RUNTIME_CLASS(CDocument)))
        return nullptr;
    CDocument* const document = static_cast<CDocument*>(m_pDocClass->CreateObject());
    if (document != nullptr)
        AddDocument(document);
    return document;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* document, CFrameWnd* other)
{
    if (m_pFrameClass == nullptr || !m_pFrameClass->IsDerivedFrom(RUNTIME_CLASS(CFrameWnd)))
        return nullptr;
    // Owns the frame through the early returns below, so a failed load deletes it; release at the
    // end hands it over to the caller.
    std::unique_ptr<CFrameWnd> frame(static_cast<CFrameWnd*>(m_pFrameClass->CreateObject()));
    if (frame == nullptr)
        return nullptr;
    CCreateContext context;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pCurrentDoc = document;
    context.m_pNewDocTemplate = this;
    context.m_pCurrentFrame = other;
    // A frame that fails is left, without a window, to be deleted here.
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, AfxGetMainWnd(), &context))
        return nullptr;
    return frame.release();
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, BOOL makeVisible)
{
    frame->InitialUpdateFrame(makeVisible);
}

BOOL CDocTemplate::SaveAllModified()
{
    // The lock is free again when SaveModified runs. The mutex is not recursive, so holding it
    // here would deadlock as soon as a save came back to the list. The position already names the
    // next document by then, so the one being asked may leave the list without breaking the walk.
    for (POSITION position = GetFirstDocPosition(); position != nullptr;)
        if (!GetNextDoc(position)->SaveModified())
            return FALSE;
    return TRUE;
}

CMultiDocTemplate::CMultiDocTemplate(UINT resourceId, const CRuntimeClass* documentClass,
    const CRuntimeClass* frameClass, const CRuntimeClass* viewClass)
    : CDocTemplate(resourceId, documentClass, frameClass, viewClass)
{
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR path, BOOL makeVisible)
{
    CDocument* const document = CreateNewDocument();
    if (document == nullptr)
        return nullptr;
    // The document is filled before any frame exists, so a failed load has no window to take down.
    if (!(path == nullptr ? document->OnNewDocument() : document->OnOpenDocument(path))) {
        delete document;
        return nullptr;
    }
    if (path != nullptr)
        document->SetPathName(path);
    // A view that fails after joining the document must not close it from under the template.
    const BOOL autoDelete = std::exchange(document->m_bAutoDelete, FALSE);
    CFrameWnd* const frame = CreateNewFrame(document, nullptr);
    // Put back before the result is looked at, so the document has its own setting again whether
    // the frame was made or not.
    document->m_bAutoDelete = autoDelete;
    if (frame == nullptr) {
        delete document;
        return nullptr;
    }
    InitialUpdateFrame(frame, makeVisible);
    return document;
}
