#pragma once
// A whole Internet message: the outermost body.

#include "publishing/mime/UtilMimeBody.h"

class CUtilMimeMessage final : public CUtilMimeBody {};
