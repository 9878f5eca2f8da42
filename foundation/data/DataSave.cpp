/*
 * Each constructor sets one of the two pointers and the other stays null, so the destructor writes
 * back one variable.
 */
#include "foundation/data/DataSave.h"

CDataSave::CDataSave(int* variable)
    : m_int(variable), m_savedInt(variable != nullptr ? *variable : 0)
{
}

CDataSave::CDataSave(bool* variable)
    : m_bool(variable), m_savedBool(variable != nullptr && *variable)
{
}

CDataSave::~CDataSave()
{
    if (m_int != nullptr)
        *m_int = m_savedInt;
    if (m_bool != nullptr)
        *m_bool = m_savedBool;
}
