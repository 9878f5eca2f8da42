#pragma once
// The value types of the properties that the database pages edit, by the first id of their range
// (GetPropertyValueType).

enum : int {
    kTypeYesNo = 1,
    kTypeInt = 25,
    kTypeReference = 29,
    kTypeReferences = 39,
    kTypeNumber = 117,
    kTypeChoice = 153,
    kTypeChoices = 184,
    kTypeStartTime = 191,
    kTypeDuration = 209,
    kTypeDate = 219,
    kTypeText = 230,
};
