#pragma once
// The name of a timetable file as the program passes it around by value: where it lives, the digest
// of its password, and what its container header says. The password itself is never kept.

#include "foundation/container/DataContainerFile.h"
#include "platform/mfc/values/String.h"

// The key of the password digests, a setting of the installation (FilePasswordKey) whose default
// every existing file's parts are enciphered under. Never written anywhere.
extern const CString g_strFilePasswordKey;

// What stands for a password everywhere: the Base64 HMAC-SHA1 of its UTF-16 units under the key.
CString GetPasswordDigest(const CString& password, const CString& key = g_strFilePasswordKey);

class CVantorFileDesc {
public:
    CVantorFileDesc() = default;
    // The password entry is kept as given: a digest, empty (to be asked) or one blank (nothing to ask).
    CVantorFileDesc(const CString& path, const CString& password, int passwordLength);

    // The same path and password entry, compared exactly; the server, id, flags and header aside.
    bool IsSameFile(const CVantorFileDesc& other) const;
    // The server, path and password entry on three lines: the file map's key of the file's document.
    CString GetKey() const;

    // The password entry becomes the digest of the password, the length its length.
    void SetPassword(const CString& password);
    bool HasEmptyPassword() const;

    // By the extension in any case: the plain XML files of earlier formats, which carry no password,
    // and the files of the maker's other product.
    bool IsLegacyXmlFile() const;
    bool IsVembrel8File() const;
    // Whether the container header marks a file stored without a password, or a local container's
    // header part opens under the empty password; a local file's header is read first while the one
    // held is not valid. Unreadable (false) when that read fails.
    bool IsStoredWithoutPassword(bool& readable);

    CString m_strServer;  // empty for a local file
    CString m_strPath;
    CString m_strPassword;
    int m_nPasswordLength = -1;  // -1 while no password was set
    int m_nFileID = -1;          // -1 for a local file
    int m_nListIndex = -1;       // the entry of the list it was chosen from, -1 for none
    bool m_bReadOnly = false;
    bool m_bAskPassword = false;  // the password is asked for, whatever is known
    // A new, empty timetable that has no file yet: the document reads nothing from the disk for it.
    bool m_bNewFile = false;
    CDataContainerFileHeader m_header;
};
