#pragma once
// Expansion of the compressed files the host and the FTP server deliver (the order
// form as .pr_, the descriptions as .ds_), in the SZDD format of the old DOS and
// Windows compressor.

#include <optional>
#include <string>

// The name a compressed file takes when expanded. The compressor replaced the last
// character of the name by "_" and kept it in the file's header: a final "_" is
// replaced by that character, or dropped when the header holds a zero (the "_" was
// added, not substituted). Other names stay as they are. Nothing when the result
// would not be a bare file name in the same directory: empty, "." or "..", or
// holding a path separator.
std::optional<std::string> ExpandedFileName(const std::string& compressedName, char missingChar);

// Expands a compressed file beside itself: returns the full path of the expanded
// file and deletes the compressed one. An earlier file of the expanded name (found
// without regard to letter case) is replaced whole, only once the expansion has
// succeeded. A file that is not compressed is left as it is and its own path
// returned. On any failure (unreadable or damaged file, a header whose name would
// leave the directory, a write error) the result is empty and every file is left
// as it was, so a damaged download can be fetched again or examined.
std::string ExpandFile(const std::string& sourcePath);

// Expands a compressed download beside itself: ".pr_" into the order form ".PRD" and
// ".ds_" into the description file ".DSC" (extensions without regard to case). A
// download that is not in the compressed format, or whose header would give it
// another extension, is no form: it fails like a damaged one. On success the result
// is as ExpandFile's; on failure it is empty, no file was written or replaced, and
// the download itself is removed.
std::string ExpandDownload(const std::string& downloadPath);
