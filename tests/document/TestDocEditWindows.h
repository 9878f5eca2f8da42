#pragma once
// One document of a new file shown by two windows, each on a thread of its own, with the institution's
// collections made on the first window's thread, where the edits run as a user's would.

#include "document/VantorDoc.h"
#include "model/institution/ObjSchool.h"
#include "tests/document/TestAppThreads.h"
#include "tests/document/TestDocObjModel.h"
#include "tests/document/TestDocWindows.h"
#include "tests/document/TestTimetableFiles.h"
#include "tests/support/FileTestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace test {

class DocEditWindowsTest : public testing::Test {
protected:
    DocEditWindowsTest()
    {
        EXPECT_TRUE(WriteTimetableFile(m_path, L""));
        m_document = m_first.Open(m_desc);
        EXPECT_EQ(m_second.Open(m_desc), m_document);
        m_first.Run([this] { m_document->GetSchool()->CreateCollections(); });
    }
    ~DocEditWindowsTest() override
    {
        m_first.Close();
        m_second.Close();
    }

    // How often the window's view was sent the operation.
    static int CountViewCodes(const TestDocWindow& window, int operation)
    {
        const std::vector<int> codes = window.ViewCodes();
        return static_cast<int>(std::ranges::count(codes, operation));
    }

    FileTestFolder m_folder;
    CString m_path = m_folder.Path(L"a.plorx8").c_str();
    CVantorFileDesc m_desc = TimetableDesc(m_path, L"");
    TestThreadMap m_map;
    TestViewLog m_log;
    TestDocWindow m_first{m_map, m_log};
    TestDocWindow m_second{m_map, m_log};
    CVantorDoc* m_document = nullptr;
    TestDocObjModel m_objModel;
};

}  // namespace test
