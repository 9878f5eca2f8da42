#pragma once
// One row of a kind's property schema, itself an object (kind 21) whose identifier is the row's key:
// which property the kind has, under which caption it shows, under which XML attribute objects store
// it, which kind its references name, whether it is enabled, and how wide its column is.

#include "foundation/data/DataArrMap.h"
#include "foundation/data/DataStringID.h"
#include "model/Obj.h"
#include "model/ObjPropertyColWidth.h"
#include "platform/mfc/String.h"

class CDataTree;

class CObjPropertyInfo : public CObj {
public:
    // Flags 0 take the default of the id's value type. Choices are borrowed. The width text sets the
    // default column width, shown with the name; a hidden row never has a column.
    CObjPropertyInfo(int propId, int ownerKind, const CString& key, const CDataStringID& caption,
                     const CDataStringTipID& tip, const CString& attr, int refKind, int refFlags, CDataTree* choices,
                     const CString& width, bool hidden);
    // A row without a tip.
    CObjPropertyInfo(int propId, int ownerKind, const CString& key, const CDataStringID& caption, const CString& attr,
                     int refKind, int refFlags, CDataTree* choices, const CString& width, bool hidden);

    int GetPropertyId() const { return m_nPropertyId; }
    // The value type follows the id, and so does the extra mark of user-defined ids.
    void SetPropertyId(int propId);
    int GetValueType() const { return m_nValueType; }
    // The custom caption as a literal when set, else the caption.
    CDataStringID GetCaption() const;
    // Whether the column has a width while it shows the property (-1: any); never for a hidden row.
    bool HasColWidth(int propId) const;
    // The options of the value's storage text that the row's flags ask for.
    int GetTextOptions() const;

    // Every field of the other row but its key, its own object state and its per-view widths.
    void CopyFrom(const CObjPropertyInfo& other);
    // The row's element of the stored schema: key, deleted mark (only when deleted), enabled flag,
    // custom caption, attribute name and default width.
    void ReadXml(CDataXml::xml_node element) override;
    void WriteXml(CDataXml::xml_node element) override;

    int m_nOwnerKind;
    bool m_bEnabled = true;
    bool m_bExcluded = false;  // never offered in property and column lists
    CDataStringID m_caption;
    CDataStringTipID m_tip;
    CString m_strCaption;      // custom caption; empty: the caption
    CString m_strAttr;         // empty: objects never store the property
    int m_nRefKind;            // -1: none
    int m_nRefFlags;
    bool m_bExtra = false;     // a user-defined property
    CDataTree* m_pChoices;
    bool m_bZeroIsInfinite = false;       // zero is written, and shows as infinite
    bool m_bNegativeIsInfinite = false;  // written from 0 up; below 0 shows as infinite
    bool m_bZeroIsEmpty = false;           // zero shows as an empty text
    bool m_bAlwaysEnabled = false;   // the row cannot be switched off
    bool m_bReadOnly = false;        // the properties pane does not edit the value
    bool m_bComputed = false;        // sorting by the column changes only the display
    int m_nColumnStyle = 0;          // handed to the tree column
    int m_nQuantityProperty = 0;     // the property that holds a list element's number
    bool m_bHidden;
    CObjPropertyColWidth m_defaultWidth;
    CDataArrMap<CObjPropertyColWidth> m_colWidths;  // per shown property

private:
    int m_nPropertyId = 0;
    int m_nValueType = 0;
};
