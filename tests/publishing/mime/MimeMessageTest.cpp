/*
 * Checks that mail messages load from text into fields, content and parts, and that they store
 * back to bytes which another mail library understands. The plain tests pass literal messages
 * through LoadText() and compare what FieldsOf() and TextOf() read out. The tests on
 * MimePythonTest exchange files with a Python script: one stores the message of BuildMessage() for
 * Python to read, the other loads a message that Python wrote. These two are skipped where python3
 * cannot run. Returned sizes matter as much as contents, because they show where loading stopped.
 */
#include "publishing/mime/UtilMimeMessage.h"

#include "tests/support/CommandOutput.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Loads text with its terminating NUL, as the senders do.
int LoadText(CUtilMimeBody& body, const std::string& text)
{
    // The size counts the NUL, so a load that uses up the whole text returns size() + 1.
    return body.Load(text.c_str(), static_cast<int>(text.size()) + 1);
}

// Goes through a C string, so a NUL would end the text early. The tests with binary parts compare
// GetContent() instead.
std::string TextOf(const CUtilMimeBody& body)
{
    CStringA text;
    body.GetText(text);
    return std::string(text);
}

// Keeps the order of the fields and any repeated names, so comparing two lists also checks both. A
// line without a colon shows up with an empty name.
std::vector<std::pair<std::string, std::string>> FieldsOf(const CUtilMimeHeader& header)
{
    std::vector<std::pair<std::string, std::string>> fields;
    for (const CUtilMimeField& field : header.GetFields())
        fields.emplace_back(field.GetName(), field.GetValue());
    return fields;
}

using Fields = std::vector<std::pair<std::string, std::string>>;

// A header line counts only once its CR LF has arrived: with "Subject: Hi" cut off at the end, the
// load returns 0, yet the From field before it is already there.
TEST(MimeMessageTest, HeadersLoadTheirFieldsUpToWhatIsComplete)
{
    struct Case {
        const char* name;
        std::string text;
        int result;  // -1: the size of the text with its NUL
        Fields fields;
        std::string body;
    };
    // Folds are treated in two ways. Between plain words the CR LF and tab stay in the value, but
    // between two encoded words the fold disappears, so a and b join to "ab" while the space
    // before the plain c stays: "ab c". A continuation line with no field before it is dropped,
    // and so are the blanks after a colon.
    const Case cases[] = {
        {"without the empty line", "From: a@x\r\nSubject: Hi\r\n", -1, {{"From", "a@x"}, {"Subject", "Hi"}}, ""},
        {"last line without CRLF", "From: a@x\r\nSubject: Hi", 0, {{"From", "a@x"}}, ""},
        {"line without a colon", "no colon here\r\n\r\nbody", -1, {{"", "no colon here"}}, "body"},
        {"folded value", "Subject: one\r\n\ttwo\r\nTo:  b@x\r\n\r\n", -1, {{"Subject", "one\r\n\ttwo"}, {"To", "b@x"}}, ""},
        {"continuation without a field", "  stray\r\nTo: b@x\r\n\r\nx", -1, {{"To", "b@x"}}, "x"},
        {"folded encoded words", "Subject: =?UTF-8?Q?a?=\r\n =?UTF-8?Q?b?= c\r\n\r\n", -1, {{"Subject", "ab c"}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CUtilMimeMessage message;
        EXPECT_EQ(LoadText(message, c.text), c.result < 0 ? static_cast<int>(c.text.size()) + 1 : c.result);
        EXPECT_EQ(FieldsOf(message), c.fields);
        EXPECT_EQ(TextOf(message), c.body);
    }
}

// Field and parameter names match in any case, and blanks around the boundary parameter are
// ignored.
TEST(MimeMessageTest, BoundariesReadTheSameQuotedOrNotInAnyCase)
{
    for (const char* type : {"multipart/mixed; boundary=\"b-1\"", "Multipart/Mixed;\r\n\tBOUNDARY=b-1",
             "multipart/mixed; charset=x; Boundary =\"b-1\" ; x=y"}) {
        CUtilMimeHeader header;
        header.AddField(CUtilMimeField("content-type", type));
        EXPECT_EQ(std::string(header.GetBoundary()), "b-1") << type;
        EXPECT_EQ(header.GetMediaType(), MimeMediaType::Multipart);
        // The main type comes back as it was written, so the expected value is the first nine
        // letters of the input, "multipart" or "Multipart". Only GetMediaType() ignores the case.
        EXPECT_EQ(std::string(header.GetMainType()), std::string(type).substr(0, 9));
    }
    // With no Content-Type field the type defaults to text, but the default is not added as a
    // field: looking it up still gives nullptr.
    CUtilMimeHeader none;
    EXPECT_EQ(none.GetMediaType(), MimeMediaType::Text);
    EXPECT_EQ(std::string(none.GetMainType()), "text");
    EXPECT_EQ(none.GetFieldValue("Content-Type"), nullptr);
}

// The CR LF before a delimiter belongs to the delimiter, so the first part is "one" without a line
// end. Loading ends after the line of the closing delimiter: neither the NUL nor the text "after"
// is in the returned size. Without a closing delimiter the last part runs to the end of the input,
// and the NUL is counted again.
TEST(MimeMessageTest, MultipartBodiesSplitAtTheirDelimiters)
{
    struct Case {
        const char* name;
        std::string text;
        std::string preamble;
        std::vector<std::string> parts;
        int result;  // -1: the size of the text with its NUL
    };
    const std::string header = "Content-Type: multipart/mixed; boundary=\"=_b\"\r\n\r\n";
    const std::string closed = "--=_b\r\n\r\none\r\n--=_b\r\nContent-Type: text/plain\r\n\r\ntwo\r\n--=_b--\r\n";
    const Case cases[] = {
        {"without preamble", header + closed, "", {"one", "two"}, static_cast<int>((header + closed).size())},
        {"with preamble", header + "Before.\r\n" + closed + "after", "Before.\r\n", {"one", "two"},
            static_cast<int>((header + "Before.\r\n" + closed).size())},
        {"without closing delimiter", header + "--=_b\r\n\r\none\r\n--=_b\r\n\r\ntwo to the end", "",
            {"one", std::string("two to the end")}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CUtilMimeMessage message;
        EXPECT_EQ(LoadText(message, c.text), c.result < 0 ? static_cast<int>(c.text.size()) + 1 : c.result);
        // The content of the multipart message itself is the text before the first delimiter, and
        // it keeps its CR LF.
        EXPECT_EQ(std::string(message.GetContent()), c.preamble);
        std::vector<std::string> parts;
        for (const auto& part : message.GetParts())
            parts.push_back(TextOf(*part));
        EXPECT_EQ(parts, c.parts);
    }
}

// With no part given, or with one that is not in this body, the new part goes to the end. The
// order therefore grows from last, to first and last, to first, last and end.
TEST(MimeMessageTest, PartsAreCreatedBeforeTheGivenOneAndErased)
{
    CUtilMimeBody body;
    CUtilMimeBody* last = body.CreatePart();
    CUtilMimeBody* first = body.CreatePart(last);
    CUtilMimeBody stranger;
    CUtilMimeBody* end = body.CreatePart(&stranger);
    // An assertion, since the lines below index the three parts.
    ASSERT_EQ(body.GetParts().size(), 3u);
    EXPECT_EQ(body.GetParts()[0].get(), first);
    EXPECT_EQ(body.GetParts()[1].get(), last);
    EXPECT_EQ(body.GetParts()[2].get(), end);
    body.ErasePart(last);
    EXPECT_EQ(body.GetParts().size(), 2u);
    body.DeleteAllParts();
    EXPECT_TRUE(body.GetParts().empty());
}

// The body has a part to write but no boundary to separate it with, so storing returns -1. The
// buffer has the length the message asked for, which rules out lack of room as the cause.
TEST(MimeMessageTest, StoringPartsNeedsABoundary)
{
    CUtilMimeMessage message;
    message.AddField(CUtilMimeField("Content-Type", "multipart/mixed"));
    message.CreatePart()->SetContent("text");
    std::string buffer(message.GetLength(), '\0');
    EXPECT_EQ(message.Store(buffer.data(), static_cast<int>(buffer.size())), -1);
}

// The message that the tests store: a quoted-printable text and a Base64 attachment with a UTF-8 name.
void BuildMessage(CUtilMimeMessage& message, const std::string& attachment)
{
    message.AddField(CUtilMimeField("From", "J\xc3\xb6rg Weber <joerg@school.example>", "UTF-8"));
    message.AddField(CUtilMimeField("Subject", "Stundenplan f\xc3\xbcr Klasse 7b", "UTF-8"));
    message.AddField(CUtilMimeField("MIME-Version", "1.0"));
    // The boundary has to be set by hand, because storing a multipart message without one fails.
    message.AddField(CUtilMimeField("Content-Type", "multipart/mixed; boundary=\"vantor-b1\""));
    CUtilMimeBody* text = message.CreatePart();
    text->AddField(CUtilMimeField("Content-Type", "text/plain; charset=utf-8"));
    text->AddField(CUtilMimeField("Content-Transfer-Encoding", "quoted-printable"));
    // The literal is split before the e, which is a hex digit and would otherwise be read as part
    // of the escape.
    text->SetContent("Gr\xc3\xbc\xc3\x9f" "e an alle,\r\nder Plan = neu.\r\n");
    CUtilMimeBody* file = message.CreatePart();
    file->AddField(CUtilMimeField("Content-Type", "application/pdf"));
    file->AddField(CUtilMimeField("Content-Disposition", "attachment; filename=\"Plan-\xc3\xbc.pdf\"", "UTF-8"));
    file->AddField(CUtilMimeField("Content-Transfer-Encoding", "base64"));
    file->SetContent(attachment);
}

// Binary mode keeps the CR LF pairs as they are in the file. A file that cannot be opened gives an
// empty string.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string Hex(const std::string& bytes)
{
    std::string hex;
    for (const char ch : bytes) {
        // The cast comes before the shift because char may be signed: the byte e9 would shift to
        // -2 and index outside the digits. With the cast it gives 14 and then 9, so "e9".
        hex += "0123456789abcdef"[static_cast<unsigned char>(ch) >> 4];
        hex += "0123456789abcdef"[ch & 15];
    }
    return hex;
}

class MimePythonTest : public testing::Test {
protected:
    // Skipping here keeps the test body from running at all. The import also fails when the
    // interpreter is there but its email package is not.
    void SetUp() override
    {
        if (RunShellCommand("python3 -c 'import email.policy' >/dev/null 2>&1").exitCode != 0)
            GTEST_SKIP() << "python3 is not installed (tools/apt-packages.txt)";
    }

    CommandOutput Python(const char* command, const std::filesystem::path& file) const
    {
        return RunCommand({"python3", TestDataPath("mime/python_email.py").string(), command, file.string()});
    }

    // GoogleTest builds a new fixture for each test, so each has a folder of its own.
    ScratchFolder m_folder;
};

TEST_F(MimePythonTest, PythonReadsAStoredMessageAsItWasBuilt)
{
    std::string attachment;
    // Since 7 and 256 share no factor, the first 256 steps produce each byte value once, among
    // them NUL, CR and LF. The other 44 bytes repeat the start.
    for (int i = 0; i < 300; ++i)
        attachment += static_cast<char>(i * 7);
    CUtilMimeMessage message;
    BuildMessage(message, attachment);
    std::string buffer(message.GetLength(), '\x5a');
    const int stored = message.Store(buffer.data(), static_cast<int>(buffer.size()));
    ASSERT_GT(stored, 0);
    // Cuts the buffer to what was written, so that no spare room from GetLength() reaches the
    // file.
    buffer.resize(stored);
    const std::filesystem::path file = m_folder.Path() / "stored.eml";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before Python opens it.
    std::ofstream(file, std::ios::binary) << buffer;

    const CommandOutput read = Python("read", file);
    ASSERT_EQ(read.exitCode, 0);
    EXPECT_EQ(read.output,
        "from: J\xc3\xb6rg Weber <joerg@school.example>\n"
        "subject: Stundenplan f\xc3\xbcr Klasse 7b\n"
        // python3's parser reads the text's line ends as LF.
        "part: text/plain - " + Hex("Gr\xc3\xbc\xc3\x9f" "e an alle,\nder Plan = neu.\n") + "\n"
        "part: application/pdf Plan-\xc3\xbc.pdf " + Hex(attachment) + "\n");

    CUtilMimeMessage again;
    // No NUL is passed here, so the result is the stored size itself.
    EXPECT_EQ(again.Load(buffer.data(), stored), stored);
    EXPECT_EQ(FieldsOf(again), FieldsOf(message));
    ASSERT_EQ(again.GetParts().size(), 2u);
    EXPECT_EQ(again.GetParts()[1]->GetContent(), attachment);
    // Both names are given in another case than they were stored in, and the encoded file name
    // comes back as UTF-8.
    EXPECT_EQ(std::string(again.GetParts()[1]->GetParameterOf("content-disposition", "FILENAME")), "Plan-\xc3\xbc.pdf");
}

TEST_F(MimePythonTest, AMessageThatPythonWroteLoadsWithItsValues)
{
    const std::filesystem::path file = m_folder.Path() / "python.eml";
    ASSERT_EQ(Python("write", file).exitCode, 0);
    const std::string text = ReadFile(file);
    CUtilMimeMessage message;
    // The closing delimiter ends the load, so the NUL that LoadText() adds is not part of the
    // result.
    ASSERT_EQ(LoadText(message, text), static_cast<int>(text.size()));

    EXPECT_EQ(std::string(message.GetFieldValue("from")), "Anna Berg <anna@school.example>");
    EXPECT_EQ(std::string(message.GetFieldValue("Subject")), "Stundenplan f\xc3\xbcr Klasse 7b");
    // The charset is the one named in the encoded word, in the spelling found there.
    EXPECT_EQ(std::string(message.FindField("Subject")->GetCharset()), "utf-8");
    const auto& parts = message.GetParts();
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(TextOf(*parts[0]), "Gr\xc3\xbc\xc3\x9f" "e an alle,\r\nder Plan = neu.\r\n");
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    EXPECT_EQ(parts[1]->GetContent(), bytes);
    EXPECT_EQ(std::string(parts[1]->GetParameterOf("Content-Disposition", "filename")), "plan.pdf");
    EXPECT_EQ(parts[2]->GetContent(), "a;b\r\n1;2\r\n");
    EXPECT_EQ(std::string(parts[2]->GetParameterOf("Content-Disposition", "filename")), "list.csv");
}

// The header values are bare UTF-8 bytes, not encoded words, and must come through unchanged. Both
// Attach fields have to survive in their order. As the message is not multipart, its text takes
// the rest of the input and the result counts the NUL.
TEST(MimeMessageTest, TheSendersMessageFileLoadsItsFieldsInOrderAndItsText)
{
    const std::string text =
        "From: Sch\xc3\xb6ne Schule <office@school.example>\r\n"
        "Reply-To: <plans@school.example>\r\n"
        "Subject: Pl\xc3\xa4ne der Woche\r\n"
        "Attach: /home/anna/Export/Woche 12.pdf\r\n"
        "Attach: /home/anna/Export/\xc3\x9c" "bersicht.png\r\n"
        "\r\n"
        "Liebe Kolleginnen,\r\nanbei die Pl\xc3\xa4ne.\r\n";
    CUtilMimeMessage message;
    EXPECT_EQ(LoadText(message, text), static_cast<int>(text.size()) + 1);
    EXPECT_EQ(FieldsOf(message), (Fields{
        {"From", "Sch\xc3\xb6ne Schule <office@school.example>"},
        {"Reply-To", "<plans@school.example>"},
        {"Subject", "Pl\xc3\xa4ne der Woche"},
        {"Attach", "/home/anna/Export/Woche 12.pdf"},
        {"Attach", "/home/anna/Export/\xc3\x9c" "bersicht.png"},
    }));
    EXPECT_EQ(TextOf(message), "Liebe Kolleginnen,\r\nanbei die Pl\xc3\xa4ne.\r\n");
}

}  // namespace
