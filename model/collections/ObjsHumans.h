#pragma once
// The base of the collections of persons (teachers, students, groups): a collection that can describe
// a person's gender, date of birth and age in its schema, and that builds its rows from tables.

#include "foundation/data/DataStringID.h"
#include "model/Objs.h"
#include "platform/win/BaseTypes.h"

#include <initializer_list>
#include <vector>

class CObjLoadProgress;

class CObjsHumans : public CObjs {
public:
    // What a row is set to after it is made.
    enum RowTrait : unsigned {
        kRowDisabled = 0x001,
        kRowUnlisted = 0x002,
        kRowHidden = 0x004,
        kRowReadOnly = 0x008,
        kRowSortsWithoutUndo = 0x010,
        kRowZeroIsInfinite = 0x020,
        kRowZeroIsEmpty = 0x040,
        kRowNegativeIsInfinite = 0x080,
        kRowUserDefined = 0x100,
    };
    struct Row {
        int propId;
        const wchar_t* key;
        const wchar_t* attr;  // empty: never stored
        CDataStringID caption;
        int tip;  // 0: none
        int refKind;
        int flags;  // 0: by the value type
        const wchar_t* width;
        unsigned traits;
    };

    // The arrangements a control may ask for: by groups, by subjects.
    enum : int { kByGroupsChoice = 33721, kBySubjectsChoice = 33722 };

    using CObjs::CObjs;

    // Appends the gender, birth date and age rows, none of them enabled until the user wants them.
    void AddPersonProperties();
    void AddRows(std::initializer_list<Row> rows);
    // The name and the code, then the phone and the e-mail.
    void AddNameRows();
    void AddContactRows(unsigned traits);

    // Each tree of members under holders anew, from the holders' collection.
    void RefillExtraTrees() override;
    bool IsExtraTree(const CDataTree& tree) const override;
    // In a tree of members under holders: the headers' counts, a holder's header and members as its
    // row first shows, the header hidden and shown with the holder.
    void UpdateItem(CDataTree* tree, CDataTreeNode* node) override;
    void OnItemHidden(CDataTree* tree, CDataTreeNode* node, bool hidden) override;
    // The control hides each arrangement whose holders the institution does not use or whose list row
    // is not enabled.
    void OnDropSelect(CCtrlTree* control, CCtrlDrop* drop) override;
    // Page 0 shows the own tree in the control, any other the arrangement chosen, or none.
    void OnDropStateChange(CCtrlTree* control, int page, int choice) override;

protected:
    // A further tree that shows the collection's objects under the objects of the holder kind (groups,
    // subjects), below a header row with the data word; it joins the collection's trees. The list row
    // is the persons' list of those holders.
    void AddMemberTree(CDataTree& tree, int holderKind, DWORD headerData, int listPropId);
    // Whether a control offers the arrangement under holders of the kind.
    bool IsArrangementOffered(int holderKind) const;
    // The tree of the arrangement, null for a choice that is none.
    virtual CDataTree* GetArrangement(int choice);

private:
    struct MemberTree {
        CDataTree* tree;
        int holderKind;
        DWORD headerData;
        int listPropId;
        int choice;
    };
    // The member tree that the tree is, null for any other.
    const MemberTree* FindMemberTree(const CDataTree* tree) const;

    std::vector<MemberTree> m_memberTrees;
};
