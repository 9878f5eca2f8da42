#pragma once
// What the tree control's tests stand on: the services a tree reads (a scratch home, the English
// vocabulary, the theme's colours), a parent window that notes its notifications, and the caches the
// trees fill emptied before the process's handles go.

#include "controls/tree/CtrlTree.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxImageLists.h"
#include "graphics/GrfxServices.h"
#include "platform/mfc/WinApp.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/controls/tree/TestTreeParent.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace test {

class TreeWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_parent.CreateEx(0, nullptr, L"Parent", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr);
    }
    // The caches the trees filled go before the process's handles do.
    void TearDown() override
    {
        m_parent.DestroyWindow();
        DeleteAllImageLists();
        DeleteAllFonts();
    }

    void Make(CCtrlTree& tree, const CRect& rect, UINT id = 100, DWORD style = 0)
    {
        ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | style, rect, &m_parent, id));
    }
    int SelectionNotices(UINT id = 100) const
    {
        int notices = 0;
        for (const auto& told : m_parent.told)
            notices += told.header.hdr.code == TVN_SELCHANGEDW && told.header.hdr.idFrom == id;
        return notices;
    }
    static std::vector<HTREEITEM> Selection(const CCtrlTree& tree)
    {
        std::vector<HTREEITEM> items;
        for (int i = 0; i < tree.GetSelectedItems().GetCount(); ++i)
            items.push_back(tree.GetSelectedItems().GetAt(i));
        return items;
    }

    ScratchFolder m_home;
    ScopedEnvironment m_environment{{{"VANTOR_HOME", m_home.Path().c_str()}}};
    CWinApp m_app{L"TreeWindowTest"};
    CGrfxServices m_services;  // theme slots in their colours, phrases' images
    EnglishVocabulary m_vocabulary{m_app};
    TestTreeParent m_parent{WM_NOTIFY};
};

}  // namespace test
