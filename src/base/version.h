#pragma once
// The program's version as one number, as the host is told it.

// The major, minor and revision numbers written one after another and read as a
// number: version 3.7.2 gives 372.
int ProgramVersionNumber();
