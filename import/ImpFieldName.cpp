/*
 * Tests a file name and a field name against one entry's two wildcard patterns.
 */
#include "import/ImpFieldName.h"

#include "foundation/text/UtilString.h"

bool CImpFieldName::Matches(const CString& fileName, const CString& fieldName) const
{
    return WildcardMatch(fileName, m_strFilePattern) && WildcardMatch(fieldName, m_strFieldPattern);
}
