/*
 * Sends hand-built header and tree notifications to a parent window and checks that its map
 * entries receive the fields as sent. The records are passed by address through WM_NOTIFY; the
 * entries copy them into the parent, where the test reads them afterwards. The two children are
 * plain windows that lend their handles and ids.
 */
#include "platform/mfc/Wnd.h"

#include "platform/ui/Notifications.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"

#include <gtest/gtest.h>

#include <optional>

namespace records_test {

// The parent of a header-like and a tree-like control of the program's own, which send the records
// of the common controls.
class CRecordsParent : public CWnd {
public:
    // Empty until the matching entry has run, so has_value tells whether the notification arrived.
    std::optional<NMHEADERW> header;
    std::optional<HDITEMW> column;
    std::optional<NMTREEVIEWW> tree;

protected:
    void OnColumnChanged(NMHDR* notification, LRESULT* result)
    {
        header = *reinterpret_cast<NMHEADERW*>(notification);
        // Copied as well because the record holds only a pointer to the sender's item, which need
        // not outlive the notification.
        column = *header->pitem;
        *result = 0;
    }
    void OnTreeSelection(NMHDR* notification, LRESULT* result)
    {
        tree = *reinterpret_cast<NMTREEVIEWW*>(notification);
        *result = 0;
    }

    DECLARE_MESSAGE_MAP()
};

// An entry matches on notification code and control id together, so 31 and 32 must agree with the
// ids given to the children below.
BEGIN_MESSAGE_MAP(CRecordsParent, CWnd)
    ON_NOTIFY(HDN_ITEMCHANGEDW, 31, &CRecordsParent::OnColumnChanged)
    ON_NOTIFY(TVN_SELCHANGEDW, 32, &CRecordsParent::OnTreeSelection)
END_MESSAGE_MAP()

}  // namespace records_test

TEST(NotificationRecords, AHeadersAndATreesRecordsReachTheParentsEntriesAsSent)
{
    records_test::CRecordsParent parent;
    CWnd header;
    CWnd tree;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", 0, 0, 0, 200, 200, nullptr, nullptr));
    ASSERT_TRUE(header.Create(nullptr, L"", WS_CHILD, RECT{0, 0, 200, 20}, &parent, 31));
    ASSERT_TRUE(tree.Create(nullptr, L"", WS_CHILD, RECT{0, 20, 200, 200}, &parent, 32));

    HDITEMW column;
    // Only the fields named in the mask are filled in and compared.
    column.mask = HDI_WIDTH | HDI_FORMAT | HDI_LPARAM;
    column.cxy = 140;
    column.fmt = HDF_RIGHT | HDF_STRING;
    column.lParam = 0x5A5A;
    NMHEADERW changed;
    changed.hdr = NMHDR{header.m_hWnd, 31, HDN_ITEMCHANGEDW};
    changed.iItem = 3;
    changed.iButton = 1;
    changed.pitem = &column;
    ::SendMessage(parent.m_hWnd, WM_NOTIFY, 31, reinterpret_cast<LPARAM>(&changed));
    ASSERT_TRUE(parent.header.has_value());
    EXPECT_EQ(parent.header->hdr.hwndFrom, header.m_hWnd);
    EXPECT_EQ(parent.header->hdr.code, HDN_ITEMCHANGEDW);
    EXPECT_EQ(parent.header->iItem, 3);
    EXPECT_EQ(parent.header->iButton, 1);
    EXPECT_EQ(parent.column->mask, HDI_WIDTH | HDI_FORMAT | HDI_LPARAM);
    EXPECT_EQ(parent.column->cxy, 140);
    EXPECT_EQ(parent.column->fmt, HDF_RIGHT | HDF_STRING);
    EXPECT_EQ(parent.column->lParam, 0x5A5A);

    NMTREEVIEWW selected;
    selected.hdr = NMHDR{tree.m_hWnd, 32, TVN_SELCHANGEDW};
    selected.itemOld.hItem = TVI_ROOT;
    selected.itemNew.hItem = reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(0x1234));
    selected.itemNew.lParam = 77;
    selected.ptDrag = POINT{4, 9};
    ::SendMessage(parent.m_hWnd, WM_NOTIFY, 32, reinterpret_cast<LPARAM>(&selected));
    ASSERT_TRUE(parent.tree.has_value());
    EXPECT_EQ(parent.tree->hdr.code, TVN_SELCHANGEDW);
    EXPECT_EQ(parent.tree->itemOld.hItem, TVI_ROOT);
    // TVI_ROOT is minus 0x10000 as a pointer-sized value, so its low 32 bits are 0xFFFF0000 with
    // 32-bit and 64-bit pointers alike.
    EXPECT_EQ(static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(parent.tree->itemOld.hItem)), 0xFFFF0000u);
    EXPECT_EQ(parent.tree->itemNew.hItem, selected.itemNew.hItem);
    EXPECT_EQ(parent.tree->itemNew.lParam, 77);
    EXPECT_EQ(parent.tree->ptDrag.x, 4);
    EXPECT_EQ(parent.tree->ptDrag.y, 9);
    // Destroying the parent destroys both child windows too.
    parent.DestroyWindow();
}
