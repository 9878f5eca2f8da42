#pragma once
// The collection of kind 20 that the institution makes with its others. It holds no items: the
// institution's one vocabulary is its own member, read and written as a part of its own.

#include "model/Objs.h"

class CLangVocabularies final : public CObjs {
public:
    explicit CLangVocabularies(CObjInstitution* school);
};
