#pragma once
// The newer program that a server runs, offered after an interactive log-in it kept out: Install
// downloads, verifies and extracts the package, closes every window through its own close and, once
// the last has ended, starts the new program, which copies itself over the installation; the manual link opens in the browser when it is an https link on the upgrade
// host. Without an upgrade key, or where the program folder is not the user's to write, nothing is
// installed: the window says where upgrades come from, with the manual link at most.

#include "sharing/client/VantorInstallPackage.h"

class CWnd;

struct CVantorUpgradeOfferData {
    CString serverVersion;
    // The package's link and pass phrase, as the server sent them.
    CString packageLink;
    CString passPhrase;
    CString manualLink;
};

class CVantorUpgradeOffer {
public:
    static constexpr int kInstallAnswer = 1;
    static constexpr int kCancelAnswer = 2;
    static constexpr int kManualAnswer = 3;

    // The program file whose folder gets "Upgrade\".
    CVantorUpgradeOffer(CVantorUpgradeOfferData offer, CVantorUpgradeSettings settings, const CString& programFile);

    // Without a key and the upgrade host nothing of the server's is offered.
    bool HasKey() const;
    // The key, and the program folder the user's to write.
    bool CanInstall() const;
    // Only an https link on the upgrade host is followed.
    bool CanOpenManualLink() const;
    // The window's markup.
    CString Markup() const;

    // Modal at the anchor, over the parent; true when the new program waits for the windows to close.
    bool Run(const RECT& anchor, CWnd* parent) const;

private:
    bool StartInstallPackageDownload(const RECT& anchor, CWnd* parent) const;

    const CVantorUpgradeOfferData m_offer;
    const CVantorUpgradeSettings m_settings;
    const CString m_programFile;
    const bool m_folderWritable;
};
