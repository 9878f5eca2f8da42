#pragma once
// The announcements a server shows the users who connect: a title and a text each, read from and
// written back to the settings' "announcements" element. One added here comes first.

#include "sharing/dialogs/VantorDlgServerSettings.h"

class CVantorDlgServerAnnouncements : public CVantorDlgServerSettings {
public:
    static constexpr DWORD kTitleRow = 5;
    static constexpr DWORD kTextRow = 6;
    // The rows below the text that it covers, so that it is four rows high.
    static constexpr int kTextFillerRows = 3;

    explicit CVantorDlgServerAnnouncements(CVantorRemoteServerSettings* settings);
    ~CVantorDlgServerAnnouncements() override;

    // One announcement's rows: right after the Add link, or after the others.
    HTREEITEM AddAnnouncementRow(const CString& title, const CString& text, bool expanded, bool first);

protected:
    void FillFromSettings() override;
    void SaveToSettings() override;
    void OnAddClicked() override;
};
