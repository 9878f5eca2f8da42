#pragma once
// What an export or a message of a browse's output carries beside the browse: the recipients that the
// senders add (a list and two single ones), a second list of texts, objects and one item, and the
// files that the writers made of the browse for the senders to attach. The browse owns it and copies
// it with itself.

#include "foundation/data/DataObjs.h"
#include "platform/mfc/values/Array.h"
#include "platform/mfc/values/List.h"
#include "platform/mfc/values/String.h"
#include "schedule/browse/DataObjText.h"

class CSchedBrowseExportData {
public:
    CSchedBrowseExportData() = default;
    CSchedBrowseExportData(const CSchedBrowseExportData&) = delete;
    CSchedBrowseExportData& operator=(const CSchedBrowseExportData&) = delete;
    virtual ~CSchedBrowseExportData() = default;

    void CopyFrom(const CSchedBrowseExportData& other);

    int m_number = 0;
    CStringList m_recipients{10};
    CString m_firstRecipient;  // added to the recipients when not empty
    CString m_secondRecipient;
    CStringList m_texts{10};
    CDataObjs m_objects;
    CDataObjText m_item;

    // The images of the browse, newest last, the links texts written beside them, and the printable
    // document that holds its pages.
    CStringArray m_imageFiles;
    CStringArray m_linksFiles;
    CString m_documentFile;
};
