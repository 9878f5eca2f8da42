/*
 * Feeds argument lists to ParseCommandArguments and checks both the calls made to ParseParam and
 * the fields filled by them. A recording subclass notes each call and then passes it on to
 * CCommandLineInfo, so one run shows the order of the calls and their outcome. The last test looks
 * at the list that ProcessArguments gives for the running program.
 */
#include "platform/mfc/CommandLineInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace command_line_info_test {

// Notes each call as "argument switch last", then lets the framework's record read it.
class CRecordingInfo : public CCommandLineInfo {
public:
    void ParseParam(LPCTSTR param, BOOL isFlag, BOOL isLast) override
    {
        // The text arrives without its leading dash or slash, so "-exp" is noted as "exp switch"
        // and a lone dash as " switch" with nothing before the space. The note is taken before the
        // base class reads the argument.
        calls.push_back(std::wstring(param) + (isFlag ? L" switch" : L" plain") + (isLast ? L" last" : L""));
        CCommandLineInfo::ParseParam(param, isFlag, isLast);
    }

    std::vector<std::wstring> calls;
};

TEST(CommandLineInfo, EachArgumentIsOfferedInOrderAndTheFirstPlainOneIsTheFile)
{
    using Calls = std::vector<std::wstring>;
    // A value that follows a switch is still a plain argument: in "-exp target file" the first
    // plain one, "target", becomes the file name. A file name turns FileNew into FileOpen, but
    // does not replace a command that a switch has chosen, so "-p file" stays FilePrint.
    const struct {
        const char* name;
        std::vector<CString> arguments;
        Calls calls;
        const wchar_t* fileName;
        int shellCommand;
    } cases[] = {
        {"nothing", {}, {}, L"", CCommandLineInfo::FileNew},
        {"a file", {L"North.rvx"}, {L"North.rvx plain last"}, L"North.rvx", CCommandLineInfo::FileOpen},
        {"a file and an export", {L"North.rvx", L"-exp", L"defs.xml"},
            {L"North.rvx plain", L"exp switch", L"defs.xml plain last"}, L"North.rvx", CCommandLineInfo::FileOpen},
        {"an export before the file", {L"-exp", L"target", L"file"},
            {L"exp switch", L"target plain", L"file plain last"}, L"target", CCommandLineInfo::FileOpen},
        {"a save-as", {L"/saveas", L"x", L"y"}, {L"saveas switch", L"x plain", L"y plain last"}, L"x",
            CCommandLineInfo::FileOpen},
        {"a switch's case is kept", {L"-SaveAs"}, {L"SaveAs switch last"}, L"", CCommandLineInfo::FileNew},
        {"several values after one switch", {L"file", L"-password", L"a", L"b"},
            {L"file plain", L"password switch", L"a plain", L"b plain last"}, L"file", CCommandLineInfo::FileOpen},
        {"print", {L"-p", L"file"}, {L"p switch", L"file plain last"}, L"file", CCommandLineInfo::FilePrint},
        {"print to", {L"/PT", L"file", L"printer", L"driver", L"port"},
            {L"PT switch", L"file plain", L"printer plain", L"driver plain", L"port plain last"}, L"file",
            CCommandLineInfo::FilePrintTo},
        {"dde", {L"-dde"}, {L"dde switch last"}, L"", CCommandLineInfo::FileDDE},
        {"register", {L"/RegServer"}, {L"RegServer switch last"}, L"", CCommandLineInfo::AppRegister},
        {"unregister", {L"-unregister"}, {L"unregister switch last"}, L"", CCommandLineInfo::AppUnregister},
        {"a lone dash", {L"-", L"file"}, {L" switch", L"file plain last"}, L"file", CCommandLineInfo::FileOpen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The record gathers state from call to call, such as the first file name, so each row
        // needs a new one.
        CRecordingInfo info;
        ParseCommandArguments(info, c.arguments);
        EXPECT_EQ(info.calls, c.calls);
        EXPECT_EQ(info.m_strFileName, CString(c.fileName));
        EXPECT_EQ(info.m_nShellCommand, c.shellCommand);
    }
}

TEST(CommandLineInfo, PrintToNamesThePrinterAndEmbeddingOrAutomationShowNoSplash)
{
    CCommandLineInfo printTo;
    // After -pt the plain arguments fill four places in order: file, printer, driver and port.
    // Printing leaves the splash flag set.
    ParseCommandArguments(printTo, {L"-pt", L"file", L"Office", L"Driver", L"LPT1"});
    EXPECT_EQ(printTo.m_strPrinterName, CString(L"Office"));
    EXPECT_EQ(printTo.m_strDriverName, CString(L"Driver"));
    EXPECT_EQ(printTo.m_strPortName, CString(L"LPT1"));
    EXPECT_TRUE(printTo.m_bShowSplash);

    CCommandLineInfo embedded;
    ParseCommandArguments(embedded, {L"/Embedding"});
    EXPECT_TRUE(embedded.m_bRunEmbedded);
    EXPECT_FALSE(embedded.m_bShowSplash);

    CCommandLineInfo automated;
    // The file after the switch does not bring the splash flag back.
    ParseCommandArguments(automated, {L"-automation", L"file"});
    EXPECT_TRUE(automated.m_bRunAutomated);
    EXPECT_FALSE(automated.m_bShowSplash);
}

TEST(CommandLineInfo, TheProcessArgumentsFollowTheProgramName)
{
    // The test binary runs with GoogleTest's own arguments, if any; never with its own name first.
    for (const CString& argument : ProcessArguments())
        EXPECT_EQ(argument.Find(L"test_platform"), -1) << static_cast<LPCTSTR>(argument);
}

}  // namespace command_line_info_test
