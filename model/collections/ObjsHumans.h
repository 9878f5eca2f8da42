#pragma once
// The base of the collections of persons (teachers, students, groups): a collection that can describe
// a person's gender, date of birth and age in its schema.

#include "model/Objs.h"

class CObjsHumans : public CObjs {
public:
    using CObjs::CObjs;

    // Appends the gender, birth date and age rows, none of them enabled until the user wants them.
    void AddPersonProperties();
};
