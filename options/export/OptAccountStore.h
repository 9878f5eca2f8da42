#pragma once
// What this user keeps of a shared document's print and export sets out of the document itself: one
// private file of the data folder, with the values per document, set and field. Values never reach a log.

#include "platform/mfc/values/String.h"

#include <filesystem>

class COptAccountStore {
public:
    // The file that the user's store lives in.
    static std::filesystem::path GetUserFile();

    // The store of one document, by its file key.
    COptAccountStore(std::filesystem::path file, const CString& documentKey);

    // Empty when there is none, and when the file cannot be read.
    CString Find(const CString& setName, const CString& field) const;
    // An empty value removes the field. False when the file cannot be written; it stays as it was.
    bool Store(const CString& setName, const CString& field, const CString& value) const;

    // What the user allows a server, whatever the document: both are off until allowed.
    enum class Permission {
        PlainLogin,  // an SMTP log-in over a connection that does not protect the password
        PlainFtp,
    };
    bool IsAllowed(Permission permission, const CString& server) const;
    bool SetAllowed(Permission permission, const CString& server, bool allowed) const;

private:
    CString SectionName(const CString& setName) const;
    CString FindIn(const CString& section, const CString& field) const;
    bool StoreIn(const CString& section, const CString& field, const CString& value) const;

    std::filesystem::path m_file;
    CString m_documentKey;
};
