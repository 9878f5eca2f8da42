#include "foundation/data/DataTreeObjModel.h"

namespace {

const CDataTreeObjModel* g_model = nullptr;

}  // namespace

void SetDataTreeObjModel(const CDataTreeObjModel* model)
{
    g_model = model;
}

const CDataTreeObjModel& GetDataTreeObjModel()
{
    return *g_model;
}
