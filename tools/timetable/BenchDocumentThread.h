#pragma once
// What the benchmarks that write timetable files share: parts made from text, and the calling thread as
// an application thread without a window, in the English vocabulary, with the object model's answers
// and the document's lookups installed, that opens a file into a document with its contents built.

#include "controls/CalendarDates.h"
#include "document/VantorDoc.h"
#include "document/VantorDocDates.h"
#include "document/VantorDocLookups.h"
#include "foundation/data/DataObjServices.h"
#include "foundation/text/DataPhraseServices.h"
#include "foundation/xml/DataMemoryXml.h"
#include "model/adapters/ObjReferenceModel.h"
#include "model/adapters/ObjTreeModel.h"
#include "model/institution/ObjSchoolServices.h"
#include "platform/mfc/WinApp.h"
#include "tests/document/TestAppThreads.h"
#include "tests/document/TestTimetableFiles.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <string>

namespace bench {

inline CDataMemoryXml ParseBenchPart(const std::wstring& text)
{
    CDataMemoryXml xml;
    xml.CreateEmpty().parse_string(CString(text.c_str()));
    return xml;
}

inline std::wstring Attribute(const wchar_t* name, const CString& value)
{
    return std::wstring(L" ") + name + L"=\"" + static_cast<LPCTSTR>(value) + L"\"";
}

template <class Objects, class Element>
std::wstring CollectionPart(const wchar_t* root, const Objects& objects, Element element)
{
    std::wstring part = std::wstring(L"<") + root + L">";
    for (const auto* obj : objects)
        part += element(*obj);
    return part + L"</" + root + L">";
}

class BenchDocumentThread {
public:
    BenchDocumentThread()
    {
        // Entered as the program's own thread is, so that its look-ups take the same way.
        EnterAppThread(m_map.m_map, m_thread);
        InstallDocumentLookups();
        SetDocumentDates({&AddWeekDates, &AddMonthDates});
        SetDataObjServices(&m_services);
        SetDataObjModel(&m_references);
        SetDataTreeObjModel(&m_trees);
        g_programLanguage.LoadLanguage(m_app);
        SetDataPhraseServices({&GetPhrase, &GetProgramPhrase});
    }
    ~BenchDocumentThread()
    {
        SetDataPhraseServices({});
        SetDataTreeObjModel(nullptr);
        SetDataObjModel(nullptr);
        SetDataObjServices(nullptr);
        SetDocumentDates({});
        RemoveDocumentLookups();
        LeaveAppThread(m_map.m_map, m_thread);
    }
    BenchDocumentThread(const BenchDocumentThread&) = delete;
    BenchDocumentThread& operator=(const BenchDocumentThread&) = delete;

    // The document made on the file with its contents built; null unless it opened.
    CVantorDoc* Open(const CString& path)
    {
        CVantorDoc* document = GetOrCreateDocument(test::TimetableDesc(path, CString()), nullptr);
        if (document->GetOpenStatus() != CVantorDoc::kOpenLoaded) {
            LeaveDocument(m_thread);
            return nullptr;
        }
        document->InitializeContents();
        return document;
    }
    void Close() { LeaveDocument(m_thread); }

private:
    test::TestThreadMap m_map;
    test::TestAppThread m_thread;
    CObjSchoolServices m_services;
    CObjReferenceModel m_references;
    CObjTreeModel m_trees;
    CWinApp m_app{L"VantorBench"};
};

}  // namespace bench
