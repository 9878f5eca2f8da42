#pragma once
// The collection of the time scales, kind 15. It lives inside the periods collection, which reads and
// writes the time scales in its part and fills their tree; its own load and save only clear its mark.

#include "model/Objs.h"

class CObjsObjectLessons : public CObjs {
public:
    explicit CObjsObjectLessons(CObjInstitution* school);
};
