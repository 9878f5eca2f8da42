#pragma once
// A payload packed for the wire: the in-memory MSZIP cabinet "RemoteData" holding it as its one member
// "Compressed", enciphered as a whole under the transport pass phrase. This is what the sharing
// servers outside this program read and write: it keeps peers working and does not protect against a
// hostile network (no integrity check, a pass phrase every installation shares).

#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <optional>
#include <span>
#include <vector>

// Nothing when no cabinet could be made.
std::optional<std::vector<BYTE>> PackRemoteData(std::span<const BYTE> payload, const CString& passPhrase);
// Nothing for bytes that are no such cabinet under the pass phrase, or whose member is above the limit.
std::optional<std::vector<BYTE>> UnpackRemoteData(std::span<const BYTE> packed, const CString& passPhrase,
                                                  UINT limit);
