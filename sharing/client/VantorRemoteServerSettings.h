#pragma once
// A sharing server's administration data, its users and announcements, as one XML document under a
// lock, read from and written to "Settings.bin": a cabinet holding "Settings.xml", enciphered under the
// installation setting "ServerSettingsPassPhrase". The pass phrase is the one the servers outside this
// program share, so that their files open: compatibility, not protection.
//
// A holder edits the document it is given in place (the settings a server sent), or one of its own.
// A file that could not be read is never written over by the holder that failed to read it, so that
// its accounts are not replaced by an empty list; a save goes to a file beside the target first.

#include "foundation/threads/UtilThreadSafe.h"
#include "foundation/xml/DataMemoryXml.h"
#include "platform/mfc/values/OleDateTime.h"
#include "platform/mfc/values/String.h"

class CVantorRemoteServerSettings : public CUtilThreadSafeCriticalSection {
public:
    // An empty document of its own.
    CVantorRemoteServerSettings();
    // The caller's document, which outlives the holder.
    explicit CVantorRemoteServerSettings(CDataMemoryXml& document);
    CVantorRemoteServerSettings(const CVantorRemoteServerSettings&) = delete;
    CVantorRemoteServerSettings& operator=(const CVantorRemoteServerSettings&) = delete;

    // The first "settings" element at any depth; made with the program's version when there is none.
    CDataXml::xml_node GetSettingsNode();

    // An empty path is the default one. A missing file gives an empty document and true; a file that
    // cannot be read gives an empty document and false, and is not retried until its time changes.
    bool Load(const CString& path = CString());
    // False, with the file as it was, when the write failed or the file is the one the last load could
    // not read.
    bool Save(const CString& path = CString());
    // Loads the default file when its last-write time is not the one recorded; a missing file keeps
    // the document.
    void ReloadIfChanged();

    CDataMemoryXml& GetDocument() { return m_document; }

    // The application's server folder followed by "Settings.bin"; empty without an application.
    static CString GetDefaultPath();

private:
    CDataMemoryXml m_ownDocument;
    CDataMemoryXml& m_document;
    // The file's last-write time at the last load or save, local time to the second.
    COleDateTime m_recordedTime{2019, 1, 1, 0, 0, 0};
    // The file the last load could not read: saving over it would lose what it holds.
    CString m_unreadPath;
};
