#include "foundation/data/DataObjModel.h"

namespace {

const CDataObjModel* g_model = nullptr;

}  // namespace

void SetDataObjModel(const CDataObjModel* model)
{
    g_model = model;
}

const CDataObjModel& GetDataObjModel()
{
    return *g_model;
}
