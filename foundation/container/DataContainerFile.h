#pragma once
// The timetable file: a container of named parts, each an XML document packed as a cabinet with the
// file's password. All parts stay packed in memory (one CDataContainerSubFile each, named with a
// ".xmlz" suffix) and are unpacked on every ReadXml; any other name in the set belongs to an operation
// in progress. Every operation but the two probes and LoadSinglePartFile holds the container's lock.
//
// The stored form, little-endian: an 8-byte header (format 8 or 9, three ignored bytes, the entry count
// in the low 24 bits of a word whose high byte is an ignored flag byte), then segments until every
// entry is complete. A part's first segment starts with its name block (a length of 1 to 256 units, a
// zero word, the masked units); every segment then holds its data length, its capacity, the offset of
// the part's next segment (0xFFFFFFFF for the last), the data and filler up to the capacity.

#include "foundation/container/DataContainerReadAhead.h"
#include "foundation/container/DataContainerSubFile.h"
#include "foundation/files/DataMemoryFiles.h"
#include "foundation/xml/DataMemoryXml.h"
#include "foundation/xml/DataXml.h"
#include "platform/mfc/files/FileException.h"
#include "platform/mfc/values/List.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <atomic>
#include <memory>

class CArchive;
class CFile;

// The first 8 bytes of a container. The probes use the flag byte in memory: kFlagPlainXml for an older
// XML file whose first line names the maker, kFlagOpenFailed for a file that could not be read.
struct CDataContainerFileHeader {
    static constexpr BYTE kFlagPlainXml = 0x01;
    static constexpr BYTE kFlagOpenFailed = 0x02;

    DWORD GetEntryCount() const { return countAndFlags & 0x00FFFFFF; }
    BYTE GetFlags() const { return static_cast<BYTE>(countAndFlags >> 24); }
    void SetFlag(BYTE flag) { countAndFlags |= static_cast<DWORD>(flag) << 24; }
    bool IsAcceptedFormat() const { return format == 8 || format == 9; }

    BYTE format = 0;
    BYTE ignored[3] = {};
    DWORD countAndFlags = 0;
};

class CDataContainerFile : public CDataMemoryFiles {
public:
    // Each character of a stored name is its code XOR this mask; only codes 0x01 to 0xFF are stored.
    static constexpr WORD kNameMask = 0xA5C3;
    static constexpr int kMaxNameLength = 256;
    // What ReadFrom gives for a stream of another format, and WriteTo for a set it cannot store.
    static constexpr DWORD kRefused = 0xFFFFFFFF;

    // The flag is kept for the caller; nothing here reads it.
    void SetPassword(const CString& password, bool flag);
    bool GetPasswordFlag() const { return m_passwordFlag; }
    // What a copy of the parts (CopyTo) needs to unpack them.
    const CString& GetPassword() const { return m_password; }

    // False for a missing file, another format or a failure, which is logged and kept as the last
    // error; a damaged container still reads (IsDamaged).
    bool ReadFromFile(const CString& path);
    // Replaces the parts by those of the stream, which loads; the bytes consumed, or kRefused when the
    // format is not accepted. The end of the stream inside a length or link throws the archive's
    // end-of-file exception.
    DWORD ReadFrom(CArchive& archive);
    // Every part as one segment, in name order, so that a container reads back and writes out the same
    // bytes; the bytes written, or kRefused, writing nothing, when a name cannot be stored, there are
    // 2^24 parts or more, or the whole would pass 4 GB. Failures of the file are thrown.
    DWORD WriteTo(CArchive& archive);
    // Writes the container into a new file beside the path, which takes the path's place only once all
    // of it is on the disk; false, the file at the path untouched, on any failure, which is logged and
    // kept as the last error.
    bool WriteToFile(const CString& path);

    // ".xmlz" is added to every part name that does not end in it (case matters). ReadXml gives a handle
    // without a document for a missing part, one that does not unpack with the password, and one
    // without the file "xml".
    CDataMemoryXml ReadXml(const CString& name);
    // Store the document's root element, or the node, with its subtree; an empty name is the element's.
    // False, the part as it was, when there is nothing to store, the name cannot be stored (more than
    // 256 characters with the suffix, or a character outside 0x01 to 0xFF) or the packing failed. A
    // part that is replaced keeps its segments.
    bool WriteXml(const CDataMemoryXml& xml, const CString& name);
    bool WriteXmlNode(CDataXml::xml_node node, const CString& name);
    // A part named after the element, holding only that empty element.
    bool WriteEmptyXml(const CString& rootName);
    void DeleteXml(const CString& name);
    void DeleteXmlList(const CStringList& names);
    // False when the old part is missing or the new name cannot be stored. A part already under the new
    // name is replaced; the renamed part keeps its bytes, segments and modified mark.
    bool RenameXml(const CString& oldName, const CString& newName);
    // False when the source is missing or the target name cannot be stored.
    bool CopyXml(const CString& sourceName, const CString& targetName);
    void Clear();
    void MoveAllTo(CDataMemoryFiles& target);
    // Every part's packed bytes into a part of the same name in the target, replacing one there and
    // marked modified; the target's other parts stay. Both containers are locked throughout.
    void CopyTo(CDataContainerFile& target);

    // The state below is read without the lock: take it around a read that another thread's change
    // may meet.
    // The path last given to ReadFromFile.
    const CString& GetPath() const { return m_path; }
    // Parts were deleted, renamed, moved away or cleared since the last read, or that read found a part
    // spread over five or more segments.
    bool IsStructureChanged() const { return m_structureChanged; }
    // The last read found fewer complete entries than its header counts, a part's data cut short, or
    // broke off: parts may be missing or incomplete, and writing the container back would lose them.
    bool IsDamaged() const { return m_damaged; }
    // A part read since the last read of the file was there but did not unpack with the password or
    // did not parse: what the reader built from it is incomplete.
    bool HasUnreadablePart() const { return m_unreadablePart; }
    const CFileException& GetLastFileError() const { return m_lastError; }
    DWORD GetLastSystemError() const { return m_lastSystemError; }

    // A container file of an accepted format: true with its header. False when the file is missing or
    // shorter than the header (the thread's file error record tells which) or cannot be read (logged,
    // kFlagOpenFailed set, the failure in the record).
    static bool ReadContainerFileHeader(const CString& path, CDataContainerFileHeader& header);
    // An older single-part file: true for any file with a non-empty first line, which is taken for
    // format 9; kFlagPlainXml when that line holds "merova". Failures as ReadContainerFileHeader.
    static bool ReadXmlFileHeader(const CString& path, CDataContainerFileHeader& header);
    // Parses an older file: plain XML, or a cabinet whose file "xml" is the document. False when the
    // document has no text or the cabinet holds no "xml" (the parser then cleared).
    static bool LoadSinglePartFile(const CString& path, const CString& password, bool plain,
                                   CDataXml::xml_parser& parser);

protected:
    std::unique_ptr<CDataMemoryFile> CreateFile(const CString& name, UINT growBytes) override;
    // The file that WriteToFile fills before it replaces the target; null, with the failure in `error`,
    // when it cannot be created.
    virtual std::unique_ptr<CFile> CreateSaveFile(const CString& path, CFileException& error);

private:
    friend class CDataContainerReadAhead;  // attaches itself and reads with ReadPart

    // This thread's unpacking and parse of the part. With `kept`, the read-ahead's own read, which also
    // keeps what the part was read from; without, a read that the attached read-ahead may answer.
    CDataMemoryXml ReadPart(const CString& name, CDataContainerReadAhead::Part* kept);
    // Every file of the set is a sub-file (CreateFile).
    CDataContainerSubFile* GetPart(const CString& name, bool create = false, UINT growBytes = 0);
    // Logs the failure of the file at the path and keeps it as the last error.
    void RecordFailure(LPCTSTR what, const CString& path, const CException& failure);

    CString m_path;
    bool m_structureChanged = false;
    bool m_damaged = false;
    std::atomic<bool> m_unreadablePart = false;  // set by the read-ahead's threads too
    CFileException m_lastError;
    DWORD m_lastSystemError = 0;
    CString m_password;
    bool m_passwordFlag = false;
    CDataContainerReadAhead* m_readAhead = nullptr;
};
