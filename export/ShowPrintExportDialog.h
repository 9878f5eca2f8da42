#pragma once
// Opening the print/export dialog of the calling thread's document, after checking that the print
// and PDF back ends can be made.

// True when the print and PDF back ends can be made; there is nothing to register.
bool EnsurePrintControlsRegistered();
// Modal, on the set of the index, or the first for -1. Nothing without a document with print sets.
void ShowPrintExportDialog(int startSetting);
