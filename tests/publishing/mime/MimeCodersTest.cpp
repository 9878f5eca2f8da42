/*
 * Checks the MIME transfer and field coders for their exact output, their line lengths and their
 * respect for the size they are given, and then the registries that create them by name. Most
 * tests go through CodeWhole, which asks a coder for the output length it needs; Code takes any
 * size and watches the bytes behind it. A coder has to be given its input and direction before
 * each use, and can then be used again. The registries outlive a test, so the one that changes
 * them puts the standard coders back.
 */
#include "publishing/mime/MimeCoders.h"
#include "publishing/mime/UtilMimeCodeBase64.h"
#include "publishing/mime/UtilMimeCodeQP.h"
#include "publishing/mime/UtilMimeEncodedWord.h"

#include "tests/publishing/mime/MimeGoldenRows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr char kGuard = '\x5a';

// The golden row's coder, with the charset UTF-8 for the field coders.
std::unique_ptr<CUtilMimeCodeBase> CoderOfRow(std::string_view coder)
{
    if (coder == "qp")
        return std::make_unique<CUtilMimeCodeQP>();
    if (coder == "qp-binary")
        return std::make_unique<CUtilMimeCodeQP>(true);
    // Taken from the registry by name, unlike the two rows above, which build the class directly.
    if (coder == "qp-decode")
        return CreateTransferCoder("Quoted-Printable");
    if (coder == "subject" || coder == "words-decode" || coder == "address") {
        std::unique_ptr<CFieldCodeBase> field = CreateFieldCoder(coder == "address" ? "to" : "Subject");
        field->SetCharset("UTF-8");
        return field;
    }
    // The copy into a string supplies the closing zero, which a string_view does not promise.
    return CreateTransferCoder(std::string(coder).c_str());
}

// Codes input into an output of size bytes followed by guard bytes, which must stay.
std::string Code(CUtilMimeCodeBase& coder, const std::string& input, bool encode, int size)
{
    // Setting the input again makes the coder start over, so callers can use one coder for many
    // sizes.
    coder.SetInput(input.data(), static_cast<int>(input.size()), encode);
    std::string output(size + 8, kGuard);
    const int written = encode ? coder.Encode(output.data(), size) : coder.Decode(output.data(), size);
    EXPECT_GE(written, 0);
    EXPECT_LE(written, size);
    EXPECT_EQ(output.substr(size), std::string(8, kGuard)) << "written beyond " << size;
    // The checks above do not stop the function, so a count out of range is clamped here; a
    // negative one would make resize throw.
    output.resize(std::clamp(written, 0, size));
    return output;
}

std::string CodeWhole(CUtilMimeCodeBase& coder, const std::string& input, bool encode)
{
    // GetOutputLength depends on the input and the direction, so both are set here first; Code
    // then sets them again.
    coder.SetInput(input.data(), static_cast<int>(input.size()), encode);
    return Code(coder, input, encode, coder.GetOutputLength());
}

// Rows with this ending are tested for decoding only, as their transfer text need not be what a
// coder would write.
bool DecodesOnly(std::string_view coder)
{
    return coder.ends_with("-decode");
}

TEST(MimeCodersTest, GoldenRowsCodeBothWays)
{
    for (const MimeGoldenRow& row : kMimeGoldenRows) {
        SCOPED_TRACE(std::string(row.coder) + ": " + row.transfer);
        if (!DecodesOnly(row.coder)) {
            EXPECT_EQ(CodeWhole(*CoderOfRow(row.coder), row.plain, true), row.transfer);
        }
        // A folded value keeps its folds.
        const std::string& decoded = std::string_view(row.coder) == "address" ? row.transfer : row.plain;
        EXPECT_EQ(CodeWhole(*CoderOfRow(row.coder), row.transfer, false), decoded);
    }
}

TEST(MimeCodersTest, NoCoderWritesBeyondItsSize)
{
    for (const MimeGoldenRow& row : kMimeGoldenRows) {
        SCOPED_TRACE(std::string(row.coder) + ": " + row.transfer);
        // Here the decode-only rows are encoded too, because the bound must hold whatever the text
        // looks like.
        for (const bool encode : {true, false}) {
            const std::string& input = encode ? row.plain : row.transfer;
            const std::unique_ptr<CUtilMimeCodeBase> coder = CoderOfRow(row.coder);
            coder->SetInput(input.data(), static_cast<int>(input.size()), encode);
            const std::string whole = Code(*coder, input, encode, coder->GetOutputLength());
            // Every size from 0 to one below the full length is tried, so the end falls once at
            // each place in the output.
            for (int size = 0; size < static_cast<int>(whole.size()); ++size) {
                const std::string part = Code(*coder, input, encode, size);
                // Base64 and plain copies are cut; the others drop what does not fit.
                EXPECT_LE(part.size(), static_cast<size_t>(size));
            }
        }
    }
}

// 1000 bytes make 334 groups of four, 1336 characters: 17 full lines of 76 and a last one of 44,
// which the check on the length leaves out.
TEST(MimeCodersTest, Base64LinesHoldExactly76Characters)
{
    const std::string data(1000, '\x7f');
    CUtilMimeCodeBase64 coder;
    const std::string text = CodeWhole(coder, data, true);
    size_t start = 0;
    for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
        if (end + 2 < text.size()) {
            EXPECT_EQ(end - start, 76u) << "line at " << start;
        }
        start = end + 2;
    }
    // Holds only if the last line ends with a line break as well.
    EXPECT_EQ(start, text.size());
    EXPECT_EQ(CodeWhole(coder, text, false), data);
}

TEST(MimeCodersTest, QuotedPrintableLinesStayWithin76Characters)
{
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += i % 7 == 0 ? "w\xc3\xb6rter " : "word ";
    CUtilMimeCodeQP coder;
    const std::string encoded = CodeWhole(coder, text, true);
    size_t start = 0;
    for (size_t end = encoded.find("\r\n"); end != std::string::npos; end = encoded.find("\r\n", start)) {
        EXPECT_LE(end - start, 76u) << encoded.substr(start, end - start);
        // The text has no line breaks of its own, so each one found is a soft break and needs the
        // equals sign before it.
        EXPECT_EQ(encoded[end - 1], '=');
        start = end + 2;
    }
    EXPECT_EQ(CodeWhole(coder, encoded, false), text);
}

TEST(MimeCodersTest, EncodedWordsLearnTheFirstWordsCharset)
{
    const std::string value = "=?ISO-8859-1?Q?Gr=FC=DFe?= =?UTF-8?B?w6k=?= and more";
    std::unique_ptr<CFieldCodeBase> coder = CreateFieldCoder("Comments");
    // The bytes are joined without conversion, each word in its own charset, and the blank between
    // the two words disappears. The literal is split because the e after \xdf would be read as
    // another hex digit.
    EXPECT_EQ(CodeWhole(*coder, value, false), "Gr\xfc\xdf" "e\xc3\xa9 and more");
    EXPECT_EQ(std::string(coder->GetCharset()), "ISO-8859-1");

    CUtilMimeEncodedWord word;
    EXPECT_EQ(CodeWhole(word, "=?koi8-r?q?x_y?=", false), "x_y");  // an underscore stays
    // The letter is kept in the case in which it was written.
    EXPECT_EQ(word.GetLetter(), 'q');
    EXPECT_EQ(CodeWhole(word, "plain =? text", false), "plain =? text");
}

TEST(MimeCodersTest, AFieldCoderWithoutCharsetCopies)
{
    std::unique_ptr<CFieldCodeBase> coder = CreateFieldCoder("From");
    EXPECT_EQ(CodeWhole(*coder, "J\xc3\xb6rg <j@x>, Ann <a@x>", true), "J\xc3\xb6rg <j@x>, Ann <a@x>");
    coder->SetCharset("UTF-8");
    // Only the name is encoded, the address stays readable, and the second address goes to a
    // folded line of its own.
    EXPECT_EQ(CodeWhole(*coder, "J\xc3\xb6rg <j@x>, Ann <a@x>", true), "=?UTF-8?B?SsO2cmc=?= <j@x>,\r\n\tAnn <a@x>");
}

TEST(MimeCodersTest, ParametersAreFoldedAfterEachSemicolon)
{
    std::unique_ptr<CFieldCodeBase> coder = CreateFieldCoder("Content-Disposition");
    coder->SetCharset("UTF-8");
    // Whatever blanks follow a semicolon, two after the first and one after the second, give way
    // to a line break and a tab.
    EXPECT_EQ(CodeWhole(*coder, "attachment;  filename=\"Plan.pdf\"; size=12", true),
        "attachment;\r\n\tfilename=\"Plan.pdf\";\r\n\tsize=12");
}

TEST(MimeCodersTest, ACharsetTooLongForAWordStillEndsWithinItsBound)
{
    // The charset name alone is longer than the 75 characters allowed for an encoded word, which
    // leaves no room for text. The coder must still finish, and its result must decode.
    const CStringA charset(std::string(90, 'c').c_str());
    for (const char letter : {'B', 'Q'}) {
        CUtilMimeEncodedWord word(letter, charset);
        const std::string encoded = CodeWhole(word, "\xc3\xa9t\xc3\xa9", true);
        EXPECT_FALSE(encoded.empty()) << letter;
        CUtilMimeEncodedWord reader;
        EXPECT_EQ(CodeWhole(reader, encoded, false), "\xc3\xa9t\xc3\xa9") << letter;
    }
}

std::unique_ptr<CUtilMimeCodeBase> MakeUpperCaser()
{
    struct CUpperCaser : CUtilMimeCodeBase {
        int Decode(char* output, int size) override
        {
            // The base class copies the input within size, and only the bytes that it reports as
            // written are changed.
            const int count = CUtilMimeCodeBase::Decode(output, size);
            for (int i = 0; i < count; ++i)
                output[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(output[i])));
            return count;
        }
    };
    return std::make_unique<CUpperCaser>();
}

bool IsTextCoder(const char* fieldName)
{
    const std::unique_ptr<CFieldCodeBase> coder = CreateFieldCoder(fieldName);
    return dynamic_cast<const CFieldCodeText*>(coder.get()) != nullptr;
}

TEST(MimeCodersTest, RegistriesReplaceAndRemoveByNameInAnyCase)
{
    // This input tells three coders apart: quoted-printable gives "ab=", the upper caser "AB=3D",
    // and a plain copy leaves it as it is. A null, empty or removed name leads to the copy.
    const std::string input = "ab=3D";
    const auto decoded = [&](const char* name) { return CodeWhole(*CreateTransferCoder(name), input, false); };
    EXPECT_EQ(decoded("QUOTED-printable"), "ab=");
    EXPECT_EQ(decoded(nullptr), input);
    EXPECT_EQ(decoded(""), input);

    RegisterTransferCoder("X-Upper", &MakeUpperCaser);
    RegisterTransferCoder("quoted-PRINTABLE", &MakeUpperCaser);
    EXPECT_EQ(decoded("x-upper"), "AB=3D");
    EXPECT_EQ(decoded("quoted-printable"), "AB=3D");
    RegisterTransferCoder("x-UPPER", nullptr);
    EXPECT_EQ(decoded("X-Upper"), input);

    RegisterFieldCoder("subject", nullptr);
    EXPECT_FALSE(IsTextCoder("Subject"));
    // Brings back the two standard entries changed above, which other tests rely on; X-Upper was
    // already removed.
    RegisterMimeCoders();
    EXPECT_EQ(decoded("quoted-printable"), "ab=");
    EXPECT_TRUE(IsTextCoder("Subject"));
}

}  // namespace
