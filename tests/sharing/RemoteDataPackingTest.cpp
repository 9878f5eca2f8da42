// The packed payload against the cabinet tools outside the program: what it packs they read once it
// is deciphered, and what they make it unpacks once enciphered the same way.

#include "foundation/crypto/DataCrypt.h"
#include "platform/mfc/values/Array.h"
#include "sharing/transport/RemoteDataPacking.h"
#include "tests/support/FileTestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The tests that decipher or encipher by hand build their cipher from this phrase and
// kCryptPrefixPrivate, the same pair the packed payload is made with; another phrase on either
// side would make the bytes unreadable.
const CString kPassPhrase = L"tagwirx5108";

// Returns the raw status of std::system, so compare it with 0 and nothing else: on Linux a tool
// that exits with 1 gives 256. The redirection is appended to the text, so in a chain joined by &&
// it silences the last command.
int RunTool(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str());
}

// The shell looks the name up without running the tool, and its exit status tells whether it was
// found.
bool HasTool(const char* tool)
{
    return RunTool(std::string("command -v ") + tool) == 0;
}

// The length is passed explicitly, as binary data may hold zero bytes that would otherwise end the
// string early.
std::string Text(const CArray<BYTE, BYTE>& bytes)
{
    return std::string(reinterpret_cast<const char*>(bytes.GetData()), static_cast<std::size_t>(bytes.GetSize()));
}

}  // namespace

TEST(RemoteDataPackingTest, APackedPayloadIsACabinetThatCabextractReadsOnceDeciphered)
{
    if (!HasTool("cabextract"))
        GTEST_SKIP() << "cabextract is not installed";
    const std::string payload = "a step of the journal, said twice: a step of the journal";
    const auto packed = PackRemoteData(std::vector<BYTE>(payload.begin(), payload.end()), kPassPhrase);
    ASSERT_TRUE(packed);
    CArray<BYTE, BYTE> bytes;
    // The array needs its full size before the copy, which writes through the raw pointer and does
    // not grow it.
    bytes.SetSize(static_cast<INT_PTR>(packed->size()));
    std::copy(packed->begin(), packed->end(), bytes.GetData());
    const CDataCrypt cipher(kPassPhrase, kCryptPrefixPrivate);
    // Deciphers in place: from here on the array holds the cabinet itself.
    ASSERT_TRUE(cipher.DecryptBuffer(bytes, true));
    ASSERT_EQ(Text(bytes).substr(0, 4), "MSCF");
    FileTestFolder folder;
    folder.WriteFile("RemoteData", Text(bytes));
    const std::string cabinet = "'" + folder.Native("RemoteData").string() + "'";
    EXPECT_EQ(RunTool("cabextract -t " + cabinet), 0);
    EXPECT_EQ(RunTool("cabextract -q -d '" + folder.Native("out").string() + "' " + cabinet), 0);
    EXPECT_EQ(folder.ReadFile("out/Compressed"), payload);
}

TEST(RemoteDataPackingTest, ACabinetMadeByGcabAndEncipheredUnpacks)
{
    if (!HasTool("gcab"))
        GTEST_SKIP() << "gcab is not installed";
    FileTestFolder folder;
    const std::string payload(3000, 'g');
    folder.WriteFile("Compressed", payload);
    // Changing into the folder first keeps the member's stored name a bare "Compressed" without a
    // path.
    ASSERT_EQ(RunTool("cd '" + folder.Native().string() + "' && gcab -c -z made.cab Compressed"), 0);
    const std::string made = folder.ReadFile("made.cab");
    CDataCrypt cipher(kPassPhrase, kCryptPrefixPrivate);
    CArray<BYTE, BYTE> whole;
    CArray<BYTE, BYTE> last;
    ASSERT_TRUE(cipher.EncryptStream(reinterpret_cast<const BYTE*>(made.data()), static_cast<UINT>(made.size()), whole));
    // The call without input ends the stream. What it puts out belongs behind the first output, so
    // the two are joined in that order before unpacking.
    ASSERT_TRUE(cipher.EncryptStream(nullptr, 0, last));
    std::vector<BYTE> enciphered(whole.GetData(), whole.GetData() + whole.GetSize());
    enciphered.insert(enciphered.end(), last.GetData(), last.GetData() + last.GetSize());
    const auto unpacked = UnpackRemoteData(enciphered, kPassPhrase, 1 << 20);
    ASSERT_TRUE(unpacked);
    EXPECT_EQ(std::string(unpacked->begin(), unpacked->end()), payload);
}

TEST(RemoteDataPackingTest, UnpackingRefusesAMemberAboveTheLimit)
{
    const std::string large(5000, 'z');
    const auto packed = PackRemoteData(std::vector<BYTE>(large.begin(), large.end()), kPassPhrase);
    ASSERT_TRUE(packed);
    EXPECT_LT(packed->size(), 1000U);
    // The limit counts unpacked bytes and is inclusive: the payload is under 1000 bytes, yet 4999
    // refuses its 5000-byte member and 5000 lets it through.
    EXPECT_FALSE(UnpackRemoteData(*packed, kPassPhrase, 4999));
    const auto unpacked = UnpackRemoteData(*packed, kPassPhrase, 5000);
    ASSERT_TRUE(unpacked);
    EXPECT_EQ(std::string(unpacked->begin(), unpacked->end()), large);
}
