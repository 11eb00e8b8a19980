// Writers of the order form (.PRD), the saved order (.ORD) and the description
// file (.DSC). The program has its own readers; these only write.

#include <cstring>

#include "base/private_profile.h"
#include "sample_dir.h"

namespace {

void PutInt16(std::string& out, std::int16_t value) {
  const auto bits = static_cast<std::uint16_t>(value);
  out += static_cast<char>(bits & 0xFF);
  out += static_cast<char>(bits >> 8);
}

void PutFloat(std::string& out, float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 4; ++i) out += static_cast<char>((bits >> (8 * i)) & 0xFF);
}

void PutFixed(std::string& out, const std::string& text, std::size_t width) {
  std::string field = text.substr(0, width);
  field.resize(width, ' ');
  out += field;
}

// A text as a tagged value: empty texts get the empty tag, as the distributor's files have them.
void PutTaggedText(std::string& out, const std::string& text) {
  if (text.empty()) {
    PutInt16(out, 0);
    return;
  }
  PutInt16(out, 8);
  PutInt16(out, static_cast<std::int16_t>(static_cast<std::uint16_t>(text.size())));
  out += text;
}

void PutTaggedNumber(std::string& out, const std::string& digits) {
  PutInt16(out, 2);
  PutInt16(out, static_cast<std::int16_t>(std::stoi(digits)));
}

std::string FormNameField(const OrderForm& form) {
  std::string out;
  PutTaggedText(out, form.formName);
  return out;
}

}  // namespace

bool WriteOrderFormFile(const std::string& path, const OrderForm& form) {
  std::string out;
  PutFixed(out, "1", 1);
  out += FormNameField(form);
  PutFixed(out, form.dueDate, 10);
  PutInt16(out, static_cast<std::int16_t>(form.rows.size()));
  for (const std::string& message : form.messages) PutTaggedText(out, message);
  for (const FormRow& row : form.rows) {
    PutFixed(out, row.code, 8);
    PutTaggedText(out, row.title);
    if (row.issueAsNumber)
      PutTaggedNumber(out, row.issue);
    else
      PutTaggedText(out, row.issue);
    PutFloat(out, row.cover);
    PutFloat(out, row.our);
    out += row.kind;
    out += static_cast<char>(row.flags);
  }
  return ReplaceFileAtomically(path, out);
}

bool WriteSavedOrderFile(const std::string& path, const OrderForm& form, const SavedOrder& order) {
  std::string out;
  PutFixed(out, "1", 1);
  out += FormNameField(form);
  PutInt16(out, order.shipFreq);
  PutInt16(out, order.orderSent);
  for (const SavedLine& line : order.lines) {
    PutInt16(out, line.quantity);
    PutFixed(out, line.code, 8);
  }
  return ReplaceFileAtomically(path, out);
}

bool WriteDescriptionFile(const std::string& path, const OrderForm& form) {
  std::string out;
  // The first line pairs with row 1 only when row 1 is an item; our forms open with a
  // heading, so the first line is a note for people who open the file.
  if (!form.rows.empty() && form.rows[0].kind != '3' && form.rows[0].kind != '4' && form.rows[0].kind != '8')
    out += "Quarnwick " + form.formName + " item descriptions\r\n";
  for (const FormRow& row : form.rows)
    if (row.kind == '3' || row.kind == '4' || row.kind == '8') out += row.description + "\r\n";
  return ReplaceFileAtomically(path, out);
}
