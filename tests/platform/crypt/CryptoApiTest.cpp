/*
 * Tests the CryptoAPI functions that a pass-phrase cipher needs: an MD5 hash, an RC2 key derived
 * from it, and ECB encryption with padding. The fixture acquires a provider for each test, and its
 * helpers follow the order the calls require: hash the phrase, derive the key, set the mode,
 * encipher. Keys stored in m_keys are destroyed at tear-down before the provider is released,
 * while hashes are left to whoever made them. Tests of refusals check the error code as well as
 * the result, and often that data and length are untouched. The last test runs in a process of its
 * own, since it needs the provider's module not to be loaded.
 */
#include "platform/crypt/CryptoApi.h"

#include "platform/crypt/Md5Digest.h"
#include "platform/crypt/Rc2Cipher.h"
#include "platform/win/ErrorCodes.h"
#include "tests/platform/crypt/CryptTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// A pass phrase as the cipher hands it in: UTF-16LE bytes without a terminator.
std::string Utf16Bytes(const std::string& ascii)
{
    // Each character gets a zero high byte, so "ab" becomes 61 00 62 00. That is UTF-16LE for
    // ASCII characters only.
    std::string bytes;
    for (char ch : ascii) {
        bytes += ch;
        bytes += '\0';
    }
    return bytes;
}

// The bytes run 7, 38, 69 and so on, and repeat only after 256. Neighbouring 8-byte blocks
// therefore differ, which matters under ECB, where equal blocks encipher alike and a mix-up of
// them would not show.
std::vector<BYTE> Pattern(size_t length)
{
    std::vector<BYTE> bytes(length);
    for (size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<BYTE>(i * 31 + 7);
    return bytes;
}

class CryptoApiTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a
        // provider.
        ASSERT_TRUE(CryptAcquireContextW(&m_provider, nullptr, MS_STRONG_PROV, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT))
            << GetLastError();
    }

    void TearDown() override
    {
        // The keys go first because they were made from the provider released below.
        for (HCRYPTKEY key : m_keys)
            CryptDestroyKey(key);
        CryptReleaseContext(m_provider, 0);
    }

    // A hash of the bytes, which the test destroys itself.
    HCRYPTHASH Hash(const std::string& bytes)
    {
        HCRYPTHASH hash = 0;
        // The ASSERT macros need a function that returns void, so the helpers that return a value
        // use EXPECT and carry on after a failure.
        EXPECT_TRUE(CryptCreateHash(m_provider, CALG_MD5, 0, 0, &hash));
        EXPECT_TRUE(CryptHashData(hash, BytesOf(bytes), static_cast<DWORD>(bytes.size()), 0));
        return hash;
    }

    // The key that the pass-phrase cipher derives: 128-bit RC2, exportable, set to ECB.
    HCRYPTKEY DerivedKey(const std::string& passPhrase, bool ecb = true)
    {
        const HCRYPTHASH hash = Hash(Utf16Bytes(passPhrase));
        HCRYPTKEY key = 0;
        // The upper 16 bits of the flags are the key length in bits: 0x0080 is 128. The lower bits
        // hold flags such as CRYPT_EXPORTABLE.
        EXPECT_TRUE(CryptDeriveKey(m_provider, CALG_RC2, hash, 0x00800000 | CRYPT_EXPORTABLE, &key));
        // The key must not depend on the hash any longer: every test that uses this helper works
        // with the key after the hash is gone.
        EXPECT_TRUE(CryptDestroyHash(hash));
        // With ecb false the key stays in the mode it was derived with, for the test that shows it
        // cannot be used like that.
        if (ecb) {
            const DWORD mode = CRYPT_MODE_ECB;
            EXPECT_TRUE(CryptSetKeyParam(key, KP_MODE, reinterpret_cast<const BYTE*>(&mode), 0));
        }
        m_keys.push_back(key);
        return key;
    }

    // The bytes enciphered as the final stretch of a stream, after a size query.
    static std::vector<BYTE> Enciphered(HCRYPTKEY key, std::vector<BYTE> bytes)
    {
        DWORD length = static_cast<DWORD>(bytes.size());
        // A null buffer asks only for the padded length: 13 bytes come back as 16.
        EXPECT_TRUE(CryptEncrypt(key, 0, TRUE, 0, nullptr, &length, 0));
        const DWORD plainLength = static_cast<DWORD>(bytes.size());
        bytes.resize(length);
        // The length parameter works both ways. The query has overwritten it with the padded size,
        // so the plain length must go back in, while the room in the buffer is passed separately
        // as the last argument.
        length = plainLength;
        EXPECT_TRUE(CryptEncrypt(key, 0, TRUE, 0, bytes.data(), &length, static_cast<DWORD>(bytes.size())));
        EXPECT_EQ(length, bytes.size());
        return bytes;
    }

    HCRYPTPROV m_provider = 0;
    std::vector<HCRYPTKEY> m_keys;
};

}  // namespace

TEST_F(CryptoApiTest, DerivedKeyIsRc2UnderTheMd5DigestOfThePassPhraseAtTheEffectiveKeyLength)
{
    // The long phrase has 59 characters, less than an MD5 block, but its 118 bytes of UTF-16 do
    // fill more than one.
    for (const char* passPhrase : {"lumbeqad", "", "a pass phrase longer than one MD5 block of sixty-four bytes"}) {
        SCOPED_TRACE(passPhrase);
        const std::string bytes = Utf16Bytes(passPhrase);
        std::optional<Md5Digest> md5 = Md5Digest::Start(Library());
        md5->Update(BytesOf(bytes), bytes.size());
        const Md5Digest::Digest digest = *md5->Final();
        // The expected bytes come from the digest and cipher classes directly, which pins down
        // each step of the derivation. The effective key length is an RC2 parameter apart from the
        // length of the key bytes, and another value would give other output.
        const Rc2Cipher rc2(Library(), digest.data(), digest.size(), kRc2EffectiveKeyBits);

        const std::vector<BYTE> plain = Pattern(16);
        std::vector<BYTE> expected(plain.size());
        ASSERT_TRUE(rc2.Encrypt(plain.data(), expected.data(), plain.size()));
        std::vector<BYTE> enciphered = plain;
        DWORD length = static_cast<DWORD>(enciphered.size());
        // Without the final flag no padding is added, so the 16 bytes stay 16 and can be compared
        // with the bare cipher's output.
        ASSERT_TRUE(CryptEncrypt(DerivedKey(passPhrase), 0, FALSE, 0, enciphered.data(), &length, length));
        EXPECT_EQ(enciphered, expected);
    }
}

// Pinned: what the options cipher's pass phrase enciphers must never change, or stored values are lost.
TEST_F(CryptoApiTest, DerivedKeyOfAKnownPassPhraseIsStable)
{
    // Three characters make 6 bytes, padded to one block of 8, hence the 16 hexadecimal digits
    // below.
    const std::string abc = Utf16Bytes("abc");
    const std::vector<BYTE> enciphered = Enciphered(DerivedKey("lumbeqad"), std::vector<BYTE>(abc.begin(), abc.end()));
    EXPECT_EQ(ToHex(enciphered.data(), enciphered.size()), "64dd1b02a674759e");
}

TEST_F(CryptoApiTest, RoundTripsEveryTailLengthWithThePaddedLengthFromTheSizeQuery)
{
    const HCRYPTKEY key = DerivedKey("secret");
    // Padding always adds between 1 and 8 bytes, so a whole block grows by another one: 8 becomes
    // 16, and 4099 becomes 4104.
    const struct {
        DWORD plain;
        DWORD enciphered;
    } cases[] = {{0, 8}, {1, 8}, {7, 8}, {8, 16}, {9, 16}, {4099, 4104}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plain);
        DWORD length = c.plain;
        ASSERT_TRUE(CryptEncrypt(key, 0, TRUE, 0, nullptr, &length, 0));
        EXPECT_EQ(length, c.enciphered);

        const std::vector<BYTE> plain = Pattern(c.plain);
        std::vector<BYTE> bytes = Enciphered(key, plain);
        ASSERT_EQ(bytes.size(), c.enciphered);
        // Two empty ranges would compare equal, so the check that the bytes changed needs at least
        // one byte.
        if (c.plain > 0) {
            EXPECT_NE(std::vector<BYTE>(bytes.begin(), bytes.begin() + c.plain), plain);
        }
        // Decryption takes the enciphered length in and gives the plain length back through the
        // same variable.
        length = c.enciphered;
        ASSERT_TRUE(CryptDecrypt(key, 0, TRUE, 0, bytes.data(), &length));
        ASSERT_EQ(length, c.plain);
        bytes.resize(length);
        EXPECT_EQ(bytes, plain);
    }
}

TEST_F(CryptoApiTest, WithoutTheFinalFlagWholeBlocksKeepTheirLength)
{
    const HCRYPTKEY key = DerivedKey("secret");
    // Neither direction touches padding here: a size of 0 stays 0 instead of becoming a block, and
    // decryption returns every byte.
    for (DWORD size : {0u, 8u, 4096u}) {
        SCOPED_TRACE(size);
        DWORD length = size;
        ASSERT_TRUE(CryptEncrypt(key, 0, FALSE, 0, nullptr, &length, 0));
        EXPECT_EQ(length, size);
        const std::vector<BYTE> plain = Pattern(size);
        std::vector<BYTE> bytes = plain;
        ASSERT_TRUE(CryptEncrypt(key, 0, FALSE, 0, bytes.data(), &length, size));
        ASSERT_TRUE(CryptDecrypt(key, 0, FALSE, 0, bytes.data(), &length));
        EXPECT_EQ(length, size);
        EXPECT_EQ(bytes, plain);
    }
}

// The cabinet reader deciphers any stretch of an enciphered file by its absolute 8-byte blocks.
TEST_F(CryptoApiTest, EveryBlockOfAStreamDeciphersOnItsOwn)
{
    const HCRYPTKEY key = DerivedKey("secret");
    const std::vector<BYTE> plain = Pattern(4099);
    const std::vector<BYTE> enciphered = Enciphered(key, plain);
    // These are offsets of whole plain blocks. 4088 is the last of them, as 4099 bytes are 512
    // blocks and 3 bytes more. It works because ECB chains nothing from one block to the next.
    for (size_t offset : {0, 8, 2048, 4088}) {
        SCOPED_TRACE(offset);
        std::vector<BYTE> block(enciphered.begin() + offset, enciphered.begin() + offset + 8);
        DWORD length = 8;
        ASSERT_TRUE(CryptDecrypt(key, 0, FALSE, 0, block.data(), &length));
        EXPECT_EQ(block, std::vector<BYTE>(plain.begin() + offset, plain.begin() + offset + 8));
    }
    // The last block alone, as the final read of a file, loses its padding.
    std::vector<BYTE> last(enciphered.end() - 8, enciphered.end());
    DWORD length = 8;
    ASSERT_TRUE(CryptDecrypt(key, 0, TRUE, 0, last.data(), &length));
    // 4099 - 4096 leaves 3 bytes of data in this block; the other 5 are padding.
    EXPECT_EQ(length, 3u);
    EXPECT_TRUE(std::equal(last.begin(), last.begin() + 3, plain.end() - 3));
}

TEST_F(CryptoApiTest, AShortBufferGetsMoreDataAndTheLengthItNeeds)
{
    const HCRYPTKEY key = DerivedKey("secret");
    std::vector<BYTE> bytes = Pattern(16);
    const std::vector<BYTE> before = bytes;
    DWORD length = 16;
    // 16 bytes need 24 once padded, but the buffer is said to hold 16. The call must report the
    // size and leave the buffer as it was, so that the caller can retry with the same data.
    EXPECT_FALSE(CryptEncrypt(key, 0, TRUE, 0, bytes.data(), &length, 16));
    EXPECT_EQ(GetLastError(), ERROR_MORE_DATA);
    EXPECT_EQ(length, 24u);
    EXPECT_EQ(bytes, before);
}

TEST_F(CryptoApiTest, PartBlocksAreRefused)
{
    const HCRYPTKEY key = DerivedKey("secret");
    std::vector<BYTE> bytes = Pattern(16);
    // The buffer has room for 16 bytes in each case, so only the length can be the reason for the
    // refusal. Even an empty final stretch is refused when deciphering, since enciphering yields
    // at least one block of padding.
    const struct {
        const char* what;
        bool encrypt;
        BOOL final;
        DWORD length;
    } cases[] = {
        {"enciphering a part block without the final flag", true, FALSE, 7},
        {"deciphering a part block", false, FALSE, 12},
        {"deciphering a part block as the final stretch", false, TRUE, 9},
        {"deciphering nothing as the final stretch", false, TRUE, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DWORD length = c.length;
        // Clears the code left by the case before, which would otherwise satisfy the check below
        // by itself.
        SetLastError(0);
        EXPECT_FALSE(c.encrypt ? CryptEncrypt(key, 0, c.final, 0, bytes.data(), &length, 16)
                               : CryptDecrypt(key, 0, c.final, 0, bytes.data(), &length));
        EXPECT_EQ(GetLastError(), NTE_BAD_DATA);
        // A refusal must not change the length, and the check after the loop shows the same for
        // the bytes.
        EXPECT_EQ(length, c.length);
    }
    EXPECT_EQ(bytes, Pattern(16));
}

TEST_F(CryptoApiTest, AnotherPassPhraseFailsOnThePaddingAndLeavesTheData)
{
    // 13 bytes pad to 16, so two blocks are at stake, and the first must be left enciphered as
    // well when the padding in the second fails.
    const std::vector<BYTE> enciphered = Enciphered(DerivedKey("secret"), Pattern(13));
    // Only the padding can reveal a different key. A wrongly deciphered block still ends in 01
    // about once in 256 times, so a phrase added to this list may happen to be accepted; the
    // result for a given phrase is always the same.
    for (const char* passPhrase : {"Secret", "secret ", "lumbeqad"}) {
        SCOPED_TRACE(passPhrase);
        std::vector<BYTE> bytes = enciphered;
        DWORD length = static_cast<DWORD>(bytes.size());
        SetLastError(0);
        EXPECT_FALSE(CryptDecrypt(DerivedKey(passPhrase), 0, TRUE, 0, bytes.data(), &length));
        EXPECT_EQ(GetLastError(), NTE_BAD_DATA);
        EXPECT_EQ(length, enciphered.size());
        EXPECT_EQ(bytes, enciphered);
    }
}

TEST_F(CryptoApiTest, TheFinalBlockMustEndInOneToEightBytesOfItsCount)
{
    const HCRYPTKEY key = DerivedKey("secret");
    // The last byte gives the count, and that many bytes must all equal it. A block ending in 03
    // 03 03 leaves 8 - 3 = 5 bytes, whereas 02 03 03 fails on its third byte from the end. Counts
    // of 00, 09 and ff lie outside 1 to 8, and a count of 08 needs the whole block, so a leading
    // 07 spoils it.
    const struct {
        const char* lastBlock;
        int plainLength;  // -1: refused
    } cases[] = {
        {"4142434445464701", 7},
        {"0808080808080808", 0},
        {"4142434445030303", 5},
        {"4142434445464700", -1},
        {"0909090909090909", -1},
        {"41424344454603ff", -1},
        {"4142434445020303", -1},
        {"0708080808080808", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastBlock);
        std::vector<BYTE> bytes = FromHex(c.lastBlock);
        DWORD length = 8;
        // Leaving out the final flag enciphers the chosen bytes exactly as they are, so the final
        // decryption below meets this very ending.
        ASSERT_TRUE(CryptEncrypt(key, 0, FALSE, 0, bytes.data(), &length, 8));  // no padding of its own
        const std::vector<BYTE> enciphered = bytes;
        const BOOL done = CryptDecrypt(key, 0, TRUE, 0, bytes.data(), &length);
        if (c.plainLength < 0) {
            EXPECT_FALSE(done);
            EXPECT_EQ(GetLastError(), NTE_BAD_DATA);
            // The refused block must still be enciphered, not left half processed.
            EXPECT_EQ(bytes, enciphered);
        } else {
            EXPECT_TRUE(done);
            EXPECT_EQ(length, static_cast<DWORD>(c.plainLength));
        }
    }
}

TEST_F(CryptoApiTest, ADerivedKeyWorksOnlyOnceSetToEcb)
{
    const HCRYPTKEY key = DerivedKey("secret", false);
    std::vector<BYTE> bytes = Pattern(8);
    DWORD length = 8;
    // A freshly derived key is refused until a mode is set, rather than used in some other mode
    // without notice.
    EXPECT_FALSE(CryptEncrypt(key, 0, FALSE, 0, bytes.data(), &length, 8));
    EXPECT_EQ(GetLastError(), ERROR_CALL_NOT_IMPLEMENTED);
    const DWORD cbc = 1;
    // A mode other than ECB and a parameter other than KP_MODE fail with different codes. The last
    // two calls show that neither refusal spoils the key.
    EXPECT_FALSE(CryptSetKeyParam(key, KP_MODE, reinterpret_cast<const BYTE*>(&cbc), 0));
    EXPECT_EQ(GetLastError(), ERROR_CALL_NOT_IMPLEMENTED);
    const DWORD ecb = CRYPT_MODE_ECB;
    const DWORD initialisationVector = 1;  // KP_IV
    EXPECT_FALSE(CryptSetKeyParam(key, initialisationVector, reinterpret_cast<const BYTE*>(&ecb), 0));
    EXPECT_EQ(GetLastError(), NTE_BAD_TYPE);
    EXPECT_TRUE(CryptSetKeyParam(key, KP_MODE, reinterpret_cast<const BYTE*>(&ecb), 0));
    EXPECT_TRUE(CryptEncrypt(key, 0, FALSE, 0, bytes.data(), &length, 8));
}

TEST_F(CryptoApiTest, AHashEndsWhenAKeyIsDerivedFromIt)
{
    const HCRYPTHASH hash = Hash(Utf16Bytes("secret"));
    HCRYPTKEY first = 0;
    HCRYPTKEY second = 0;
    // The flags hold only the length here: a key need not be exportable to be used.
    ASSERT_TRUE(CryptDeriveKey(m_provider, CALG_RC2, hash, 0x00800000, &first));
    m_keys.push_back(first);
    // The derivation completes the digest, so more data is refused, yet a second key can still be
    // derived from the same hash.
    EXPECT_FALSE(CryptHashData(hash, BytesOf("x"), 1, 0));
    EXPECT_EQ(GetLastError(), NTE_BAD_HASH_STATE);
    ASSERT_TRUE(CryptDeriveKey(m_provider, CALG_RC2, hash, 0x00800000, &second));
    m_keys.push_back(second);
    CryptDestroyHash(hash);

    const DWORD ecb = CRYPT_MODE_ECB;
    // Handles say nothing about the key material, so the two keys are compared by what they make
    // of the same block.
    std::vector<BYTE> blocks[2] = {Pattern(8), Pattern(8)};
    const HCRYPTKEY keys[2] = {first, second};
    for (int i = 0; i < 2; ++i) {
        DWORD length = 8;
        ASSERT_TRUE(CryptSetKeyParam(keys[i], KP_MODE, reinterpret_cast<const BYTE*>(&ecb), 0));
        ASSERT_TRUE(CryptEncrypt(keys[i], 0, FALSE, 0, blocks[i].data(), &length, 8));
    }
    EXPECT_EQ(blocks[0], blocks[1]);
}

TEST_F(CryptoApiTest, RefusesWhatItDoesNotProvide)
{
    const HCRYPTKEY key = DerivedKey("secret");
    const HCRYPTHASH hash = Hash("");
    HCRYPTPROV provider = 0;
    HCRYPTHASH newHash = 0;
    HCRYPTKEY newKey = 0;
    BYTE block[8] = {};
    DWORD length = 8;
    // The calls are stored as lambdas that capture by reference and run only in the loop below, so
    // the hash, the key and the buffers must last until then. The lengths in the flags read as
    // before: 0x0028 is 40 bits, and 0x00800010 is 128 bits with one more flag set.
    const struct {
        const char* what;
        std::function<BOOL()> call;
        DWORD error;
    } cases[] = {
        {"a key container",
            [&] { return CryptAcquireContextW(&provider, L"box", MS_STRONG_PROV, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT); },
            NTE_BAD_FLAGS},
        {"persistent keys", [&] { return CryptAcquireContextW(&provider, nullptr, MS_STRONG_PROV, PROV_RSA_FULL, 0); },
            NTE_BAD_FLAGS},
        {"another provider",
            [&] {
                return CryptAcquireContextW(&provider, nullptr, L"Microsoft Base Cryptographic Provider v1.0",
                    PROV_RSA_FULL, CRYPT_VERIFYCONTEXT);
            },
            NTE_KEYSET_NOT_DEF},
        {"no provider name",
            [&] { return CryptAcquireContextW(&provider, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT); },
            NTE_KEYSET_NOT_DEF},
        {"another provider type",
            [&] { return CryptAcquireContextW(&provider, nullptr, MS_STRONG_PROV, 24, CRYPT_VERIFYCONTEXT); },
            NTE_PROV_TYPE_NO_MATCH},
        {"no handle to fill",
            [&] { return CryptAcquireContextW(nullptr, nullptr, MS_STRONG_PROV, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT); },
            ERROR_INVALID_PARAMETER},
        {"SHA-1", [&] { return CryptCreateHash(m_provider, 0x8004, 0, 0, &newHash); }, NTE_BAD_ALGID},
        {"a keyed hash", [&] { return CryptCreateHash(m_provider, CALG_MD5, key, 0, &newHash); }, NTE_BAD_KEY},
        {"hash flags", [&] { return CryptCreateHash(m_provider, CALG_MD5, 0, 1, &newHash); }, NTE_BAD_FLAGS},
        {"hash data flags", [&] { return CryptHashData(hash, block, 8, 1); }, NTE_BAD_FLAGS},
        {"null hash data", [&] { return CryptHashData(hash, nullptr, 8, 0); }, ERROR_INVALID_PARAMETER},
        {"RC4", [&] { return CryptDeriveKey(m_provider, 0x6801, hash, 0x00800000, &newKey); }, NTE_BAD_ALGID},
        {"a 40-bit key", [&] { return CryptDeriveKey(m_provider, CALG_RC2, hash, 0x00280000, &newKey); },
            NTE_BAD_FLAGS},
        {"a key without salt", [&] { return CryptDeriveKey(m_provider, CALG_RC2, hash, 0x00800010, &newKey); },
            NTE_BAD_FLAGS},
        {"a hash with the cipher", [&] { return CryptEncrypt(key, hash, TRUE, 0, block, &length, 8); },
            NTE_BAD_HASH},
        {"cipher flags", [&] { return CryptDecrypt(key, 0, TRUE, 0x40, block, &length); }, NTE_BAD_FLAGS},
        {"no length", [&] { return CryptEncrypt(key, 0, TRUE, 0, block, nullptr, 8); }, ERROR_INVALID_PARAMETER},
        {"release flags", [&] { return CryptReleaseContext(m_provider, 1); }, NTE_BAD_FLAGS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has to set its own code; without the reset, a neighbour expecting the same one
        // could hide a call that sets none.
        SetLastError(0);
        EXPECT_FALSE(c.call());
        EXPECT_EQ(GetLastError(), c.error);
    }
    CryptDestroyHash(hash);
}

TEST_F(CryptoApiTest, DestroyedHandlesAndHandlesOfAnotherKindAreRefused)
{
    const HCRYPTKEY key = DerivedKey("secret");
    HCRYPTKEY destroyed = 0;
    HCRYPTHASH hash = Hash("");
    // This key stays out of m_keys because the test destroys it itself on the next line.
    ASSERT_TRUE(CryptDeriveKey(m_provider, CALG_RC2, hash, 0x00800000, &destroyed));
    ASSERT_TRUE(CryptDestroyKey(destroyed));
    ASSERT_TRUE(CryptDestroyHash(hash));
    // A second provider is released here, as the fixture's own is still needed by the cases and by
    // TearDown.
    HCRYPTPROV released = 0;
    ASSERT_TRUE(CryptAcquireContextW(&released, nullptr, MS_STRONG_PROV, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT));
    ASSERT_TRUE(CryptReleaseContext(released, 0));
    HCRYPTHASH newHash = 0;
    BYTE block[8] = {};
    DWORD length = 8;
    // A handle of the wrong kind must give the same error as a dead one, and must not be destroyed
    // by the call that refuses it.
    const struct {
        const char* what;
        std::function<BOOL()> call;
    } cases[] = {
        {"a destroyed key", [&] { return CryptEncrypt(destroyed, 0, FALSE, 0, block, &length, 8); }},
        {"a key destroyed again", [&] { return CryptDestroyKey(destroyed); }},
        {"a destroyed hash", [&] { return CryptHashData(hash, block, 8, 0); }},
        {"a released provider", [&] { return CryptCreateHash(released, CALG_MD5, 0, 0, &newHash); }},
        {"a provider as a key", [&] { return CryptDecrypt(m_provider, 0, FALSE, 0, block, &length); }},
        {"a key as a hash", [&] { return CryptDestroyHash(key); }},
        {"a key as a provider", [&] { return CryptReleaseContext(key, 0); }},
        {"no handle", [&] { return CryptDestroyKey(0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetLastError(0);
        EXPECT_FALSE(c.call());
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    }
    // The cases share this variable, so it is set again before the call that has to succeed. That
    // call shows that the key outlived being passed as a hash and as a provider.
    length = 8;
    EXPECT_TRUE(CryptEncrypt(key, 0, FALSE, 0, block, &length, 8));  // still there
}

TEST_F(CryptoApiTest, OneKeyServesSeveralThreadsAtOnce)
{
    const HCRYPTKEY key = DerivedKey("secret");
    const std::vector<BYTE> plain = Pattern(1000);
    const std::vector<BYTE> expected = Enciphered(key, plain);
    // One counter for each thread, so they need no lock. The vector must not be resized while the
    // threads hold references to its elements.
    std::vector<int> mismatches(4, 0);
    std::vector<std::thread> threads;
    for (int& count : mismatches) {
        threads.emplace_back([&, key] {
            for (int round = 0; round < 200; ++round) {
                std::vector<BYTE> bytes = plain;
                // 1000 bytes pad to 1008, and the buffer needs that room before the call, which
                // enciphers in place.
                bytes.resize(expected.size());
                DWORD length = static_cast<DWORD>(plain.size());
                CryptEncrypt(key, 0, TRUE, 0, bytes.data(), &length, static_cast<DWORD>(bytes.size()));
                // The threads only count differences, and the expectation is checked once, after
                // the join. Every round uses a buffer of its own, so the key is the only thing
                // shared.
                count += bytes != expected;
                CryptDecrypt(key, 0, TRUE, 0, bytes.data(), &length);
                bytes.resize(length);
                count += bytes != plain;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}

// RC2 comes from OpenSSL's legacy provider, a module file of its own.
TEST(CryptAcquireContextDeathTest, FailsClearlyWithoutTheLegacyProvider)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, which has not loaded it yet
    // The child points OpenSSL at a folder that does not exist and exits with 0 only if the
    // provider is refused with the expected code. The parent's environment stays as it was. The
    // test does without the fixture, whose SetUp would acquire a provider before the variable is
    // set.
    EXPECT_EXIT(
        {
            setenv("OPENSSL_MODULES", "/nonexistent", 1);
            HCRYPTPROV provider = 0;
            const bool refused
                = !CryptAcquireContextW(&provider, nullptr, MS_STRONG_PROV, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT);
            std::exit(refused && GetLastError() == NTE_PROVIDER_DLL_FAIL ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
