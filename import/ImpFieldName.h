#pragma once

#include "platform/mfc/values/String.h"

// One field entry of an import definition: the files and fields it applies to, as wildcard patterns,
// and the property text their values go into.
class CImpFieldName {
public:
    CImpFieldName(const CString& filePattern, const CString& fieldPattern, const CString& property)
        : m_strFilePattern(filePattern), m_strFieldPattern(fieldPattern), m_strProperty(property)
    {
    }

    bool Matches(const CString& fileName, const CString& fieldName) const;

    CString m_strFilePattern;
    CString m_strFieldPattern;
    CString m_strProperty;
};
