#include "foundation/text/UtilFileException.h"

thread_local CUtilFileException g_FileException;

CUtilFileException::CUtilFileException()
{
    m_bAutoDelete = FALSE;
}

void ClearFileException()
{
    SetFileException(CFileException());
}

void SetFileException(const CFileException& error)
{
    g_FileException.m_cause = error.m_cause;
    g_FileException.m_lOsError = error.m_lOsError;
    g_FileException.m_strFileName = error.m_strFileName;
}

void ThrowFileException(const CFileException& error)
{
    SetFileException(error);
    throw &g_FileException;
}
