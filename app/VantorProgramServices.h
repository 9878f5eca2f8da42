#pragma once
// The services that the layers below the shell ask through their seams, installed for the life of the
// object in one fixed order and removed in the reverse order as it goes. The application object holds
// one from its start to its end; the shell's tests make their own.

#include "app/VantorThreadContext.h"
#include "graphics/GrfxServices.h"
#include "model/adapters/ObjReferenceModel.h"
#include "model/adapters/ObjTreeModel.h"
#include "model/institution/ObjSchoolServices.h"

#include <vector>

class CDataStringID;

// What a layer above the shell installs of its own for the program's services: its seams set as the
// services have set theirs, and taken out before the services take out theirs.
struct CVantorUpperServices {
    void (*install)() = nullptr;
    void (*remove)() = nullptr;
};

// Given once by app/main.cpp before the application starts: installed in this order at the end of
// every CVantorProgramServices made, removed in the reverse order as it goes. None by default.
void SetUpperServices(std::vector<CVantorUpperServices> layers);

class CVantorProgramServices {
public:
    CVantorProgramServices();
    ~CVantorProgramServices();
    CVantorProgramServices(const CVantorProgramServices&) = delete;
    CVantorProgramServices& operator=(const CVantorProgramServices&) = delete;

private:
    CObjSchoolServices m_objServices;
    CObjReferenceModel m_referenceModel;
    CObjTreeModel m_treeModel;
    CVantorThreadContext m_threadContext;
    CGrfxServices m_graphics;
};

// The program's message box: the layer's, over the calling thread's main window. The program's own
// button sets (7 and 8) show OK.
int ShowVantorMessageBox(const CString& text, const CDataStringID& caption, UINT style);
