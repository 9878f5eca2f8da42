#pragma once
// The framework's document: what its views show, with its path, title and modified flag, and the
// list of those views. The last view to go closes the document, which then deletes itself when it
// is m_bAutoDelete (a template's documents are). Commands that reach a document go to its own map,
// then to its template's.

#include "platform/mfc/CmdTarget.h"
#include "platform/mfc/values/List.h"
#include "platform/mfc/values/String.h"

class CDocTemplate;
class CFrameWnd;
class CView;

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)

public:
    CDocument() = default;
    // Leaves its template's list; its views must have gone.
    ~CDocument() override;

    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    // The title becomes the path's file name; with addToRecent the path joins the application's
    // recent-file list.
    virtual void SetPathName(LPCTSTR path, BOOL addToRecent = TRUE);
    const CString& GetPathName() const { return m_strPathName; }
    // The frames showing the document take the new title at their next idle time.
    virtual void SetTitle(LPCTSTR title);
    const CString& GetTitle() const { return m_strTitle; }
    virtual BOOL IsModified();
    virtual void SetModifiedFlag(BOOL modified = TRUE);

    // A fresh document: its contents deleted, its path empty, unmodified. FALSE refuses it.
    virtual BOOL OnNewDocument();
    // An existing file as the document. The documents of this system read their files themselves:
    // the base only starts afresh.
    virtual BOOL OnOpenDocument(LPCTSTR path);
    // Closes the frames that show the document, deletes its contents, and the document itself when
    // it is m_bAutoDelete.
    virtual void OnCloseDocument();
    virtual void DeleteContents();
    // Whether the document may close. The documents of this system save themselves: the base
    // answers TRUE.
    virtual BOOL SaveModified();
    // Whether the frame may close: asks SaveModified when it is the document's last frame.
    virtual BOOL CanCloseFrame(CFrameWnd* frame);

    // The view's m_pDocument points here from now on.
    void AddView(CView* view);
    // The last view removed closes the document.
    void RemoveView(CView* view);
    POSITION GetFirstViewPosition() const { return m_viewList.GetHeadPosition(); }
    CView* GetNextView(POSITION& position) const { return static_cast<CView*>(m_viewList.GetNext(position)); }
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

    BOOL m_bAutoDelete = TRUE;
    CDocTemplate* m_pDocTemplate = nullptr;  // set by the template that holds the document

protected:
    // After a view joined or left: the document closes when none is left.
    virtual void OnChangedViewList();

    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified = FALSE;
    CPtrList m_viewList;
};
