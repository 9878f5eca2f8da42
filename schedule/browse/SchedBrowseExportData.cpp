/*
 * Replaces one set of export data with a copy of another, container by container.
 */
#include "schedule/browse/SchedBrowseExportData.h"

void CSchedBrowseExportData::CopyFrom(const CSchedBrowseExportData& other)
{
    if (&other == this)
        return;
    m_number = other.m_number;
    // AddTail appends, so the list is emptied first; without the self check above, that would
    // empty the source too.
    m_recipients.RemoveAll();
    m_recipients.AddTail(&other.m_recipients);
    m_firstRecipient = other.m_firstRecipient;
    m_secondRecipient = other.m_secondRecipient;
    m_texts.RemoveAll();
    m_texts.AddTail(&other.m_texts);
    m_objects = other.m_objects;
    m_item = other.m_item;
    m_imageFiles.Copy(other.m_imageFiles);
    m_linksFiles.Copy(other.m_linksFiles);
    m_documentFile = other.m_documentFile;
}
