#pragma once
// For the tests of what a tree does with input: a key held as the thread's key state has it, a
// message clock the test moves by hand, and the tree's selection as a list.

#include "controls/tree/CtrlTree.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/MessageClock.h"
#include "platform/ui/messages/WindowMessages.h"

#include <vector>

namespace test {

// Held for the test's scope.
class HeldKey {
public:
    explicit HeldKey(int key) : m_key(key) { KeyState::OfThread().NoteKey(WM_KEYDOWN, m_key, 0); }
    ~HeldKey() { KeyState::OfThread().NoteKey(WM_KEYUP, m_key, kKeyReleased | kKeyWasDown); }
    HeldKey(const HeldKey&) = delete;
    HeldKey& operator=(const HeldKey&) = delete;

private:
    int m_key;
};

class HandClock : public MessageClock {
public:
    HandClock() { MessageClock::Use(this); }
    ~HandClock() override { MessageClock::Use(nullptr); }
    HandClock(const HandClock&) = delete;
    HandClock& operator=(const HandClock&) = delete;
    DWORD Now() const override { return now; }

    DWORD now = 100000;
};

// In the order the items were selected.
inline std::vector<HTREEITEM> SelectedItems(const CCtrlTree& tree)
{
    std::vector<HTREEITEM> items;
    for (int i = 0; i < tree.GetSelectedItems().GetCount(); ++i)
        items.push_back(tree.GetSelectedItems().GetAt(i));
    return items;
}

}  // namespace test
