#pragma once
// What a caller's worker thread runs on an exchange it holds a reference to: the request, the polls
// for its reply and what follows it. Each run ends by signalling the done event and releasing its
// reference. The polls stop at the cancel flag, or at the settings' reply timeout as a failed fetch
// whose error document says so.

class CVantorVaultExchange;

// The export request for the item list; on a data reply, unless cancelled, the package, its upload
// and the upload notice.
void RunVaultExport(CVantorVaultExchange& exchange);
// The import request for the import id and the item list; on a data reply the fetch notice.
void RunVaultImport(CVantorVaultExchange& exchange);
