#pragma once
// The print/export dialog's Email and Message pages: twins that edit what the e-mail and Telegram
// senders deliver for the current set (the message, the attachment kinds and the user's own files;
// the Email page also the sender, the reply address and the subject) in a property tree above the
// message editor. The account they send through is the Settings page's.

#include "controls/views/CtrlSplit.h"
#include "export/PrintExpSendPage.h"
#include "foundation/data/DataObjStrs.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeOwner.h"
#include "platform/mfc/values/Array.h"

#include <functional>

class CCtrlRichEditView;
class CCtrlTree;
class COptExport;
class COptExports;

class CPrintExpSenderView : public CPrintExpSendPage, public CDataTreeOwner {
public:
    static constexpr UINT kTreeId = 373;
    // The Email page's items of the sender, by kind; the message editor's number as a field.
    static constexpr int kFieldFrom = 1;
    static constexpr int kFieldFromAddress = 2;
    static constexpr int kFieldReplyTo = 3;
    static constexpr int kFieldSubject = 4;
    static constexpr int kFieldMessage = 10;

    // The item kinds of a page and the set's fields it edits.
    struct Layout {
        UINT templateId = 0;
        bool senderItems = false;  // the Email page's kinds 1 to 4
        int imageKind = 0;
        int documentKind = 0;
        int calendarKind = 0;
        int fileKind = 0;
        int addKind = 0;
        CString COptExport::*message = nullptr;
        bool COptExport::*attachImage = nullptr;
        bool COptExport::*attachDocument = nullptr;
        bool COptExport::*attachCalendar = nullptr;
        CDataObjStrs COptExport::*files = nullptr;
    };

    void OnInitialUpdate() override;
    int OnSetActive() override;
    void ReloadSettings() override { Refresh(); }
    bool StoreSettings() override { return SaveToSettings(); }
    void PointAtField(int item, const CString& text, int timeout) override;

    void Refresh();
    // Nothing without the page's window.
    void FillFromSettings();
    // True; without the window nothing is written.
    bool SaveToSettings();
    void FitTreePane();

    // Null before the page's window is made.
    CCtrlTree* GetTree() const;
    CCtrlRichEditView* GetEditor() const;
    // The files the user chose to add, in the chooser's order; false when cancelled. The program's
    // file dialog by default.
    std::function<bool(CWnd& parent, CStringArray& paths)> m_chooseFiles;

protected:
    CPrintExpSenderView(COptExports& sets, const Layout& layout);

    void OnTreeLinkClicked(NMHDR* header, LRESULT* result);
    void OnTreeCheckChanged(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    COptExport& Set() const;
    void CreatePanes();
    void InsertItems();
    HTREEITEM FindKind(int kind) const;
    // The extra-file items in line with the set's paths.
    void MatchFileItems(const CDataObjStrs& paths);
    void InsertFileItem(const CString& path);
    void UpdateActionButton();

    COptExports& m_sets;
    const Layout m_layout;
    CCtrlSplit m_split;
    CDataTree m_items;
    CSize m_layoutSize;
};

class CPrintExpEmailView final : public CPrintExpSenderView {
public:
    explicit CPrintExpEmailView(COptExports& sets);
};

class CPrintExpTelegramView final : public CPrintExpSenderView {
public:
    explicit CPrintExpTelegramView(COptExports& sets);
};

// The makers of both pages, for the dialog (SetPrintExpSendPageMakers).
const CPrintExpSendPageMakers& GetPrintExpSenderPageMakers();
