/*
 * Checks the pieces of text from which the SMTP client's messages are made: addresses, the date
 * and recipient fields, the headers of attachments and the escaping of dots. The functions are
 * called directly and their results compared as strings, with no server involved. Only the date
 * depends on the surroundings, so its test sets the time zone itself.
 */
#include "publishing/smtp/SmtpMessageText.h"

#include "tests/support/LocalTimeZone.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An address needs exactly one @ with text on both sides, and no blank, angle bracket or control
// character. A line break must be refused because it would end the SMTP command and begin another.
// The last row gives its length so that the NUL stays inside the text.
TEST(SmtpMessageTextTest, PlainAddresses)
{
    const std::pair<std::string, bool> cases[] = {
        {"anna@school.example", true},
        {"a.b+c@x", true},
        {"anna@school.example\r\nRCPT TO:<x@y>", false},
        {"anna@school.example\n", false},
        {"anna school@example", false},
        {"<anna@example>", false},
        {"anna@example>", false},
        {"anna", false},
        {"@example", false},
        {"anna@", false},
        {"a@b@c", false},
        {"", false},
        {std::string("anna\0@x", 7), false},
    };
    for (const auto& [address, plain] : cases)
        EXPECT_EQ(IsPlainAddress(address), plain) << address;
}

// The type follows the extension in any case, and unknown or absent extensions fall back to
// octet-stream.
TEST(SmtpMessageTextTest, AttachmentPartsCarryTheirTypeWhateverThePath)
{
    const std::pair<const wchar_t*, std::string> cases[] = {
        {L"/out/Week.PDF", "application/pdf"},
        {L"/out/plan.png", "image/png"},
        {L"/out/plan.jpg", "image/jpeg"},
        {L"/out/plan.jpeg", "image/jpeg"},
        {L"/out/plan.ics", "text/calendar; charset=utf-8"},
        {L"/out/plan.csv", "text/csv"},
        {L"/out/plan.xps", "application/vnd.ms-xpsdocument"},
        {L"/out/setup.exe", "application/x-msdownload"},
        {L"/out/lib.DLL", "application/x-msdownload"},
        {L"/out/notes", "application/octet-stream"},
        {L"a.b", "application/octet-stream"},
        {L"x", "application/octet-stream"},
    };
    for (const auto& [path, type] : cases) {
        const std::string header = AttachmentPartHeader("BOUND", path);
        EXPECT_TRUE(header.starts_with("--BOUND\r\nContent-Type: " + type + "; name=\"=?UTF-8?B?")) << header;
        EXPECT_NE(header.find("\r\nContent-Transfer-Encoding: base64\r\n"), std::string::npos) << header;
        EXPECT_TRUE(header.ends_with("\"\r\n\r\n")) << header;
    }
    // A backslash also separates folders, so only the name is encoded: its bytes c3 a9 2e give
    // "w6ku" and "pdf" gives "cGRm".
    EXPECT_EQ(AttachmentPartHeader("B", L"C:\\out\\\u00e9.pdf"),
              "--B\r\nContent-Type: application/pdf; name=\"=?UTF-8?B?w6kucGRm?=\"\r\n"
              "Content-Transfer-Encoding: base64\r\n"
              "Content-Disposition: attachment; filename=\"=?UTF-8?B?w6kucGRm?=\"\r\n\r\n");
}

TEST(SmtpMessageTextTest, DateFieldInTheLocalZone)
{
    const std::time_t moment = 1798588800;  // Wed, 30 Dec 2026 00:00:00 UTC
    // POSIX zone strings count westward, so "EET-2" lies two hours east of UTC and 3:30 lies west,
    // where it is still the evening before.
    const std::pair<const char*, std::string> cases[] = {
        {"EET-2", "Date: Wed, 30 Dec 2026 02:00:00 +0200\r\n"},
        {"<-0330>3:30", "Date: Tue, 29 Dec 2026 20:30:00 -0330\r\n"},
        {"UTC0", "Date: Wed, 30 Dec 2026 00:00:00 +0000\r\n"},
    };
    for (const auto& [zone, field] : cases) {
        const LocalTimeZone local(zone);
        EXPECT_EQ(DateField(moment), field) << zone;
    }
}

TEST(SmtpMessageTextTest, ToFieldFoldsAfterACommaBeforeTheLineLimit)
{
    std::vector<std::pair<std::string, std::string>> recipients;
    // Each address takes up to 28 characters with its brackets and comma, about 5500 together, so
    // the field cannot fit on one line.
    for (int i = 0; i < 200; ++i)
        recipients.emplace_back("", "teacher" + std::to_string(i) + "@school.example");
    const std::string field = ToField(recipients);
    ASSERT_TRUE(field.starts_with("To: <teacher0@school.example>,<teacher1@"));
    size_t lines = 0;
    for (size_t start = 0; start < field.size(); ++lines) {
        const size_t end = field.find("\r\n", start);
        // Must be an assertion: without a line end, the arithmetic below would go on from npos.
        ASSERT_NE(end, std::string::npos);
        EXPECT_LT(end - start, 998u);
        // The last CR LF ends the field. Those before it are folds, which come after a comma and
        // are followed by a space.
        if (end + 2 < field.size()) {
            EXPECT_EQ(field[end - 1], ',');
            EXPECT_EQ(field[end + 2], ' ');
        }
        start = end + 2;
    }
    EXPECT_GT(lines, 1u);
    EXPECT_EQ(ToField({{"", "a@b"}, {"", "c@d"}}), "To: <a@b>,<c@d>\r\n");
}

// In SMTP a line with a single dot ends the message, so a dot at the start of a line is doubled.
// Dots elsewhere stay as they are.
TEST(SmtpMessageTextTest, DotStuffing)
{
    EXPECT_EQ(DotStuffed("."), "..");
    EXPECT_EQ(DotStuffed(".start"), "..start");
    EXPECT_EQ(DotStuffed("a\r\n.\r\nb."), "a\r\n..\r\nb.");
    EXPECT_EQ(DotStuffed("a.b"), "a.b");
    EXPECT_EQ(DotStuffed(""), "");
}

}  // namespace
