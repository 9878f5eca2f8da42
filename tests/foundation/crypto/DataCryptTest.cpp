/*
 * Pins how CDataCrypt enciphers texts, buffers and streams in blocks of 8 bytes, and what each
 * call leaves behind when it fails. Text calls hand back their input on failure, while buffer
 * calls return false and, where the size is checked, leave the array empty. Streams keep state in
 * the object between calls, so their tests use a cipher that is not const. The last test runs in a
 * process of its own, because it needs a key derivation that fails from start-up on.
 */
#include "foundation/crypto/DataCrypt.h"

#include "foundation/log/UtilLog.h"
#include "foundation/log/UtilLogMessage.h"
#include "foundation/log/UtilLogs.h"
#include "foundation/text/DataTextEncoding.h"
#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

CArray<BYTE, BYTE> ArrayOf(const std::string& bytes)
{
    CArray<BYTE, BYTE> array;
    array.SetSize(static_cast<INT_PTR>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), array.GetData());
    return array;
}

// The length is passed along, so a zero byte among the enciphered ones does not end the string.
std::string StringOf(const CArray<BYTE, BYTE>& array)
{
    return std::string(reinterpret_cast<const char*>(array.GetData()), static_cast<size_t>(array.GetSize()));
}

// Gives 7, 38, 69 and so on, modulo 256. As 31 is odd, the values repeat only after 256 bytes, so
// neighbouring blocks differ and a lost or swapped one shows.
std::string Pattern(size_t length)
{
    std::string bytes(length, '\0');
    for (size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<char>(i * 31 + 7);
    return bytes;
}

// The stream's output pieces, each as long as it came out, and their bytes one after another.
struct Streamed {
    std::vector<INT_PTR> sizes;
    std::string bytes;
};

// Feeds the pieces in order, then ends the stream with a null pointer and length 0. The sizes
// therefore have one entry more than there are pieces, the last being what the end itself put out.
Streamed Stream(CDataCrypt& crypt, const std::string& data, const std::vector<size_t>& pieces)
{
    Streamed streamed;
    const BYTE* next = reinterpret_cast<const BYTE*>(data.data());
    CArray<BYTE, BYTE> out;
    for (size_t piece : pieces) {
        EXPECT_TRUE(crypt.EncryptStream(next, static_cast<UINT>(piece), out));
        next += piece;
        streamed.sizes.push_back(out.GetSize());
        streamed.bytes += StringOf(out);
    }
    EXPECT_TRUE(crypt.EncryptStream(nullptr, 0, out));
    streamed.sizes.push_back(out.GetSize());
    streamed.bytes += StringOf(out);
    return streamed;
}

// A sink without files that writes each entry to the error output, where a death test reads it.
class ErrorOutputLog final : public CUtilLog {
public:
    ErrorOutputLog()
        : CUtilLog(CString(), false, 2, nullptr, false)
    {
    }

private:
    void WriteEntry(int level, const CString& /*user*/, const CUtilLogMessage& message) override
    {
        // The death test matches its pattern against this line, so the two must change together.
        std::fprintf(stderr, "level %d: %ls\n", level, static_cast<LPCTSTR>(message.GetText()));
    }
};

}  // namespace

// Pinned: texts stored under the options pass phrase must read back in every later version.
TEST(DataCrypt, OptionsCipherGivesTheTextsStoredUnderItsPassPhrase)
{
    const struct {
        LPCTSTR plain;
        LPCTSTR enciphered;
    } cases[] = {
        {L"", L"private:"},
        {L"abc", L"private:ZN0bAqZ0dZ4="},
        {L"Timetable", L"private:f+HUwk5YhSAai7Ky1LLScB/RTfSn5Vnf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(g_cryptOptions.EncryptText(c.plain), c.enciphered);
        EXPECT_EQ(g_cryptOptions.DecryptText(c.enciphered), c.plain);
    }
}

TEST(DataCrypt, TextsRoundTripWithAndWithoutAPrefix)
{
    // At two bytes a character, the short texts end inside a block and exactly on its edge. The
    // one above the first plane has a character that does not fit in two bytes.
    const CString texts[] = {
        L"",
        L"a",
        L"abc",
        L"abcd",
        L"smtp password 123",
        L"Z\u00fcrich \u2013 \u00bd",
        L"\U0001F600 above the first plane",
        CString(L'x', 5000),
    };
    for (LPCTSTR prefix : {kCryptPrefixPrivate, L""}) {
        const CDataCrypt crypt(L"secret", prefix);
        for (const CString& text : texts) {
            SCOPED_TRACE(testing::Message() << "\"" << prefix << "\" and a text of " << text.GetLength());
            const CString enciphered = crypt.EncryptText(text);
            EXPECT_EQ(enciphered.Left(CString(prefix).GetLength()), prefix);
            // An empty text is exempt, because without a prefix there is nothing to tell its
            // enciphered form from itself.
            EXPECT_TRUE(text.IsEmpty() || enciphered != text);
            EXPECT_EQ(crypt.DecryptText(enciphered), text);
        }
    }
}

TEST(DataCrypt, TheFinalBlockIsPaddedSoTextsGrowToTheNextWholeBlock)
{
    const CDataCrypt crypt(L"secret", kCryptPrefixPrivate);
    // Padding adds at least one byte, so a text that fills its blocks gets one more: 8 bytes
    // become 16, which is 24 Base64 characters.
    const struct {
        LPCTSTR text;
        int base64Length;
    } cases[] = {
        {L"abc", 12},  // 6 bytes, one block
        {L"abcd", 24},  // 8 bytes, two blocks
        {L"abcdefg", 24},  // 14 bytes
        {L"abcdefgh", 32},  // 16 bytes, three blocks
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The 8 is the length of "private:".
        EXPECT_EQ(crypt.EncryptText(c.text).GetLength(), 8 + c.base64Length);
    }
}

TEST(DataCrypt, ThePrefixTellsEncipheredTextsFromPlainOnes)
{
    const CDataCrypt crypt(L"lumbeqad", kCryptPrefixPrivate);
    // The prefix counts only at the very start and in its exact case.
    const struct {
        const char* what;
        LPCTSTR text;
        LPCTSTR deciphered;  // null: the text is plain, and enciphers
    } cases[] = {
        {"enciphered already", L"private:ZN0bAqZ0dZ4=", L"abc"},
        {"the prefix alone", L"private:", L""},
        {"the prefix in other case", L"PRIVATE:ZN0bAqZ0dZ4=", nullptr},
        {"the prefix later in the text", L" private:ZN0bAqZ0dZ4=", nullptr},
        {"a plain text", L"abc", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.deciphered) {
            // Enciphering a marked text again changes nothing, so a value that is already stored
            // can pass through twice.
            EXPECT_EQ(crypt.EncryptText(c.text), c.text);
            EXPECT_EQ(crypt.DecryptText(c.text), c.deciphered);
        } else {
            EXPECT_EQ(crypt.DecryptText(c.text), c.text);
            EXPECT_EQ(crypt.DecryptText(crypt.EncryptText(c.text)), c.text);
            EXPECT_NE(crypt.EncryptText(c.text), c.text);
        }
    }
}

TEST(DataCrypt, WithoutAPrefixEveryTextIsDeciphered)
{
    const CDataCrypt crypt(L"lumbeqad", L"");
    EXPECT_EQ(crypt.EncryptText(L"abc"), L"ZN0bAqZ0dZ4=");
    EXPECT_EQ(crypt.DecryptText(L"ZN0bAqZ0dZ4="), L"abc");
    // With no prefix set, a text that happens to begin with "private:" is enciphered like any
    // other.
    const CString marked = crypt.EncryptText(L"private:abc");
    EXPECT_NE(marked, L"private:abc");
    EXPECT_EQ(crypt.DecryptText(marked), L"private:abc");
}

TEST(DataCrypt, AnotherPassPhraseDeciphersNothing)
{
    const CDataCrypt writer(L"secret", kCryptPrefixPrivate);
    // The pass phrases differ only in the case of one letter.
    const CDataCrypt reader(L"Secret", kCryptPrefixPrivate);
    const CString enciphered = writer.EncryptText(L"Timetable");
    EXPECT_EQ(reader.DecryptText(enciphered), enciphered);  // kept as it was stored

    CArray<BYTE, BYTE> bytes = ArrayOf(Pattern(13));
    ASSERT_TRUE(writer.EncryptBuffer(bytes, true));
    // Unlike the text call above, the buffer call cannot hand back its input: it reports failure
    // and empties the array.
    EXPECT_FALSE(reader.DecryptBuffer(bytes, true));
    EXPECT_EQ(bytes.GetSize(), 0);
}

TEST(DataCrypt, DamagedTextsAreReturnedAsTheyCame)
{
    const CDataCrypt crypt(L"lumbeqad", kCryptPrefixPrivate);
    const CString good = L"private:f+HUwk5YhSAai7Ky1LLScB/RTfSn5Vnf";
    // Shows that the undamaged text deciphers, so that the results below come from the damage
    // alone.
    ASSERT_EQ(crypt.DecryptText(good), L"Timetable");
    // The good text holds 24 bytes, three blocks. Without its last group, 21 remain, which is no
    // whole number of blocks. The last two cases decode to no bytes at all, yet come back
    // unchanged, whereas the prefix alone deciphers to an empty text.
    const struct {
        const char* what;
        CString text;
    } cases[] = {
        {"one character short", good.Left(good.GetLength() - 1)},
        {"one group short", good.Left(good.GetLength() - 4)},
        {"a character of the last block changed", good.Left(good.GetLength() - 2) + L"nX"},
        {"no Base64 characters", L"private:!!!!"},
        {"padding characters only", L"private:===="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(crypt.DecryptText(c.text), c.text);
    }
}

TEST(DataCrypt, TheCodecGivenIsTheOneUsed)
{
    const CDataCrypt crypt(L"lumbeqad", kCryptPrefixPrivate, &g_base64UrlSafe);
    const CString enciphered = crypt.EncryptText(L"Timetable");
    // The same bytes as in the standard alphabet, with '_' in place of '+' and '~' in place of
    // '/'.
    EXPECT_EQ(enciphered, L"private:f_HUwk5YhSAai7Ky1LLScB~RTfSn5Vnf");
    EXPECT_EQ(crypt.DecryptText(enciphered), L"Timetable");
}

TEST(DataCrypt, Utf8TextsDecipherThroughTheirOwnCall)
{
    const CDataCrypt crypt(L"velmarin user", L"");
    const CString text = L"key id\nZ\u00fcrich secret";
    // Built by hand, since EncryptText enciphers two bytes a character and not UTF-8. DecryptText
    // would read these bytes in pairs and give another text.
    CArray<BYTE, BYTE> bytes = ArrayOf(EncodeText(text, textEncodingUtf8));
    ASSERT_TRUE(crypt.EncryptBuffer(bytes, true));
    const CString enciphered = g_base64Standard.Encode(bytes.GetData(), static_cast<int>(bytes.GetSize()));
    EXPECT_EQ(crypt.DecryptTextUtf8(enciphered), text);
    EXPECT_NE(crypt.DecryptText(enciphered), text);
}

TEST(DataCrypt, BuffersRoundTripAtEveryTailLength)
{
    const CDataCrypt crypt(L"secret", kCryptPrefixPrivate);
    // An empty buffer stays empty and gets no padding block, while 8 bytes grow to 16. 4099 bytes
    // are 512 blocks and 3 bytes, so they fill 513 blocks, 4104 bytes.
    const struct {
        size_t plain;
        INT_PTR enciphered;
    } cases[] = {{0, 0}, {1, 8}, {7, 8}, {8, 16}, {9, 16}, {4099, 4104}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plain);
        const std::string plain = Pattern(c.plain);
        CArray<BYTE, BYTE> bytes = ArrayOf(plain);
        ASSERT_TRUE(crypt.EncryptBuffer(bytes, true));
        EXPECT_EQ(bytes.GetSize(), c.enciphered);
        ASSERT_TRUE(crypt.DecryptBuffer(bytes, true));
        EXPECT_EQ(StringOf(bytes), plain);
    }
}

TEST(DataCrypt, PartBlocksAreRefusedWithoutTheFinalFlag)
{
    const CDataCrypt crypt(L"secret", kCryptPrefixPrivate);
    CArray<BYTE, BYTE> bytes = ArrayOf(Pattern(12));
    EXPECT_FALSE(crypt.EncryptBuffer(bytes, false));
    EXPECT_EQ(bytes.GetSize(), 0);  // nothing plain goes on
    bytes = ArrayOf(Pattern(12));
    EXPECT_FALSE(crypt.DecryptBuffer(bytes, false));
    EXPECT_EQ(bytes.GetSize(), 0);
}

TEST(DataCrypt, AStreamIsEncipheredInWholeBlocksAsItArrives)
{
    const std::string data = Pattern(40);
    // In the first case 36 bytes give 32 and keep 4; 3 more make 7, still no block; the last one
    // completes it. The end then adds nothing, as no bytes are left over, whereas EncryptBuffer
    // with the final flag pads whole blocks too. With 39 bytes the end pads the 7 kept to 8.
    const struct {
        std::vector<size_t> pieces;
        std::vector<INT_PTR> sizes;  // of each piece's output, the end's last
    } cases[] = {
        {{36, 3, 1}, {32, 0, 8, 0}},
        {{36, 3}, {32, 0, 8}},
        {{3, 4}, {0, 0, 8}},
        {{}, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.pieces));
        CDataCrypt crypt(L"secret", kCryptPrefixPrivate);
        const Streamed streamed = Stream(crypt, data, c.pieces);
        EXPECT_EQ(streamed.sizes, c.sizes);
    }
}

// In ECB a stream enciphers as its bytes do in one call, the final block padded alike.
TEST(DataCrypt, AStreamInPiecesEnciphersAsItsWholeBytes)
{
    const std::string data = Pattern(4099);
    std::vector<size_t> pieces;
    // The pieces run 1, 8, 57, 97, 74 and so on, never above 101, so blocks are cut at many
    // places. The offset must advance before the piece changes; the minimum trims the last piece
    // to the data's end.
    for (size_t offset = 0, piece = 1; offset < data.size(); offset += piece, piece = piece * 7 % 101 + 1)
        pieces.push_back(std::min(piece, data.size() - offset));
    CDataCrypt crypt(L"secret", kCryptPrefixPrivate);
    const Streamed streamed = Stream(crypt, data, pieces);
    CArray<BYTE, BYTE> whole = ArrayOf(data);
    // The 4099 bytes leave a tail of 3, so both ways pad a last block. A length of whole blocks
    // would not compare equal, since only this call pads it.
    ASSERT_TRUE(crypt.EncryptBuffer(whole, true));
    EXPECT_EQ(streamed.bytes, StringOf(whole));

    // A second stream starts afresh.
    EXPECT_EQ(Stream(crypt, data, {data.size()}).bytes, StringOf(whole));
}

TEST(DataCrypt, AnEmptyPassPhraseLeavesTextsAsTheyAreAndFailsEveryBuffer)
{
    CDataCrypt crypt(L"", kCryptPrefixPrivate);
    for (LPCTSTR text : {L"", L"abc", L"private:ZN0bAqZ0dZ4="}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(crypt.EncryptText(text), text);
        EXPECT_EQ(crypt.DecryptText(text), text);
        EXPECT_EQ(crypt.DecryptTextUtf8(text), text);
    }
    CArray<BYTE, BYTE> bytes;
    // A cipher with a key accepts an empty buffer, so this failure comes from the missing key and
    // not from the data.
    EXPECT_FALSE(crypt.EncryptBuffer(bytes, true));
    EXPECT_FALSE(crypt.DecryptBuffer(bytes, true));
    // Two whole blocks, which would be accepted without the final flag if there were a key.
    bytes = ArrayOf(Pattern(16));
    EXPECT_FALSE(crypt.EncryptBuffer(bytes, false));
    CArray<BYTE, BYTE> out;
    EXPECT_FALSE(crypt.EncryptStream(reinterpret_cast<const BYTE*>("12345678"), 8, out));
    EXPECT_EQ(out.GetSize(), 0);
}

// Without OpenSSL's legacy provider no key can be derived: the options cipher and every other one.
TEST(DataCryptDeathTest, AKeyThatCannotBeDerivedIsLoggedAndLeavesTheCipherUnusable)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, from its static objects on
    // Set before the death test starts its process, which inherits it. OpenSSL then looks for its
    // provider modules in a directory that does not exist.
    const ScopedEnvironment environment({{"OPENSSL_MODULES", "/nonexistent"}});
    const auto deriveAndExit = [] {
        // Added before the cipher is made, so that the entry about its key reaches the error
        // output.
        g_logsFile.Add(new ErrorOutputLog);
        const CDataCrypt crypt(L"secret", kCryptPrefixPrivate);
        CArray<BYTE, BYTE> bytes = ArrayOf("12345678");
        // The buffer is exactly one block, so its refusal is due to the key and not to its size.
        const bool unusable = crypt.EncryptText(L"abc") == L"abc" && !crypt.EncryptBuffer(bytes, false)
            && g_cryptOptions.EncryptText(L"abc") == L"abc";
        // The exit code carries the result to the parent process, which sees only that and the
        // error output.
        std::exit(unusable ? 0 : 1);
    };
    // The pattern is a regular expression, so the literal parentheses are escaped.
    EXPECT_EXIT(deriveAndExit(), testing::ExitedWithCode(0),
        "level 1: CryptAcquireContext\\(2\\) failed, last error: 2148073501");
}
