#pragma once
// The drop-down of the list's calendar and tree cells (CListDropCell): the program's drop field,
// whose page's text, each time it changes, goes to the cell that owns the drop.

#include "controls/drop/CtrlDrop.h"

class CListCtrlDrop : public CCtrlDrop {
public:
    // Told of every text the field takes.
    class Owner {
    public:
        virtual void OnDropText(const CString& text) = 0;

    protected:
        ~Owner() = default;
    };

    explicit CListCtrlDrop(Owner& owner) : m_owner(owner) {}

    void UpdateText() override;

private:
    Owner& m_owner;
};
