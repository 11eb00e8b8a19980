#pragma once
// The distributor's compressor: files in the SZDD format of the old DOS and Windows
// compressor (LZ77 with a 4096-byte window pre-filled with blanks), which the
// program expands with its own expander and the msexpand tool reads as well.

#include <string>

// The compressed bytes of `data`; `missingChar` is the last character of the file
// name that the compressed name replaces by "_" (0 when "_" was appended).
std::string SzddCompress(const std::string& data, char missingChar);
