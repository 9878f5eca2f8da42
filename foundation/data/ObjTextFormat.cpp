#include "foundation/data/ObjTextFormat.h"

constinit const CObjTextFormat g_DefaultTextFormat;

CObjTextFormat& CObjTextFormat::SetFlags(int flags)
{
    m_flags = flags;
    return *this;
}

CObjTextFormat& CObjTextFormat::ClearFlags(int flags)
{
    m_flags &= ~flags;
    return *this;
}

CObjTextFormat& CObjTextFormat::SetPropIds(int propId, int nestedPropId)
{
    m_propId = propId;
    m_nestedPropId = nestedPropId;
    return *this;
}

CObjTextFormat& CObjTextFormat::SetSeparator(const wchar_t* separator)
{
    m_pszSeparator = separator;
    return *this;
}

CObjTextFormat& CObjTextFormat::SetPrefixSuffix(const wchar_t* prefix, const wchar_t* suffix)
{
    m_pszPrefix = prefix;
    m_pszSuffix = suffix;
    return *this;
}

CObjTextFormat& CObjTextFormat::SetNumberOption(int option)
{
    m_numberOption = option;
    return *this;
}

CObjTextFormat& CObjTextFormat::SetMaxCount(int count)
{
    m_maxCount = count;
    return *this;
}

CObjTextFormat& CObjTextFormat::SetOwner(CObjs* owner)
{
    m_pOwner = owner;
    return *this;
}

CObjTextFormat& CObjTextFormat::SetContextObj(CObj* obj)
{
    m_pContextObj = obj;
    return *this;
}

CObjTextFormat& CObjTextFormat::SetDateFormat(const wchar_t* format)
{
    m_pszDateFormat = format;
    return *this;
}
