#pragma once
// A message's or part's header: its fields in the order they were loaded or added.

#include "publishing/mime/UtilMimeField.h"

#include "platform/mfc/values/String.h"

#include <vector>

// The main types of a Content-Type, in the order GetMediaType numbers them.
enum class MimeMediaType { Text, Image, Audio, Video, Application, Multipart, Message, Other };

class CUtilMimeHeader {
public:
    virtual ~CUtilMimeHeader() = default;

    virtual void Clear();
    // The most that Store writes.
    virtual int GetLength() const;
    // The fields and the empty line, or 0 when the buffer is too small.
    virtual int Store(char* buffer, int size) const;
    // Adds the fields up to the empty line and returns the bytes after it; 0 when a field line is not
    // complete, with the fields before it kept.
    virtual int Load(const char* buffer, int size);

    void AddField(const CUtilMimeField& field) { m_fields.push_back(field); }
    const std::vector<CUtilMimeField>& GetFields() const { return m_fields; }
    // The first field of the name, compared without regard to case.
    const CUtilMimeField* FindField(const char* name) const;
    // Null when there is no such field.
    const char* GetFieldValue(const char* name) const;
    // Empty when the field or the parameter is absent.
    CStringA GetParameterOf(const char* fieldName, const char* attribute) const;

    MimeMediaType GetMediaType() const;
    // The Content-Type before its "/", "text" without one.
    CStringA GetMainType() const;
    CStringA GetBoundary() const;

private:
    std::vector<CUtilMimeField> m_fields;
};
