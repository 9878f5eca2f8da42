#include "model/institution/LangVocabularies.h"

#include "foundation/data/ObjKinds.h"

// Neither key is ever read: the vocabularies are walked by no load or save.
CLangVocabularies::CLangVocabularies(CObjInstitution* school) : CObjs(school, kKindVocabulary, L"vocabulary", L"vocabularies") {}
