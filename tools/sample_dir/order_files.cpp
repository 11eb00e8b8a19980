// Writers of the order form (.PRD), the saved order (.ORD) and the description
// file (.DSC). The program has its own readers; these only write.

#include <algorithm>
#include <string>

#include "base/byte_writer.h"
#include "base/file_io.h"
#include "sample_dir.h"

namespace {

// A text as a tagged value: empty texts get the empty tag, as the distributor's files have them.
void PutTaggedText(ByteWriter& out, const std::string& text) {
  if (text.empty())
    out.Empty();
  else
    out.Text(text);
}

}  // namespace

bool WriteOrderFormFile(const std::string& path, const OrderForm& form) {
  std::string bytes;
  ByteWriter out(bytes);
  out.Char('1');
  PutTaggedText(out, form.formName);
  out.Fixed(form.dueDate, 10);
  // The count cannot say more than 32767; the program counts the records of larger forms.
  out.I16(static_cast<std::int16_t>(std::min<std::size_t>(form.rows.size(), 32767)));
  for (const std::string& message : form.messages) PutTaggedText(out, message);
  for (const FormRow& row : form.rows) {
    out.Fixed(row.code, 8);
    PutTaggedText(out, row.title);
    if (row.issueAsNumber)
      out.TaggedInt16(static_cast<std::int16_t>(std::stoi(row.issue)));
    else
      PutTaggedText(out, row.issue);
    out.F32(row.cover);
    out.F32(row.our);
    out.Char(row.kind);
    out.U8(static_cast<std::uint8_t>(row.flags));
  }
  return static_cast<bool>(ReplaceFileAtomically(path, bytes));
}

bool WriteSavedOrderFile(const std::string& path, const OrderForm& form, const SavedOrder& order) {
  std::string bytes;
  ByteWriter out(bytes);
  out.Char('1');
  PutTaggedText(out, form.formName);
  out.I16(order.shipFreq);
  out.I16(order.orderSent);
  for (const SavedLine& line : order.lines) {
    out.I16(line.quantity);
    out.Fixed(line.code, 8);
  }
  return static_cast<bool>(ReplaceFileAtomically(path, bytes));
}

bool WriteDescriptionFile(const std::string& path, const OrderForm& form) {
  std::string out;
  // The first line pairs with row 1 only when row 1 is an item; our forms open with a
  // heading, so the first line is a note for people who open the file.
  if (!form.rows.empty() && form.rows[0].kind != '3' && form.rows[0].kind != '4' && form.rows[0].kind != '8')
    out += "Quarnwick " + form.formName + " item descriptions\r\n";
  for (const FormRow& row : form.rows)
    if (row.kind == '3' || row.kind == '4' || row.kind == '8') out += row.description + "\r\n";
  return static_cast<bool>(ReplaceFileAtomically(path, out));
}
