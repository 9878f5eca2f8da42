// The real program on the virtual X server, driven by the mouse and keys: on a copy of the sample,
// File's Print/Export, then Print with the PDF file printer, whose save dialog takes a typed path,
// writes the timetable there as a PDF that names the sample's teachers.

#include "tests/platform/x11/SampleProgramFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace x11::test;

namespace {

// The text with each run of white space made one space, as a table's cells break their lines.
std::string OneLine(const std::string& text)
{
    std::string line;
    for (const char c : text) {
        const bool space = c == ' ' || c == '\n' || c == '\t' || c == '\f' || c == '\r';
        if (!space)
            line += c;
        else if (!line.empty() && line.back() != ' ')
            line += ' ';
    }
    return line;
}

class X11PrintToPdfTest : public SampleProgramFixture {
protected:
    void SetUp() override
    {
        if (!Needed("pdfinfo") || !Needed("pdftotext"))
            GTEST_SKIP() << "poppler-utils reads the written PDF back (tools/apt-packages.txt)";
        SampleProgramFixture::SetUp();
    }
};

TEST_F(X11PrintToPdfTest, PrintingToThePdfPrinterWritesTheTimetableIntoTheChosenFile)
{
    ShownWindow frame;
    ASSERT_TRUE(Shows("Week (Offline) - ", frame)) << "the sample's window shows";
    ShownWindow dialog;
    ASSERT_TRUE(OpensPrintExport(frame, dialog)) << "the dialog opens";
    // With no print server the set prints to the PDF file printer, which asks where to write. Print
    // sits at the dialog's bottom left; again until the Settings page has set its set up.
    ShownWindow save;
    ASSERT_TRUE(PumpUntil([&] {
        ClickAt(dialog, 37, dialog.height - 33);
        return Shows("Save As", save, kStepPatience);
    }, kStartPatience)) << "the PDF file printer asks for its file";
    const std::filesystem::path written = m_work / "Week timetable.pdf";
    RunCommand("xdotool windowactivate --sync " + std::to_string(save.id) + " type --delay 10 '" + ProgramPath(written) + "'");
    RunCommand("xdotool windowactivate --sync " + std::to_string(save.id) + " key --clearmodifiers Return");

    // Read back once whole: pdfinfo fails on a document whose end is not yet written.
    std::string info;
    EXPECT_TRUE(PumpUntil([&] {
        info = RunCommand("pdfinfo '" + written.string() + "' 2>&1").output;
        return InfoNumber(info, "Pages:") > 0;
    }, kStartPatience)) << "a PDF of pages is written: " << info;
    const std::string text = OneLine(RunCommand("pdftotext '" + written.string() + "' - 2>&1").output);
    EXPECT_NE(text.find("Mathematics 18"), std::string::npos) << "a teacher of the sample: " << text;
}

}  // namespace
