#pragma once
// One row of a kind's property schema, itself an object (kind 21) whose identifier is the row's key:
// which property the kind has, under which caption it shows, under which XML attribute objects store
// it, which kind its references name, whether it is enabled, which values it may take, in which modes
// it shows, and how wide its column is. Users rename, disable, size and extend rows; the rows keep
// those changes in the stored schema, one element each.

#include "foundation/data/DataArrMap.h"
#include "foundation/data/DataEnums.h"
#include "foundation/data/DataStringID.h"
#include "model/Obj.h"
#include "model/ObjPropertyColWidth.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <memory>

class CDataTree;

class CObjPropertyInfo : public CObj {
public:
    // The style of an entry that a tree of possible values offers to check.
    static constexpr DWORD kCheckEntryStyle = 2;
    // The attributes of a row's element that its own kind's schema also names.
    static constexpr const wchar_t* kAttrCaption = L"N";
    static constexpr const wchar_t* kAttrEnabled = L"en";
    static constexpr const wchar_t* kAttrXmlName = L"X";
    static constexpr const wchar_t* kAttrWidth = L"C";
    static constexpr const wchar_t* kAttrOtherWidths = L"OC";
    static constexpr const wchar_t* kAttrPossibleValues = L"pv";
    static constexpr const wchar_t* kAttrModes = L"mo";

    // Flags 0 take the default of the id's value type. Choices are borrowed. The width text sets the
    // default column width, shown with the name; a hidden row never has a column.
    CObjPropertyInfo(int propId, int ownerKind, const CString& key, const CDataStringID& caption,
                     const CDataStringTipID& tip, const CString& attr, int refKind, int refFlags, CDataTree* choices,
                     const CString& width, bool hidden);
    // A row without a tip.
    CObjPropertyInfo(int propId, int ownerKind, const CString& key, const CDataStringID& caption, const CString& attr,
                     int refKind, int refFlags, CDataTree* choices, const CString& width, bool hidden);
    ~CObjPropertyInfo() override;

    int GetPropertyId() const { return m_nPropertyId; }
    // The value type follows the id, and so does the extra mark of user-defined ids.
    void SetPropertyId(int propId);
    int GetValueType() const { return m_nValueType; }
    // The custom caption as a literal when set and the institution does not word the caption its own
    // way, else the caption.
    CDataStringID GetCaption() const;
    bool HasVocabularyCaption() const;
    // The options of the value's storage text that the row's flags ask for.
    int GetTextOptions() const;

    // Column widths: the default entry, shown with the name, and one entry per other property of the
    // referenced objects that the column may show, kept in the order of the referenced kind's schema
    // (the parents first, the short name among the properties without a row).
    //
    // Whether the column has a width while it shows the property (-1: any); never for a hidden row.
    bool HasColWidth(int propId) const;
    // "80", "30%", or empty without a width.
    CString GetColWidthText(int propId) const;
    // The trimmed text sets the entry of the shown property; an empty one removes a further entry.
    void SetColWidthText(const CString& width, int propId);
    // The further entries as a list of "key:width" items ("short:40, name:20%"), the keys those of the
    // referenced kind's schema; with a shown property and a width, that entry in their place (an entry
    // of the list for the same property left out). Entries without a key are left out.
    CString GetOtherColWidthsText(int propId = 0, const CString& width = CString()) const;
    // The further entries become the list's; items of keys the referenced kind does not know are dropped.
    void SetOtherColWidthsText(const CString& text);

    // The text of the possible values, and the tree built from it: the institution fills the tree,
    // which the row owns when it had none given. Without an institution no tree is built; an empty
    // text drops a tree of the row's own.
    void SetPossibleValuesText(const CString& text);
    void BuildPossibleValues();
    bool OwnsPossibleValues() const { return m_ownChoices != nullptr; }

    // Every field of the other row but its key, its own object state and its per-view widths. A tree of
    // possible values the other row was given is shared; one it built, the copy builds for itself.
    void CopyFrom(const CObjPropertyInfo& other);

    // The row's own values: enabled (3), unlisted (4), modes (189), XML tag (244), possible values (245).
    void* GetMemberPtr(int propId) override;
    // And the width texts (242, 243) and the caption as shown (246).
    CObjProperty& GetPropertyValue(CObjProperty& out, int propId) override;
    // Records the row for undo first, as a row lies in no collection; the width texts and the custom
    // caption are set through their setters. The name, the identifier, the colour and a row marked
    // always enabled cannot be disabled.
    void SetPropertyValue(CObjProperty value) override;
    // The owner kind's collection learns that its schema changed, and that its items must be written
    // again when the XML tag changed; the possible values are built again after their text changed.
    void OnPropertyChanged(int propId) override;
    // The row's element of the stored schema: key, deleted mark (only when deleted), enabled flag,
    // custom caption, attribute name and default width, and only when they are set, the further widths,
    // the possible values and modes other than the default.
    void ReadXml(CDataXml::xml_node element) override;
    void WriteXml(CDataXml::xml_node element) override;

    int m_nOwnerKind;
    bool m_bEnabled = true;
    bool m_bExcluded = false;  // unlisted: never offered in property and column lists
    CDataStringID m_caption;
    CDataStringTipID m_tip;
    CString m_strCaption;      // custom caption; empty: the caption
    CString m_strAttr;         // empty: objects never store the property
    int m_nRefKind;            // -1: none
    int m_nRefFlags;           // copied into every property built from the row
    bool m_bExtra = false;     // a user-defined property
    bool m_bValuesCheckable = false;  // the possible values are entries to check, more than one
    CString m_strPossibleValues;
    CDataTree* m_pChoices;     // the possible values; given, or the row's own
    bool m_bZeroIsInfinite = false;      // zero is always written, and shows as infinite
    bool m_bZeroIsEmpty = false;         // zero shows as an empty text
    bool m_bNegativeIsInfinite = false;  // written from 0 up; below 0 shows as infinite
    int m_nQuantityProperty = 0;     // the property that holds a list element's number
    bool m_bReadOnly = false;        // the properties pane does not edit the value
    bool m_bAlwaysEnabled = false;   // the row cannot be switched off
    CDataEnums m_modes{0, 2};        // the default: interactive (0) and changes (2)
    bool m_bHidden;
    bool m_bComputed = false;        // sorting by the column changes only the display: no undo
    int m_nColumnStyle = 0;          // handed to the tree column
    CObjPropertyColWidth m_defaultWidth;
    CDataArrMap<CObjPropertyColWidth> m_colWidths;  // per shown property, in the order of their ranks

private:
    // The referenced kind's schema ranks the entries.
    void SortColWidths();

    int m_nPropertyId = 0;
    int m_nValueType = 0;
    std::unique_ptr<CDataTree> m_ownChoices;
};
