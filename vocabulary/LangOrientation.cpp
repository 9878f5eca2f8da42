#include "vocabulary/LangOrientation.h"

bool CLangOrientation::IsChoosable() const
{
    return parent == -1 && !name.IsEmpty() && (!samples.IsEmpty() || childSampleCount > 0);
}
