#pragma once
// The vault tests' cloud: the fake bucket and queue of tests/support/net/fake_cloud.py under their real
// host names, and the test itself in the vault service's place, reading the queued requests and
// answering with objects in the bucket.

#include "sharing/vault/VantorVaultSettings.h"

#include "platform/mfc/values/String.h"

#include "tests/support/NetTestServer.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace test {

struct QueuedMessage {
    std::string id;
    std::string vaultId;
    std::string userId;
    std::string text;  // deciphered
};

class VaultServiceTest : public testing::Test {
protected:
    static constexpr const char* kVaultId = "vault";
    static constexpr const char* kUserId = "user";
    static constexpr const wchar_t* kKeyText = L"Anna Ölm";

    void SetUp() override;
    void TearDown() override;

    static CVantorVaultSettings Settings();
    static CString PassPhrase();

    // The requests queued so far, in order; the one of that index once it is there (empty after 10 s).
    std::vector<QueuedMessage> Messages() const;
    QueuedMessage WaitForMessage(std::size_t index) const;

    // "/in/" or "/out/" objects of the vault's user, named by a message id.
    static std::string ObjectPath(const char* area, const std::string& messageId);
    bool PutObject(const std::string& path, const std::string& bytes) const;
    std::optional<std::string> GetObject(const std::string& path) const;
    // The service's answer to the request.
    bool Answer(const std::string& messageId, const std::string& bytes) const { return PutObject(ObjectPath("out", messageId), bytes); }

    // Cabinets of the files by name, enciphered under the pass phrase: by the landed writer, or by gcab
    // (empty when gcab is missing).
    static std::string LandedCabinet(const std::map<std::string, std::string>& files);
    static std::string GcabCabinet(const std::map<std::string, std::string>& files);
    static std::string Enciphered(const std::string& bytes);
    static std::string Deciphered(const std::string& bytes);

    std::unique_ptr<NetTestServer> m_server;
};

// The lines of a request text, split at each LF; a last LF leaves an empty last line.
std::vector<std::string> Lines(const std::string& text);

}  // namespace test
