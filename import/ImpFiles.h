#pragma once

#include "foundation/data/DataTree.h"
#include "document/VantorImportItem.h"
#include "foundation/files/DataMemoryFiles.h"
#include "import/ImpExpVaults.h"
#include "import/ImpFieldNames.h"
#include "import/ImpFile.h"
#include "import/ImpLinkDownload.h"
#include "sharing/vault/VantorVaultSettings.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <memory>
#include <vector>

class CImpExpVault;
class CImpPreviewHost;
class CVantorVaultExchange;

// The sources of one import and the run that previews them: the previous sources go, a link is
// downloaded first, a definition's files are read in the order it gives, and every source is read
// into the preview tree. Tips report a failed fetch, only with a host.
class CImpFiles {
public:
    // The host may be null.
    CImpFiles(CDataTree& tree, CImpPreviewHost* host);
    ~CImpFiles();
    CImpFiles(const CImpFiles&) = delete;
    CImpFiles& operator=(const CImpFiles&) = delete;

    // The files of the list, separated by "|", or the selected definition's when the type is the
    // vault's, or the link's download when fetch is set. False when a fetch failed, with no sources.
    bool Run(const CString& fileList, int type, const RECT& anchor, bool fetch);
    // Drops the sources and their rows in the tree when asked, and the fetched files.
    void Clear(bool removeTreeItems);
    bool ReadAll(const RECT& anchor);
    // The download goes to the fetched files, under the link.
    bool FetchLink(const CString& url);
    // The files of the list from the selected definition's vault; on success the list holds the names
    // of the files fetched.
    bool FetchVault(const CString& term, CString& names);
    // Whether the selected definition has its user name and password and the list a file; the tip
    // points to the value missing when not.
    bool CheckVaultLogin(CString& names);
    bool HasNoMappedFields() const;
    // A preview imports nothing: the import's count is the server's.
    int GetImportedCount() const;
    void SetSkipLines(int count);

    // The settings of the sources, or of the template without any, with only the fields the user
    // mapped; into the output document, or without one into the current document's part "import".
    void SaveSettings(CDataMemoryXml* out);
    // The import definitions of the data folder, then the settings into the template.
    void LoadSettings(const CDataMemoryXml* in);
    // The user name typed for each definition, never its password.
    void WriteVaultsXml(CDataXml::xml_node settings) const;
    void ReadVaultsXml(CDataXml::xml_node settings);
    // One item per source for the sharing server. A source fetched or of a definition sends the
    // memory file of its name, never a disk file; only a file the user chose is read from the disk.
    // False, with the file's error, when a source's data cannot be read: nothing is to be sent then.
    bool BuildImportItems(bool cancel, std::vector<CVantorImportItem>& items, CString& error);

    // The message that shows the vault service's error: only the text of its "Message" element when it
    // has one, and as text, whatever markup it holds.
    static CString FormatVaultProblem(const CStringA& errorText);

    int GetCount() const { return static_cast<int>(m_sources.size()); }
    CImpFile& operator[](int index) const { return *m_sources[static_cast<size_t>(index)]; }

    CImpFile m_template;
    CImpFieldNames m_fieldNames;
    CImpExpVaults m_definitions;
    CImpExpVault* m_selected = nullptr;  // one of the definitions; not owned
    CVantorVaultSettings m_vaultSettings = CVantorVaultSettings::Installation();
    DWORD m_linkTimeout = kImpLinkTimeout;

private:
    bool ReadSourceData(const CImpFile& source, std::vector<BYTE>& data, CString& error) const;
    void ReportLinkProblem(const CImpLinkDownload& download) const;
    void ReportVaultReply(const CVantorVaultExchange& exchange) const;

    CDataTree& m_tree;
    CImpPreviewHost* m_host;
    RECT m_anchor{};
    std::vector<std::unique_ptr<CImpFile>> m_sources;
    std::unique_ptr<CDataMemoryFiles> m_fetched;
};
