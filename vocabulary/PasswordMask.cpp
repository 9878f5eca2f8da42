/*
 * Both functions cut from one shared row of asterisks, so the check recognises whatever the mask
 * shows.
 */
#include "vocabulary/PasswordMask.h"

#include <algorithm>

namespace {

constexpr int kMaskLength = 105;

const CString& FullMask()
{
    static const CString mask(L'*', kMaskLength);
    return mask;
}

}  // namespace

CString MaskPassword(int length)
{
    // A negative length gives the empty mask, 200 gives 105 asterisks.
    return FullMask().Left(std::clamp(length, 0, kMaskLength));
}

bool IsPasswordMask(const CString& field)
{
    return field.GetLength() <= kMaskLength && field == FullMask().Left(field.GetLength());
}
