/*
 * Packs and unpacks a payload by way of a cabinet in a local set of memory files that goes away on
 * return. Both directions rely on the same two names, the cabinet's for finding the packed image
 * and the member's for finding the payload, and both copy the result out before the set is
 * destroyed.
 */
#include "sharing/transport/RemoteDataPacking.h"

#include "foundation/cabinet/UtilCabinetCompress.h"
#include "foundation/cabinet/UtilCabinetExtract.h"
#include "foundation/files/DataMemoryFile.h"
#include "foundation/files/DataMemoryFiles.h"

namespace {

constexpr const wchar_t* kCabinetName = L"RemoteData";
constexpr const wchar_t* kMemberName = L"Compressed";

// The vector is a copy of its own, so it outlives the file and the set that the file belongs to.
// An empty file gives an empty vector.
std::vector<BYTE> ContentOf(CDataMemoryFile& file)
{
    UINT length = 0;
    const BYTE* bytes = file.GetBuffer(length);
    return std::vector<BYTE>(bytes, bytes + length);
}

}  // namespace

std::optional<std::vector<BYTE>> PackRemoteData(std::span<const BYTE> payload, const CString& passPhrase)
{
    CDataMemoryFiles files;
    CUtilCabinetCompress cabinet(kCabinetName, passPhrase, true, true, &files);
    // The image is looked up only after CloseCabinet has succeeded, so an unfinished cabinet is
    // never returned.
    if (!cabinet.AddMemoryFile(payload.data(), static_cast<UINT>(payload.size()), kMemberName, true)
        || !cabinet.CloseCabinet())
        return std::nullopt;
    CDataMemoryFile* image = files.GetFile(kCabinetName);
    if (image == nullptr)
        return std::nullopt;
    return ContentOf(*image);
}

std::optional<std::vector<BYTE>> UnpackRemoteData(std::span<const BYTE> packed, const CString& passPhrase,
                                                  UINT limit)
{
    CDataMemoryFiles files;
    CUtilCabinetExtract extract(passPhrase, true, &files);
    if (!extract.ExtractMemory(packed.data(), static_cast<UINT>(packed.size()), CString()))
        return std::nullopt;
    CDataMemoryFile* member = files.GetFile(kMemberName);
    // The length is compared before the copy is made; a member of exactly the limit still passes.
    if (member == nullptr || member->GetLength() > limit)
        return std::nullopt;
    return ContentOf(*member);
}
