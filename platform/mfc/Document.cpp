/*
 * Ties a document's life to its list of views. AddView and RemoveView link both sides and then
 * call OnChangedViewList, which closes the document once the list is empty and m_bAutoDelete is
 * set. OnCloseDocument takes down the remaining frames and may delete the object, so a caller must
 * not touch the document after it.
 */
#include "platform/mfc/Document.h"

#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/View.h"
#include "platform/mfc/WinApp.h"

#include <algorithm>
#include <utility>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

CDocument::~CDocument()
{
    if (m_pDocTemplate != nullptr)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetPathName(LPCTSTR path, BOOL addToRecent)
{
    m_strPathName = path;
    // ReverseFind gives -1 when there is no separator, and Mid(0) then keeps the whole path. For
    // C:\a\b.txt the last one is at 4 and the title is b.txt.
    const int folderEnd = std::max(m_strPathName.ReverseFind(L'\\'), m_strPathName.ReverseFind(L'/'));
    SetTitle(m_strPathName.Mid(folderEnd + 1));
    if (addToRecent)
        if (CWinApp* const application = AfxGetApp())
            application->AddToRecentFileList(m_strPathName);
}

void CDocument::SetTitle(LPCTSTR title)
{
    m_strTitle = title;
    for (POSITION position = GetFirstViewPosition(); position != nullptr;)
        if (CFrameWnd* const frame = GetNextView(position)->GetParentFrame())
            frame->DelayUpdateFrameTitle();
}

BOOL CDocument::IsModified()
{
    return m_bModified;
}

void CDocument::SetModifiedFlag(BOOL modified)
{
    m_bModified = modified;
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR)
{
    DeleteContents();
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    // The views' going must not close the document a second time.
    const BOOL autoDelete = std::exchange(m_bAutoDelete, FALSE);
    // Starts from the head each time, because destroying one frame can remove several views and
    // would invalidate a saved position.
    while (!m_viewList.IsEmpty()) {
        CView* const view = static_cast<CView*>(m_viewList.GetHead());
        CFrameWnd* const frame = view->GetParentFrame();
        if (frame != nullptr)
            frame->DestroyWindow();
        else
            view->DestroyWindow();
        // A view without a window stays, unless it is let go here.
        if (!m_viewList.IsEmpty() && m_viewList.GetHead() == view)
            RemoveView(view);
    }
    m_bAutoDelete = autoDelete;
    // Called before the delete: from the base destructor a derived override would no longer run.
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

void CDocument::DeleteContents() {}

BOOL CDocument::SaveModified()
{
    return TRUE;
}

BOOL CDocument::CanCloseFrame(CFrameWnd* frame)
{
    // One view in another frame is enough: the document stays open there and need not be saved
    // yet.
    for (POSITION position = GetFirstViewPosition(); position != nullptr;)
        if (GetNextView(position)->GetParentFrame() != frame)
            return TRUE;
    return SaveModified();
}

void CDocument::AddView(CView* view)
{
    m_viewList.AddTail(view);
    view->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* view)
{
    const POSITION position = m_viewList.Find(view);
    if (position == nullptr)
        return;
    m_viewList.RemoveAt(position);
    // Cleared before the call below, which may delete the document.
    view->m_pDocument = nullptr;
    OnChangedViewList();
}

void CDocument::OnChangedViewList()
{
    if (m_viewList.IsEmpty() && m_bAutoDelete)
        OnCloseDocument();
}

BOOL CDocument::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    return CCmdTarget::OnCmdMsg(id, code, extra, handlerInfo) ||
           (m_pDocTemplate != nullptr && m_pDocTemplate->OnCmdMsg(id, code, extra, handlerInfo));
}
