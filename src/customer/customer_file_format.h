#pragma once
// The customer record on disk: version 2 (written and read) and version 1 (read only).
// One record, no header; little-endian integers; text fields as tagged values
// (tag 0 empty, tag 8 with a 16-bit length) holding scrambled bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/record_error.h"
#include "customer/customer_record.h"

// The version-2 record of `record`, scrambled from `scrambleStart` (1 to 59; 1 to 89
// is accepted). Throws RecordError: TooLong when a text is too long to store,
// OutOfRange for a scramble start outside 1 to 89.
std::string EncodeCustomerRecord(const CustomerRecord& record, std::int16_t scrambleStart);

// Reads one record from the start of `bytes`: version 1 when the first byte is "1",
// version 2 otherwise. `record` receives every field (a version-1 record leaves the
// security code and billing fields empty); `Version` is "1" or "2". Returns the
// number of bytes the record took. Throws RecordError when the bytes do not hold a
// whole, decodable record: CutShort, UnknownTag (a value neither text nor empty),
// OutOfRange (the scramble start), BadText (a scrambled text that stands for no text).
std::size_t DecodeCustomerRecord(std::string_view bytes, CustomerRecord& record);
