#include "schedule/seams/SchedCellColorView.h"

namespace {

thread_local CSchedCellColorView* t_cellColorView = nullptr;

}  // namespace

void SetCellColorView(CSchedCellColorView* view)
{
    t_cellColorView = view;
}

CSchedCellColorView* GetCellColorView()
{
    return t_cellColorView;
}
