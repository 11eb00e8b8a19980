#pragma once
// What the program tells the host about itself when a session opens: the
// call-information line and the block that carries it with the customer's name.

#include <string>

#include "customer/customer_record.h"

// The system version in the "n.nn" form: major + minor / 100 with two decimals.
std::string VersionText(int major, int minor);
// The version of the kernel release text ("6.1.0-18-amd64" gives "6.01"); "0.00"
// when the text starts with no number.
std::string KernelVersionText(const std::string& release);
// The running system's version, as the host and the About box see it.
std::string DosVersionText();

// "<<KVO  372/MS Windows v.     (Standard Mode)/DOS: 6.01/0%/0%/FreeMem:  bytes>>"
std::string BuildCallInfoLine(int programVersion, const std::string& dosVersion);

// QWCALLINFSTART ... QWCALLINFEND: the account number and name with the line, or for
// a customer without an account number "(New Customer)" and the name alone.
std::string BuildCallInfoBlock(const CustomerRecord& customer, const std::string& callInfoLine);
