/*
 * Turns a bad index or position into a std::invalid_argument exception.
 */
#include "platform/mfc/values/InvalidArgException.h"

#include <stdexcept>

void AfxThrowInvalidArgException()
{
    throw std::invalid_argument("index or position outside the string or collection");
}
