#pragma once
// The framework's source of data for OLE: media cached by format, handed out through its data
// object. The media are the source's from caching on, and go with it; a data object still held
// after the source has gone answers E_POINTER.

#include "platform/mfc/CmdTarget.h"
#include "platform/ole/DataObject.h"

class COleDataSource : public CCmdTarget {
    DECLARE_DYNAMIC(COleDataSource)

public:
    COleDataSource();
    ~COleDataSource() override;
    COleDataSource(const COleDataSource&) = delete;
    COleDataSource& operator=(const COleDataSource&) = delete;

    // The format of the medium's type in DVASPECT_CONTENT, index -1, unless a format is given; data
    // cached again for the same format, aspect and index replaces the medium before, which is
    // released.
    void CacheData(CLIPFORMAT format, STGMEDIUM* medium, FORMATETC* formatEtc = nullptr);
    // The data object for IID_IDataObject or IID_IUnknown, with no reference more: it is the source's
    // while the source lives. Null for another interface.
    IUnknown* GetInterface(const IID* iid);

private:
    class DataObject;
    DataObject* m_data;
};
