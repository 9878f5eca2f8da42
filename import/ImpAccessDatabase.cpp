#include "import/ImpAccessDatabase.h"

#include "platform/dao/DaoException.h"
#include "platform/mfc/AfxMessageBox.h"

namespace {

void ReportDaoError(const wchar_t* prefix, const CDaoException& error)
{
    AfxMessageBox(CString(prefix) + error.m_pErrorInfo->m_strDescription, MB_OK);
}

// Runs the step; when asked, a failure shows the engine's description after the prefix, or the memory text.
template <typename Step>
bool RunStep(const Step& step, const wchar_t* prefix, const wchar_t* memoryText, bool report)
{
    try {
        step();
        return true;
    } catch (CDaoException* error) {
        if (report)
            ReportDaoError(prefix, *error);
        error->Delete();
    } catch (CMemoryException* error) {
        if (report)
            AfxMessageBox(memoryText, MB_OK);
        error->Delete();
    }
    return false;
}

}  // namespace

int OpenAccessDatabase(CDaoDatabase*& database, const CString& path, bool report)
{
    CloseAccessDatabase(database);
    database = new CDaoDatabase;
    int result = kAccessOpened;
    try {
        database->Open(path);
    } catch (CDaoException* error) {
        const bool missing = error->m_pErrorInfo->m_lErrorCode == kDaoErrorFileNotFound;
        if (report || !missing)
            ReportDaoError(L"Couldn't open database--Exception: ", *error);
        error->Delete();
        result = missing ? kAccessFileNotFound : kAccessOpenFailed;
    } catch (CMemoryException* error) {
        AfxMessageBox(L"Failed to open database--Memory exception thrown.", MB_OK);
        error->Delete();
        result = kAccessOpenFailed;
    }
    if (result != kAccessOpened) {
        delete database;
        database = nullptr;
    }
    return result;
}

void CloseAccessDatabase(CDaoDatabase*& database)
{
    if (database == nullptr)
        return;
    if (database->IsOpen())
        database->Close();
    delete database;
    database = nullptr;
}

bool OpenAccessTableDef(CDaoDatabase* database, CDaoTableDef*& tableDef, const CString& name)
{
    if (database == nullptr)
        return false;
    tableDef = new CDaoTableDef(database);
    if (RunStep([&] { tableDef->Open(name); }, L"Couldn't open tabledef--Exception: ",
            L"Failed to open tabledef--Memory exception thrown.", true))
        return true;
    delete tableDef;
    tableDef = nullptr;
    return false;
}

bool GetAccessTableInfo(CDaoDatabase* database, CDaoTableDefInfo& info, int index, bool report)
{
    return database != nullptr
        && RunStep([&] { database->GetTableDefInfo(index, info); }, L"Couldn't get information on table--Exception: ",
            L"Failed to get info on table--Memory exception thrown.", report);
}

bool GetAccessFieldInfo(CDaoTableDef* tableDef, CDaoFieldInfo& info, int index, bool report)
{
    return tableDef != nullptr
        && RunStep([&] { tableDef->GetFieldInfo(index, info); }, L"Couldn't get information on field--Exception: ",
            L"Failed to get info on field--Memory exception thrown.", report);
}
