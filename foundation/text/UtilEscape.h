#pragma once
// Texts for web requests and pages and from their answers: percent-encoding for URLs, the text escape
// of HTML and the string escapes of JSON.

#include "platform/mfc/values/String.h"

// The text as UTF-8 with every byte outside letters, digits and "-", ".", "_", "~" written as "%XX",
// so that a text can never add a path segment or a query parameter of its own. "/" and "=" stay as
// they are unless asked for: a request path keeps its slashes, a signed one escapes "=".
CString UrlEscape(const CString& text, bool escapeSlash, bool escapeEquals);

// The body of a JSON string with its escapes resolved: \" \\ \/ \b \f \n \r \t and \uXXXX, a surrogate
// pair giving one character above U+FFFF. A malformed escape is kept as written; a lone surrogate
// becomes U+FFFD.
CString UnescapeJsonText(const CString& text);

// The text with "&", "<", ">", '"' and "'" written as character references, so that it reads as text
// in an HTML element or a quoted attribute.
CString EscapeHtml(const CString& text);

// The text as the body of a JSON string: quote, backslash and control characters escaped, and "<",
// ">" and "&" as \uXXXX, so that the string can stand in a script element of a page.
CString EscapeJsonText(const CString& text);
