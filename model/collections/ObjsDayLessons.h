#pragma once
// The collection of the period lists, kind 14. It lives inside the periods collection, which reads
// and writes the lists in its part and fills their tree; its own load and save only clear its mark.

#include "model/Objs.h"

class CObjsDayLessons : public CObjs {
public:
    explicit CObjsDayLessons(CObjInstitution* school);
};
