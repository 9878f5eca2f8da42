#pragma once
// The sharing dialog: without a document it fetches a shared file by its share code; with one it
// shares the document's file, or shows its share code and stops sharing it. The layouts switch in
// place as sharing starts or stops, and every failure is a balloon at the row it concerns.

#include "views/dialogs/VantorDlgProperties.h"

class CVantorDoc;

class CVantorDlgSharing : public CVantorDlgProperties {
public:
    static constexpr DWORD kShareLinkRow = 101;
    static constexpr DWORD kShareCodeRow = 102;
    static constexpr DWORD kStopLinkRow = 103;
    static constexpr DWORD kViewOnlyRow = 104;
    static constexpr UINT kStopYesCommand = 2616;
    static constexpr int kFailureTipTime = 5000;
    static constexpr int kStopTipTime = 4000;

    // Null: the open mode, which fetches by code.
    explicit CVantorDlgSharing(CVantorDoc* document);

    // Open mode: OK fetches the file of the code entered, and ends only when it came.
    void OnAnswer(int result) override;

    // The open mode's result: the fetched file and the View Only choice.
    CString fetchedFile;
    bool viewOnly = false;

protected:
    BOOL OnInitDialog() override;
    void OnTreeLinkClick(NMHDR* notification, LRESULT* result);
    void OnTreeCheckChanged(NMHDR* notification, LRESULT* result);
    LRESULT OnTipCommand(WPARAM command, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    void ShowOpenLayout();
    void ShowNotSharedLayout();
    void ShowSharedLayout();
    // The description above the tree, laid out again.
    void SetDescription(const CString& description);
    HTREEITEM AddLinkRow(DWORD itemData, UINT phrase, UINT imagePhrase);
    void AddHint(UINT phrase);
    void ShareFile();
    bool OpenByShareCode(const RECT& anchor);
    void ShowFailure(UINT phrase, const CString& failureText, DWORD row);
    void CopyShareCode();
    void StyleViewOnly(HTREEITEM row);

    CVantorDoc* const m_document;
    CString m_failureText;
};
