#pragma once
// What the server administration dialogs (users, announcements) share: a property tree over rows of
// their own, a header with its Add link, records each ending in a Delete link that a balloon asks
// about with Yes and No, and the settings holder they edit: the caller's, or an empty one of their own.
// Nothing reaches the settings document before OK.

#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeOwner.h"
#include "foundation/xml/DataXml.h"
#include "views/dialogs/VantorDlgProperties.h"

#include <memory>

class CVantorRemoteServerSettings;

class CVantorDlgServerSettings : public CVantorDlgProperties, public CDataTreeOwner {
public:
    static constexpr DWORD kHeaderRow = 2;
    static constexpr DWORD kAddRow = 3;
    static constexpr DWORD kDeleteRow = 4;
    static constexpr UINT kYesCommand = 2616;
    static constexpr UINT kNoCommand = 2617;
    static constexpr int kTreeHeight = 300;
    // How long the Delete balloon waits for its answer.
    static constexpr int kDeleteTipTime = 4000;

    ~CVantorDlgServerSettings() override;

    // OK writes the rows into the settings first.
    void OnAnswer(int result) override;

    CVantorRemoteServerSettings& GetSettings() { return *m_settings; }
    HTREEITEM GetHeaderRow() const { return m_header; }

protected:
    // A null holder is replaced by an empty one of the dialog's own.
    CVantorDlgServerSettings(UINT textPhrase, UINT captionPhrase, UINT style, UINT deleteQuestionPhrase,
        CVantorRemoteServerSettings* settings);

    BOOL OnInitDialog() override;

    virtual void FillFromSettings() = 0;
    virtual void SaveToSettings() = 0;
    virtual void OnAddClicked() = 0;
    // A record and its rows are about to go.
    virtual void OnRecordDeleting(HTREEITEM /*record*/) {}

    // A missing attribute reads as empty.
    static CString AttributeText(CDataXml::xml_node node, LPCTSTR name);
    // The child element named so of the settings, made anew as their last child after the old one went.
    CDataXml::xml_node ReplaceSettingsChild(LPCTSTR name);

    // A row of the text across both columns, a link drawn as a button when asked.
    HTREEITEM AddSpanningRow(const CString& text, DWORD data, HTREEITEM parent, HTREEITEM insertAfter, bool link);
    // The Delete link that ends a record's rows.
    void AddDeleteRow(HTREEITEM record);
    // Each record row below the header, in order.
    template <class Visit>
    void ForEachRecord(DWORD recordData, Visit visit) const
    {
        for (HTREEITEM row = CCtrlTree::GetChildItem(m_header); row != nullptr;
             row = CCtrlTree::GetNextSiblingItem(row, false)) {
            if (m_tree.GetItemData(row) == recordData)
                visit(row);
        }
    }
    // The row of the data word below the record, at any depth; null for none.
    HTREEITEM FindBelow(HTREEITEM record, DWORD data);
    // Rows came or went.
    void RefreshRows();
    // The first 40 pixels of the row's cell on the screen, the last 40 right to left.
    CRect TipAnchor(HTREEITEM row, int column) const;

    void OnLinkClicked(NMHDR* notification, LRESULT* result);
    LRESULT OnTipCommand(WPARAM command, LPARAM value);

    DECLARE_MESSAGE_MAP()

    CDataTree m_rows;
    HTREEITEM m_header = nullptr;

private:
    void AskDelete(HTREEITEM deleteRow);

    std::unique_ptr<CVantorRemoteServerSettings> m_ownSettings;
    CVantorRemoteServerSettings* m_settings;
    UINT m_deleteQuestionPhrase;
    // The Delete row the shown balloon asks about, and the number that balloon carries, so that the
    // answer of an older balloon deletes nothing.
    HTREEITEM m_deleteRow = nullptr;
    int m_deleteAsked = 0;
};
