#pragma once
// The payload values that are more than a number: XML texts and byte blobs, each a signed 32-bit byte
// count and the bytes, and timetable container files, which read and write themselves.

#include "foundation/xml/DataXml.h"

class CArchive;
class CDataContainerFile;
class CDataMemoryFile;

// The node as UTF-8 with its byte-order mark, indented by tabs. The byte count.
int WriteXmlPayload(CArchive& archive, const CDataXml::xml_node& node);
// The bytes become the file's content, read from its start. The byte count. A negative count, or
// fewer bytes than it says, is an archive error: the payload cannot be what it claims.
int ReadBlobPayload(CArchive& archive, CDataMemoryFile& file);
// Parsed with the parser's options, in the encoding its byte-order mark names. The byte count.
int ReadXmlPayload(CArchive& archive, CDataXml::xml_parser& parser);
DWORD ReadContainerPayload(CArchive& archive, CDataContainerFile& container);
DWORD WriteContainerPayload(CArchive& archive, CDataContainerFile& container);
