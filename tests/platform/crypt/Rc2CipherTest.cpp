/*
 * Checks RC2 on single blocks against the RFC 2268 vectors, and then how longer and uneven lengths
 * are treated. Hex text is turned into bytes for the key and the plain text, the cipher is built
 * from Library(), the key and the effective key length, and its output is turned back into hex to
 * compare. Several calls pass one buffer as both input and output, so working in place is part of
 * what the tests hold the cipher to.
 */
#include "platform/crypt/Rc2Cipher.h"

#include "tests/platform/crypt/CryptTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

// Among them one key at several effective lengths: the effective length alone changes the cipher text.
TEST(Rc2Cipher, GivesTheRfc2268VectorsAtTheirEffectiveKeyLengths)
{
    const struct {
        const char* key;
        UINT effectiveBits;
        const char* plain;
        const char* cipher;
    } cases[] = {
        {"0000000000000000", 63, "0000000000000000", "ebb773f993278eff"},
        {"ffffffffffffffff", 64, "ffffffffffffffff", "278b27e42e2f0d49"},
        {"3000000000000000", 64, "1000000000000001", "30649edf9be7d2c2"},
        {"88", 64, "0000000000000000", "61a8a244adacccf0"},
        {"88bca90e90875a", 64, "0000000000000000", "6ccf4308974c267f"},
        {"88bca90e90875a7f0f79c384627bafb2", 64, "0000000000000000", "1a807d272bbe5db1"},
        {"88bca90e90875a7f0f79c384627bafb2", 128, "0000000000000000", "2269552ab0f85ca6"},
        {"88bca90e90875a7f0f79c384627bafb216f80a6f85920584c42fceb0be255daf1e", 129, "0000000000000000",
            "5b78d3a43dfff1f1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " at " << c.effectiveBits << " bits");
        const std::vector<BYTE> key = FromHex(c.key);
        // Key size and effective length are separate arguments and need not agree: the key "88" is
        // one byte yet runs at 64 bits, and the 33-byte key runs at 129, which is no whole number
        // of bytes.
        const Rc2Cipher rc2(Library(), key.data(), key.size(), c.effectiveBits);
        const std::vector<BYTE> plain = FromHex(c.plain);
        std::vector<BYTE> block(Rc2Cipher::kBlockSize);
        ASSERT_TRUE(rc2.Encrypt(plain.data(), block.data(), block.size()));
        EXPECT_EQ(ToHex(block.data(), block.size()), c.cipher);
        ASSERT_TRUE(rc2.Decrypt(block.data(), block.data(), block.size()));  // in place
        // Comparing the vectors compares their sizes too, so this also holds kBlockSize to the 8
        // bytes of the plain text.
        EXPECT_EQ(block, plain);
    }
}

TEST(Rc2Cipher, EachBlockIsEncipheredOnItsOwn)
{
    const std::vector<BYTE> key = FromHex("88bca90e90875a7f0f79c384627bafb2");
    const Rc2Cipher rc2(Library(), key.data(), key.size(), 128);
    // A zero block under this key at 128 bits is one of the vectors above, so its cipher text is
    // known. If blocks were chained, the second and third would come out different from the first.
    std::vector<BYTE> blocks(24, 0);  // three equal blocks
    ASSERT_TRUE(rc2.Encrypt(blocks.data(), blocks.data(), blocks.size()));
    for (size_t offset : {0, 8, 16})
        EXPECT_EQ(ToHex(blocks.data() + offset, 8), "2269552ab0f85ca6") << offset;
}

TEST(Rc2Cipher, RefusesPartBlocks)
{
    const std::vector<BYTE> key = FromHex("88");
    const Rc2Cipher rc2(Library(), key.data(), key.size(), 64);
    std::vector<BYTE> bytes(17, 0);
    // One and 7 fall short of a block, while 9 and 17 run one byte past one and two blocks. The
    // buffer holds 17 bytes so that the longest length stays inside it.
    for (size_t length : {1, 7, 9, 17}) {
        EXPECT_FALSE(rc2.Encrypt(bytes.data(), bytes.data(), length)) << length;
        EXPECT_FALSE(rc2.Decrypt(bytes.data(), bytes.data(), length)) << length;
    }
    // Still all zero: a refused call writes nothing, not even the whole blocks that 9 or 17 bytes
    // contain.
    EXPECT_EQ(bytes, std::vector<BYTE>(17, 0));
}
