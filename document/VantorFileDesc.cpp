/*
 * Identifies a timetable file by its path and password digest, and tells from its extension,
 * header or contents how it is stored. Passwords are compared only as digests, so the empty
 * password is recognised by its digest too. IsStoredWithoutPassword fills the header held in the
 * descriptor, and an accepted header spares later calls the read.
 */
#include "document/VantorFileDesc.h"

#include "foundation/crypto/DataSha1.h"
#include "foundation/files/UtilPath.h"
#include "foundation/text/DataTextEncoding.h"
#include "foundation/xml/DataMemoryXml.h"

#include <algorithm>
#include <array>

namespace {

// Keeps the dot, as the extensions it is compared with do: "Plan.XML" gives ".xml".
CString LowerExtension(const CString& path)
{
    CString extension = GetPathExtension(path);
    extension.MakeLower();
    return extension;
}

// The timetable's header part, as the document reads it first.
bool OpensWithEmptyPassword(const CString& path)
{
    static constexpr LPCTSTR kHeaderPart = L"merova";
    CDataContainerFile container;
    container.SetPassword(GetPasswordDigest(CString()), true);
    // Reading the file is not enough: the root element's name shows that the part really unpacked
    // under this password.
    return container.ReadFromFile(path) && container.ReadXml(kHeaderPart).GetRootElement().name_equals(kHeaderPart);
}

}  // namespace

// The encodings are part of the result: other bytes for the same text would give a digest that no
// longer matches those already in use. Sizes are in bytes, so a password of "ab" goes in as four.
CString GetPasswordDigest(const CString& password, const CString& key)
{
    const std::string keyBytes = EncodeText(key, textEncodingUtf8);
    const std::string message = EncodeText(password, textEncodingUtf16LittleEndian);
    return HmacSha1Base64(reinterpret_cast<const BYTE*>(keyBytes.data()), static_cast<UINT>(keyBytes.size()),
                          reinterpret_cast<const BYTE*>(message.data()), static_cast<UINT>(message.size()));
}

CVantorFileDesc::CVantorFileDesc(const CString& path, const CString& password, int passwordLength)
    : m_strPath(path), m_strPassword(password), m_nPasswordLength(passwordLength)
{
}

bool CVantorFileDesc::IsSameFile(const CVantorFileDesc& other) const
{
    return m_strPath == other.m_strPath && m_strPassword == other.m_strPassword;
}

// The line breaks keep the parts apart; without them "a" with "bc" and "ab" with "c" would give
// one key.
CString CVantorFileDesc::GetKey() const
{
    CString key;
    key.Format(L"%s\n%s\n%s", static_cast<LPCTSTR>(m_strServer), static_cast<LPCTSTR>(m_strPath),
               static_cast<LPCTSTR>(m_strPassword));
    return key;
}

void CVantorFileDesc::SetPassword(const CString& password)
{
    m_strPassword = GetPasswordDigest(password);
    // Has to be kept separately, since a digest is 28 characters long whatever the password.
    m_nPasswordLength = password.GetLength();
}

// False for an empty or blank entry, as even the empty password has a full digest.
bool CVantorFileDesc::HasEmptyPassword() const
{
    return m_strPassword == GetPasswordDigest(CString());
}

bool CVantorFileDesc::IsLegacyXmlFile() const
{
    static constexpr std::array<LPCTSTR, 4> kLegacyExtensions = {L".xml", L".grelox", L".grelox7", L".plorx7"};
    const CString extension = LowerExtension(m_strPath);
    return std::ranges::any_of(kLegacyExtensions, [&extension](LPCTSTR legacy) { return extension == legacy; });
}

bool CVantorFileDesc::IsVembrel8File() const
{
    return LowerExtension(m_strPath) == L".vembrel8";
}

// A false result means "has a password" only while readable is true.
bool CVantorFileDesc::IsStoredWithoutPassword(bool& readable)
{
    readable = true;
    // A file on a server is judged by the header it came with; nothing is read from the disk for
    // it.
    if (!m_header.IsAcceptedFormat() && m_strServer.IsEmpty()) {
        const bool read = IsVembrel8File() ? CDataContainerFile::ReadXmlFileHeader(m_strPath, m_header)
                                           : CDataContainerFile::ReadContainerFileHeader(m_strPath, m_header);
        if (!read) {
            readable = false;
            return false;
        }
    }
    if ((m_header.GetFlags() & CDataContainerFileHeader::kFlagPlainXml) != 0)
        return true;
    // The container writer leaves the mark out: a local timetable is also stored without a password
    // when its header part unpacks under the empty one.
    return m_strServer.IsEmpty() && !IsVembrel8File() && OpensWithEmptyPassword(m_strPath);
}
