#pragma once
// What a user-defined property's XML tag and identifier must be before a schema row takes them: the
// tag becomes the name of an attribute of every object element of the kind, so it must be an XML
// name that no other attribute of those elements uses; the identifier keys the row in the stored
// schema, so it must be there and name no other row.

#include "platform/mfc/values/String.h"

class CObjPropertyInfo;
class CObjs;

enum class EObjPropertyTagFault {
    kNone,
    kNotXmlName,  // not a name, or one that XML keeps for itself
    kTaken,       // another row or the kind's elements use it
    kEmpty,
};

// Letters, digits, "-", "_" and ".", starting with a letter or "_", not starting with "xml" in any
// case, and no ":" (a namespace prefix would be read as one).
bool IsXmlName(const CString& text);
// An empty tag is allowed: the objects then do not store the property.
EObjPropertyTagFault CheckPropertyXmlTag(const CObjs& objs, const CObjPropertyInfo& row, const CString& tag);
EObjPropertyTagFault CheckPropertyKey(const CObjs& objs, const CObjPropertyInfo& row, const CString& key);
