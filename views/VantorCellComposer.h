#pragma once
// The composition of one text block of a grid cell by a cell text format: for a lesson the texts of
// the scheduled cells it shows, for a header the texts of the objects it stands for, each item of the
// format's nine positions in its order, with its font and colours. One composer per block; it only
// reads the document, the options and the cells.

#include "foundation/color/DataColor.h"
#include "foundation/data/DataObjs.h"
#include "foundation/data/ObjKinds.h"
#include "platform/mfc/values/String.h"

#include <array>
#include <vector>

class CDataMapPtrToString;
class CDataTree;
class CGrfxFont;
class CGridInnerTextCell;
class COptCellSettings;
class COptFormatTextCell;
class COptFormatTextCellProperty;
class CObjSchool;
class CSchedBrowse;
class CSchedCell;
class CVantorView;

class CVantorCellComposer {
public:
    static constexpr int kPositions = 9;
    // The owner id of the field map that holds the samples of the options' cell-contents page.
    static constexpr int kSamplesOwnerId = 21553;

    // What FillGridCell hands over; see there.
    struct CRequest {
        const CSchedBrowse* browse = nullptr;
        CGridInnerTextCell* block = nullptr;
        bool combine = false;
        const CSchedCell* cells = nullptr;
        CDataObjs headerObjects;
        const COptFormatTextCell* format = nullptr;
        const CDataMapPtrToString* fieldMap = nullptr;
        int forcedAngle = -1;
        CDataObjs* objectList = nullptr;
        const CDataObj* headerObject = nullptr;
    };

    CVantorCellComposer(const CVantorView& view, const CRequest& request);
    void Compose();

    // Two cells that compare equal in activity, time and flags show the same lesson.
    static bool ShowsSameLesson(const CSchedCell& a, const CSchedCell& b);

    // How a section's font differs from its item's.
    struct CFontStyle {
        bool strike = false;
        bool underline = false;
        bool bold = false;
        int size = 0;  // 0: the item's
    };
    // The item's font in the style, turned to a forced angle other than -1, smaller in the mini schedule.
    static CGrfxFont* FontFor(const COptFormatTextCellProperty& item, const CFontStyle& style, int forcedAngle,
                              bool miniSchedule);

private:
    // What one item brings to its position.
    struct CText {
        CString prefix;
        CString value;
        CString postfix;
        int fontSize = 0;  // 0: the size of the item's font
        CDataColor background;
        bool hasBackground = false;
        int formatKind = -1;  // of the key; -1 the format's
    };
    struct CPosition {
        bool hideOther = false;     // an item with hide-other showed text in this pass
        bool pendingLine = false;   // an empty item with new-line passes its line break on
        bool shownInPass = false;
        CDataObjs objects;
    };

    void ComposePass(const CSchedCell* cell, int pass);
    void ComposeItem(const COptFormatTextCellProperty& item, int p, const CSchedCell* cell, int pass);
    // False when the item is left out of the position.
    bool PassesSchema(const COptFormatTextCellProperty& item) const;
    bool IsWholeChainItem(const COptFormatTextCellProperty& item, int p) const;
    // Items of a middle-row position whose value is the same in every cell and that stand alone on
    // their line, tested in order up to the first that differs.
    void CollectSameInChain(int p);
    bool IsSameInChain(const COptFormatTextCellProperty& item) const;

    // The value, false when the item is left out of this pass.
    bool ValueFromFieldMap(const COptFormatTextCellProperty& item, CText& text) const;
    bool ValueOfBody(const COptFormatTextCellProperty& item, int p, const std::vector<const CSchedCell*>& scope,
                     CText& text, bool& ownSections);
    CString ValueOfHeader(const COptFormatTextCellProperty& item, int p) const;
    // The marks of an open resource as a section of its own.
    void AddOpenResource(const COptFormatTextCellProperty& item, int p, const std::vector<const CSchedCell*>& scope);
    // Every object of the kind as a section in its colour.
    void AddColoredObjects(const COptFormatTextCellProperty& item, int p, const std::vector<const CSchedCell*>& scope,
                           const CDataObjs& leaveOut);
    void FinishItem(const COptFormatTextCellProperty& item, int p, CText& text, const CSchedCell* cell);
    // The possible values of a custom item's schema row when one of them is drawn as a colour; null
    // otherwise.
    CDataTree* ColoredValueList(const COptFormatTextCellProperty& item) const;
    // Each entry of the value as a section of its own, on its entry's colour where it has one.
    void AppendColoredValues(const COptFormatTextCellProperty& item, int p, const CText& text, CDataTree& values,
                             CGrfxFont* font, CDataColor textColor, bool newLine);
    // The objects the cells in scope lost, struck through in the muted colour.
    void AddRemovedObjects(const COptFormatTextCellProperty& item, int p, const std::vector<const CSchedCell*>& scope);
    void Append(int p, const CString& prefix, const CString& value, const CString& postfix, CGrfxFont* font,
                CDataColor textColor, const CDataColor* background, int key, bool newLine, int wordWrap);
    void CenterLoneNote();

    // The institution's answers, asked once a kind.
    bool IsKindUsed(int kind);
    bool IsPlaced(const COptFormatTextCellProperty& item) const;
    void Place(const COptFormatTextCellProperty& item);
    // The item's font as the style, the forced angle and the mini schedule make it.
    CGrfxFont* ItemFont(const COptFormatTextCellProperty& item, const CFontStyle& style) const;
    int Key(const COptFormatTextCellProperty& item, int formatKind) const;
    bool IsLeftOutBlock() const;
    int ColorEffectOf(int kind) const;

    const CVantorView& m_view;
    CRequest m_request;
    const CSchedBrowse& m_browse;
    CGridInnerTextCell& m_block;
    const COptCellSettings* m_options = nullptr;
    const COptFormatTextCell* m_format = nullptr;
    CObjSchool* m_school = nullptr;
    bool m_noColor = false;
    bool m_sameColor = false;
    // The first lesson's activity is extracurricular: its texts take the position's smallest size.
    bool m_extracurricular = false;
    // Per kind up to the end room: -1 until asked, then whether the school uses it.
    std::array<signed char, kKindEndRoom + 1> m_kindsUsed{};
    // A format has a few dozen items at most: a linear search beats a tree's allocations.
    std::vector<const COptFormatTextCellProperty*> m_placed;
    std::vector<const COptFormatTextCellProperty*> m_sameInChain;
    std::vector<const CSchedCell*> m_chain;  // the distinct cells of the chain
    std::array<CPosition, kPositions> m_positions;
    // Where the note, the type and the link showed; -1 nowhere, -2 in several positions.
    int m_notePosition = -1;
    int m_typePosition = -1;
    int m_linkPosition = -1;
    int m_sections = 0;  // the running number of the sections made
    int m_pass = 0;
};
