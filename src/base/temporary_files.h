#pragma once
// The temporary files the program makes in its directory, named in this one place,
// and their removal when a kill, a crash or a full disk left them behind. A name
// not listed here is never taken for a temporary: saved orders, tables, forms, the
// message waiting to be sent and every other file of the customer stay.

#include <cstdint>
#include <string>
#include <string_view>

// A file being written beside `name` until it is renamed over it: ".<name>.<number>.tmp".
std::string TemporaryNameBeside(std::string_view name, std::uint32_t number);
// True for a name TemporaryNameBeside made for `name`, or for any name when `name` is empty.
bool IsTemporaryNameBeside(std::string_view entry, std::string_view name = {});

// A file arriving over FTP, renamed to its own name once it is whole.
inline constexpr char kFtpDataFileName[] = "FTPDATA.TMP";
// The FTP window's command file (removed with the window, as the data file is).
inline constexpr char kFtpCommandFileName[] = "FTPCOMM.TMP";
// The order-transfer file while it is built and sent.
inline constexpr char kOrderTransferTempName[] = "~TEMPORD.TMP";
// The compressed downloads of the order form and its descriptions: each is expanded
// and removed as soon as it has arrived whole.
inline constexpr char kCompressedFormExtension[] = ".pr_";
inline constexpr char kCompressedDescriptionExtension[] = ".ds_";

// The recovery journal of a saved order while its changes are not saved:
// ".<name>.journal" beside it (".MAY2026.ORD.journal"). It is no leftover: start-up
// keeps it, to offer what it holds.
std::string JournalNameBeside(std::string_view savedOrderName);
// A journal that could not be used, renamed so that it is never offered again but
// stays for whoever looks into it.
std::string SetAsideJournalName(std::string_view journalName);

// True for a name of the list above (the fixed names and extensions without regard
// to letter case, as the program directory is searched).
bool IsLeftoverTemporary(std::string_view fileName);
// Removes the plain files of the directory that IsLeftoverTemporary names. Nothing
// else is touched; a file that cannot be removed is left. An empty directory name
// removes nothing.
void RemoveLeftoverTemporaries(const std::string& dir);
