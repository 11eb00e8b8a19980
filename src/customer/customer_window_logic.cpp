/*
 * Drives the customer information window on plain control values in `controls_`, between the
 * shared CustomerRecord and the window behind CustomerWindowPort. LoadCustomerWindow sets the
 * defaults through the same reaction methods the events use, then fills the controls from the
 * record when the file was loaded. StoreCustomerFields and CustomerFieldsChanged map the controls
 * back onto the record, and Save and the close step then run the readiness check and write the
 * file. The shipping rules and the zone lookup keep PendingShipLetter and PendingShipCode, and the
 * stored ShipCode comes from these rather than from any control.
 */
#include "customer/customer_window_logic.h"

#include <climits>
#include <cmath>
#include <exception>

#include "base/paths.h"
#include "base/text.h"
#include "customer/field_rules.h"

// "USA" always comes first. Other entries named "USA" and blank names are dropped, but other
// repeats are kept. For example, {"Canada","USA"," "} gives {"USA","Canada"}.
std::vector<std::string> BuildCountryList(const std::vector<std::string>& intlNames) {
  std::vector<std::string> list{"USA"};
  for (const std::string& name : intlNames)
    if (name != "USA" && !TrimBlanks(name).empty()) list.push_back(name);
  return list;
}

// The focus callback captures `this`, so the readiness check can move the focus only while this
// object lives. The destructor removes the callback again.
CustomerWindowLogic::CustomerWindowLogic(CustomerInfo& customer, ZoneLookup& zones, CustomerWindowPort& window,
                                         std::function<void()> recomputeTotals)
    : customer_(customer),
      core_(customer.core()),
      zones_(zones),
      window_(window),
      recomputeTotals_(std::move(recomputeTotals)) {
  customer_.focusInCustomerWindow = [this](CustomerControl control) { window_.SetFocusTo(control); };
}

// Clearing the callback keeps the CustomerInfo from calling into a destroyed window logic.
CustomerWindowLogic::~CustomerWindowLogic() { customer_.focusInCustomerWindow = nullptr; }

// An index of -1 or any other index out of range gives an empty string, and StoreAddress stores
// that empty string as the country.
std::string CustomerWindowLogic::CountryText(int index) const {
  if (index < 0 || index >= static_cast<int>(countries_.size())) return "";
  return countries_[static_cast<std::size_t>(index)];
}

// Returns the first exact, case-sensitive match, or -1 when the country is not in the list.
int CustomerWindowLogic::CountryIndex(const std::string& country) const {
  for (std::size_t i = 0; i < countries_.size(); ++i)
    if (countries_[i] == country) return static_cast<int>(i);
  return -1;
}

// The list is reset to "USA" first. The assignment inside the try happens only after
// BuildCountryList returns, so a missing or unreadable file leaves a list of one entry.
void CustomerWindowLogic::FillCountryLists() {
  countries_ = {"USA"};
  if (!FileExists(core_.paths.ZoneIntlFilePath)) {
    core_.ui().Message("File Not Found", std::string("The country file was not found.") + kTechSupportSuffix,
                       MsgIcon::Warning, MsgButtons::Ok);
    return;
  }
  try {
    countries_ = BuildCountryList(zones_.IntlCountryNames());
  } catch (const std::exception& error) {
    core_.ui().Message("File Read Error",
                       std::string("An error occurred while reading the country file.") + kTechSupportSuffix +
                           " (Error description: " + error.what() + ")",
                       MsgIcon::Warning, MsgButtons::Ok);
  }
}

void CustomerWindowLogic::LoadCustomerWindow() {
  WindowLoaded = false;
  // WindowLoaded stays false while the defaults are chosen below.
  core_.feedback.SetStatusText(StatusPanel::Message, "Loading Customer Infomation...");
  FillCountryLists();

  // Choosing the entries runs their reactions, so the shipping letter of the default
  // method is in place before the customer types a zip code.
  ChooseCardType(0);
  // Choosing USA runs the shipping rules and the zone lookup.
  ChooseShipCountry(0);
  // The mailing and billing lists have no reactions, so they are set directly.
  controls_.mail.lstCountry = 0;
  controls_.bill.lstCountry = 0;
  ChooseShipMethod(kShipStandard);
  // The shipping and mailing start dates default to today. The billing start date is left as it
  // is.
  const std::string today = FormatMmDdYyyy(customer_.dates().Now());
  controls_.ship.txtStartDate = today;
  controls_.mail.txtStartDate = today;

  WindowLoaded = true;
  window_.RestoreWindowGeometry();

  // Stop closes the window without the close step. NoUsableFile keeps the defaults just set.
  switch (customer_.CustomerFileStatus()) {
    case CustomerFileOutcome::Stop:
      window_.CloseWindowNow();
      return;
    case CustomerFileOutcome::Loaded:
      FillCustomerWindow();
      break;
    case CustomerFileOutcome::NoUsableFile:
      break;
  }
  // The window is shown before the question so the box appears over it. The busy pointer set by
  // start-up is released here. The answer Yes keeps the defaults.
  if (customer_.FirstRunSetup()) {
    window_.ShowWindow();
    core_.ui().SetBusyPointer(false);
    const MsgAnswer answer =
        core_.ui().Message("Quarnwick Customer Message", "Do you have a current account with Quarnwick?",
                           MsgIcon::Question, MsgButtons::YesNo);
    if (answer == MsgAnswer::No) {
      // A new account hides the account number and the three "new address" boxes, and the customer
      // starts at the first name.
      SetNewAccount(true);
      window_.SetFocusTo(CustomerControl::txtFirstName);
    }
  }
  core_.feedback.SetStatusText(StatusPanel::Message, "Ready");
}

// The mapping's member pointers select the control group and the record fields. An empty or
// unlisted country leaves the list where it was. The shipping country goes through
// ChooseShipCountry so its rules and zone run.
void CustomerWindowLogic::FillAddress(const AddressMapping& mapping) {
  const CustomerRecord& r = customer_.record;
  AddressControls& address = controls_.*mapping.controls;
  address.chkNew = r.*mapping.isNew != 0;
  for (const auto& [control, field] : mapping.texts) address.*control = r.*field;
  const std::string& country = r.*mapping.country;
  if (country.empty()) return;
  const int index = CountryIndex(country);
  if (index < 0) return;
  if (mapping.shipTo)
    ChooseShipCountry(index);
  else
    address.lstCountry = index;
}

void CustomerWindowLogic::FillCustomerWindow() {
  const CustomerRecord& r = customer_.record;
  CustomerControls& c = controls_;

  // The setters are used instead of plain assignments so their visibility reactions run.
  SetNewAccount(r.NewAccount != 0);
  // An account number of 0 is shown as an empty box. A positive number also unticks "new account"
  // and hides that box.
  SetAccNum(r.AccNum == 0 ? std::string() : std::to_string(r.AccNum));
  c.txtFirstName = r.FirstName;
  c.txtMidName = r.MidName;
  c.txtLastName = r.LastName;
  c.txtHomeFone = r.HomeFone;
  c.txtWorkFone = r.WorkFone;

  // A mode of 2 ticks pre-payment. Any other non-zero mode ticks card authorization, and 0 leaves
  // both unticked.
  if (r.PaymentMode == 2) {
    SetPrePayment(true);
  } else {
    SetPrePayment(false);
    if (r.PaymentMode != 0) SetCardAuthorize(true);
  }

  // SetCardNum may choose the card type from the number. The stored type is chosen next, but
  // ChooseCardType keeps any type the number implies.
  SetCardNum(r.CardNum);
  for (std::size_t i = 0; i < kCardTypes.size(); ++i)
    if (r.CardType == kCardTypes[i]) ChooseCardType(static_cast<int>(i));
  c.txtExpDate = r.ExpDate;
  c.txtCSC = r.CSC;

  // The stored method goes back into its list before the country is chosen, so the
  // shipping rules start from the customer's own choice.
  if (r.ShipMethodIndex >= 0 && r.ShipMethodIndex < static_cast<int>(kShipMethods.size()))
    c.lstShipMethod = r.ShipMethodIndex;
  FillAddress(kAddressMappings[0]);

  // Choosing the country re-ran the shipping rules; the stored code stands.
  PendingShipCode = TrimBlanks(r.ShipCode);
  // The letter is the first character of the code. When the code is empty, the letter of the
  // listed method is used.
  PendingShipLetter = TrimBlanks(PendingShipCode.substr(0, 1));
  if (PendingShipLetter.empty() && c.lstShipMethod >= 0 && c.lstShipMethod < static_cast<int>(kShipMethods.size()))
    PendingShipLetter = std::string(1, kShipMethodLetters[static_cast<std::size_t>(c.lstShipMethod)]);
  // For example, "N4" gives zone "4" and the panel text "Zone 4". "N" alone gives an empty zone,
  // and the panel is cleared.
  const std::string zone = PendingShipCode.size() > 1 ? TrimBlanks(PendingShipCode.substr(1)) : std::string();
  c.panShipZone = zone.empty() ? std::string() : "Zone " + zone;

  FillAddress(kAddressMappings[1]);
  FillAddress(kAddressMappings[2]);

  // The text is split at the first CR. For example, "JS\r01/02/80" gives initials "JS" and
  // birthdate "01/02/80". Without a CR, everything goes into the initials and the birthdate box is
  // not touched.
  if (!r.AdultConfirm.empty()) {
    const auto cr = r.AdultConfirm.find('\r');
    if (cr != std::string::npos) {
      c.txtAdultInitials = r.AdultConfirm.substr(0, cr);
      c.txtBirthdate = r.AdultConfirm.substr(cr + 1);
    } else {
      c.txtAdultInitials = r.AdultConfirm;
    }
  }
}

std::string CustomerWindowLogic::AdultConfirmFromControls() const {
  // This is empty unless both boxes hold text, the same form the record keeps.
  if (controls_.txtAdultInitials.empty() || controls_.txtBirthdate.empty()) return "";
  return controls_.txtAdultInitials + "\r" + controls_.txtBirthdate;
}

namespace {

// The parsed text is rounded and clamped to the int32 range. For example, "12345.6" gives 12346,
// and a number too large gives INT32_MAX. The store and the change test share this, so they agree.
std::int32_t AccountNumberOf(const std::string& text) {
  const double value = std::round(ParseNumber(text));
  if (value >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  if (value <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  return static_cast<std::int32_t>(value);
}

// A ticked box is stored as -1 and an unticked one as 0, the record's flag form.
std::int16_t Switch(bool checked) { return checked ? -1 : 0; }

// Pre-payment wins over card authorization when both are ticked.
std::int16_t PaymentModeOf(const CustomerControls& c) {
  if (c.chkPrePayment) return 2;
  return c.chkCardAuthorize ? -1 : 0;
}

}  // namespace

void CustomerWindowLogic::StoreCustomerFields() {
  CustomerRecord& r = customer_.record;
  CustomerControls& c = controls_;
  r.NewAccount = Switch(c.chkNewAccount);
  r.AccNum = AccountNumberOf(c.txtAccNum);
  r.FirstName = c.txtFirstName;
  r.MidName = c.txtMidName;
  r.LastName = c.txtLastName;
  r.HomeFone = c.txtHomeFone;
  r.WorkFone = c.txtWorkFone;

  r.PaymentMode = PaymentModeOf(c);
  r.CardNum = c.txtCardNum;
  // With no valid list position, the card type is stored as empty.
  r.CardType = c.lstCardType >= 0 && c.lstCardType < static_cast<int>(kCardTypes.size())
                   ? kCardTypes[static_cast<std::size_t>(c.lstCardType)]
                   : "";
  r.ExpDate = c.txtExpDate;
  // The CSC is trimmed, but the expiry date is stored as typed.
  r.CSC = TrimBlanks(c.txtCSC);

  // An index out of range is stored as -1.
  r.ShipMethodIndex = static_cast<std::int16_t>(
      c.lstShipMethod >= 0 && c.lstShipMethod < static_cast<int>(kShipMethods.size()) ? c.lstShipMethod : -1);
  // The shipping code comes from the rules' pending value, not from a control.
  r.ShipCode = PendingShipCode;

  for (const AddressMapping& mapping : kAddressMappings) StoreAddress(mapping);

  // The confirmation is kept only when both the trimmed initials and the trimmed birthdate are
  // non-empty. Otherwise both boxes are cleared too, so the window and the record agree.
  const std::string initials = TrimBlanks(c.txtAdultInitials);
  if (initials.empty() || TrimBlanks(c.txtBirthdate).empty()) {
    c.txtAdultInitials.clear();
    c.txtBirthdate.clear();
    r.AdultConfirm.clear();
  } else {
    r.AdultConfirm = initials + "\r" + c.txtBirthdate;
  }
}

// The country is stored by its list text, so a list with no selection stores an empty country.
void CustomerWindowLogic::StoreAddress(const AddressMapping& mapping) {
  CustomerRecord& r = customer_.record;
  const AddressControls& address = controls_.*mapping.controls;
  r.*mapping.isNew = Switch(address.chkNew);
  for (const auto& [control, field] : mapping.texts) r.*field = address.*control;
  r.*mapping.country = CountryText(address.lstCountry);
}

bool CustomerWindowLogic::AddressChanged(const AddressMapping& mapping) const {
  const CustomerRecord& r = customer_.record;
  const AddressControls& address = controls_.*mapping.controls;
  // The test stops at the first difference.
  if (address.chkNew != (r.*mapping.isNew != 0)) return true;
  if (CountryText(address.lstCountry) != r.*mapping.country) return true;
  for (const auto& [control, field] : mapping.texts)
    if (address.*control != r.*field) return true;
  return false;
}

// Compares the controls with the record without storing anything. The account number is compared
// after AccountNumberOf, so "00012" equals a stored 12.
bool CustomerWindowLogic::CustomerFieldsChanged() const {
  const CustomerRecord& r = customer_.record;
  const CustomerControls& c = controls_;

  if (c.chkNewAccount != (r.NewAccount != 0) || AccountNumberOf(c.txtAccNum) != r.AccNum ||
      c.txtFirstName != r.FirstName || c.txtMidName != r.MidName || c.txtLastName != r.LastName ||
      c.txtHomeFone != r.HomeFone || c.txtWorkFone != r.WorkFone)
    return true;

  const std::string cardType = c.lstCardType >= 0 && c.lstCardType < static_cast<int>(kCardTypes.size())
                                   ? kCardTypes[static_cast<std::size_t>(c.lstCardType)]
                                   : "";
  // A stored -1 counts as unchanged only while card authorization is ticked. A stored 0 counts as
  // unchanged only while both boxes are unticked. A mode outside -1, 0 and 2 adds no difference
  // here.
  if ((r.PaymentMode == -1 && !c.chkCardAuthorize) ||
      (r.PaymentMode == 0 && (c.chkCardAuthorize || c.chkPrePayment)) ||
      (r.PaymentMode == 2 && !c.chkPrePayment) || c.txtCardNum != r.CardNum || cardType != r.CardType ||
      c.txtExpDate != r.ExpDate || c.txtCSC != r.CSC)
    return true;

  for (const AddressMapping& mapping : kAddressMappings)
    if (AddressChanged(mapping)) return true;
  return AdultConfirmFromControls() != r.AdultConfirm;
}

// The controls are stored before the check, so the record holds them even when the check fails and
// nothing is written.
void CustomerWindowLogic::SaveCustomerInfo() {
  core_.feedback.SetStatusText(StatusPanel::Message, "Saving Customer Information...");
  StoreCustomerFields();
  if (!customer_.CheckOrderReadiness(ReadinessCaller::CustomerWindow)) {
    saveOutcome_ = "Ready";
    core_.feedback.SetStatusText(StatusPanel::Message, saveOutcome_);
    customer_.SetCustomerInfoComplete(false);
    return;
  }
  if (customer_.WriteCustomerFile()) {
    saveOutcome_ = "Save successful";
    customer_.SetCustomerInfoComplete(true);
  } else {
    saveOutcome_ = "Save ERROR";
    customer_.SetCustomerInfoComplete(false);
  }
  core_.feedback.SetStatusText(StatusPanel::Message, saveOutcome_);
}

// Returning false keeps the window open. The answer No closes without storing, and Cancel or any
// other answer refuses the close.
bool CustomerWindowLogic::CloseCustomerWindow() {
  if (CustomerFieldsChanged()) {
    const MsgAnswer answer = core_.ui().Message(
        "Verify Save", "Customer information has changed. Would you like to save the new information?",
        MsgIcon::Critical, MsgButtons::YesNoCancel);
    if (answer == MsgAnswer::Yes) {
      core_.feedback.SetStatusText(StatusPanel::Message, "Saving Customer Infomation...");
      StoreCustomerFields();
      // A failed check or a failed write keeps the window open so the customer can correct it. A
      // failed write leaves CustomerInfoComplete as it was.
      if (!customer_.CheckOrderReadiness(ReadinessCaller::CustomerWindow)) {
        customer_.SetCustomerInfoComplete(false);
        core_.feedback.SetStatusText(StatusPanel::Message, "Ready");
        return false;
      }
      if (!customer_.WriteCustomerFile()) {
        core_.feedback.SetStatusText(StatusPanel::Message, "ERROR - Information NOT SAVED");
        return false;
      }
      customer_.SetCustomerInfoComplete(true);
      saveOutcome_ = "Save successful";
    } else if (answer != MsgAnswer::No) {
      return false;
    }
  }

  // An unfinished first-run setup ends the program instead of returning to the main window.
  if (customer_.FirstRunSetup() && !customer_.CustomerInfoComplete()) {
    core_.ui().Message("Quarnwick Message",
                       "The customer information needs to be completed and saved before you can place an "
                       "order with Quarnwick.",
                       MsgIcon::Information, MsgButtons::Ok);
    // Start-up waits on this flag; clearing it lets it see the incomplete setup even
    // where ending the program takes effect only once control returns.
    customer_.MarkCustomerWindowClosed();
    window_.EndProgram();
    return true;
  }

  // The totals are recomputed only outside the first run, and only when a callback was given.
  if (!customer_.FirstRunSetup() && recomputeTotals_) recomputeTotals_();
  window_.HandBackToMainWindow();
  // The main window comes back with the outcome of the last save made here, so the
  // customer sees whether the information was kept.
  core_.feedback.SetStatusText(StatusPanel::Message, saveOutcome_);
  customer_.MarkCustomerWindowClosed();
  window_.SaveWindowGeometry();
  return true;
}

// Repeating the current value does nothing. Ticking hides the account number and the three "new
// address" boxes, and unticking shows them.
void CustomerWindowLogic::SetNewAccount(bool checked) {
  if (controls_.chkNewAccount == checked) return;
  controls_.chkNewAccount = checked;
  const bool show = !checked;
  controls_.txtAccNumVisible = show;
  controls_.ship.chkNewVisible = show;
  controls_.mail.chkNewVisible = show;
  controls_.bill.chkNewVisible = show;
}

void CustomerWindowLogic::SetAccNum(const std::string& text) {
  if (controls_.txtAccNum == text) return;
  controls_.txtAccNum = text;
  // A positive number forces an existing account and hides the checkbox. Zero, a negative value or
  // a non-number shows the checkbox again but does not tick it.
  if (ParseNumber(text) > 0) {
    SetNewAccount(false);
    controls_.chkNewAccountVisible = false;
  } else {
    controls_.chkNewAccountVisible = true;
  }
}

void CustomerWindowLogic::ApplyCardVisibility(bool cardHidden) {
  controls_.cardControlsVisible = !cardHidden;
  controls_.cmdBillAddressVisible = !cardHidden;
}

// Ticking calls SetCardAuthorize(false), which shows the card controls. The hide that follows that
// call wins, so the order of these lines matters.
void CustomerWindowLogic::SetPrePayment(bool checked) {
  if (controls_.chkPrePayment == checked) return;
  controls_.chkPrePayment = checked;
  if (checked) {
    SetCardAuthorize(false);
    ApplyCardVisibility(true);
    controls_.bill.chkNewVisible = false;
  } else {
    ApplyCardVisibility(false);
    controls_.bill.chkNewVisible = true;
  }
}

// Ticking means the card of the last order is used, so the card controls hide. Ticking first calls
// SetPrePayment(false), which shows them; the lines after it override that. The early returns end
// the mutual calls. The billing "new" box is hidden either way.
void CustomerWindowLogic::SetCardAuthorize(bool checked) {
  if (controls_.chkCardAuthorize == checked) return;
  controls_.chkCardAuthorize = checked;
  if (checked) SetPrePayment(false);
  ApplyCardVisibility(checked);
  controls_.bill.chkNewVisible = false;
}

void CustomerWindowLogic::ClickBillAddress() {
  // The caption names the panel shown next. While it reads "Billing Address", a click shows the
  // billing panel and the caption becomes "Credit Card Info". Any other caption goes back to the
  // payment panel.
  const bool showBilling = controls_.cmdBillAddressCaption == "Billing Address";
  controls_.cmdBillAddressCaption = showBilling ? "Credit Card Info" : "Billing Address";
  controls_.panBillingAddressVisible = showBilling;
  controls_.bill.chkNewVisible = showBilling;
  controls_.panPaymentVisible = !showBilling;
}

void CustomerWindowLogic::Warn(const std::string& title, const std::string& text) {
  // The values are pushed to the widgets first so the box appears over the corrected text.
  window_.ShowControlValues();
  core_.ui().Message(title, text, MsgIcon::Warning, MsgButtons::Ok);
}

void CustomerWindowLogic::SetCardNum(const std::string& text) {
  if (controls_.txtCardNum == text) return;
  controls_.txtCardNum = text;
  // A number that implies a type sets the list. Otherwise the list keeps its position.
  const int implied = CardTypeForNumber(text);
  if (implied >= 0) controls_.lstCardType = implied;
}

void CustomerWindowLogic::LeaveCardNum() {
  // A box without digits is cleared. An invalid number warns and puts the focus back.
  switch (CheckCardNumberText(controls_.txtCardNum, controls_.lstCardType)) {
    case CardNumberCheck::NoDigits:
      SetCardNum("");
      break;
    case CardNumberCheck::Invalid:
      Warn("Credit Card Message", "The credit card number is invalid. Please re-enter.");
      window_.SetFocusTo(CustomerControl::txtCardNum);
      break;
    default:
      break;
  }
}

void CustomerWindowLogic::ChooseCardType(int index) {
  controls_.lstCardType = index;
  // The list always agrees with a number that starts with 4, 5 or 6.
  const int implied = CardTypeForNumber(TrimBlanks(controls_.txtCardNum));
  if (implied >= 0 && implied != index) controls_.lstCardType = implied;
}

void CustomerWindowLogic::LeaveExpDate() {
  const std::string trimmed = TrimBlanks(controls_.txtExpDate);
  // An empty box is skipped. A corrected text is written back before any warning, so the box
  // already shows it.
  if (trimmed.empty()) return;
  const ExpiryCheck check = CheckExpiryText(trimmed, customer_.dates().Now());
  if (check.text != trimmed) controls_.txtExpDate = check.text;
  if (check.problem == ExpiryProblem::YearPrior) {
    Warn(
        "Expired Credit Card Date",
        "The credit card expiration year is prior to the current year. Please reenter. (Note: the format for this "
        "field should be MM/YY. Example - 09/99)");
  } else if (check.problem == ExpiryProblem::MonthPrior) {
    Warn("Expired Credit Card Date",
         "The credit card expiration month is prior to the current month. Please reenter. (Note: the format for "
         "this field should be MM/YY. Example - 09/99)");
  }
}

void CustomerWindowLogic::LeaveBirthdate() {
  // The rule only warns, and the birthdate text stays as typed.
  if (!BirthdateIsUnderage(controls_.txtBirthdate, customer_.dates().Now())) return;
  Warn(
      "Underage Birthdate",
      "The birthdate entered indicates an age of less than 18 years. Please reenter or delete. (Note: The right 2 "
      "digits of the birthdate must be the YEAR you were born.)");
}

void CustomerWindowLogic::LeaveShipStartDate() {
  // A valid date is written back in its effective form. An invalid one warns and puts the focus
  // back on the box.
  const auto date = EffectiveDateText(controls_.ship.txtStartDate, customer_.dates().Now());
  if (date) {
    controls_.ship.txtStartDate = *date;
    return;
  }
  Warn("Invalid Date", "The shipping address start date is invalid. Please reenter.");
  window_.SetFocusTo(CustomerControl::txtShipStartDate);
}

void CustomerWindowLogic::LeaveMailStartDate() {
  const auto date = EffectiveDateText(controls_.mail.txtStartDate, customer_.dates().Now());
  if (date) {
    controls_.mail.txtStartDate = *date;
    return;
  }
  Warn("Invalid Date", "The mailing address start date is invalid. Please reenter.");
  window_.SetFocusTo(CustomerControl::txtMailStartDate);
}

void CustomerWindowLogic::LeaveBillStartDate() {
  const auto date = EffectiveDateText(controls_.bill.txtStartDate, customer_.dates().Now());
  if (date) {
    controls_.bill.txtStartDate = *date;
    return;
  }
  // Only the billing date beeps before its warning.
  core_.ui().Beep();
  Warn("Invalid Date", "The Billing address start date is invalid. Please reenter.");
  window_.SetFocusTo(CustomerControl::txtBillStartDate);
}

void CustomerWindowLogic::LeaveShipState() {
  // The state is uppercased before the rules read it. The trigger StateLeft keeps an international
  // method when the country is USA.
  controls_.ship.txtState = ToUpperAscii(controls_.ship.txtState);
  ApplyShippingRules(ShipRuleTrigger::StateLeft);
}

void CustomerWindowLogic::LeaveMailState() { controls_.mail.txtState = ToUpperAscii(controls_.mail.txtState); }

void CustomerWindowLogic::LeaveBillState() { controls_.bill.txtState = ToUpperAscii(controls_.bill.txtState); }

// The rules run before the zone lookup, so the lookup sees the letter they chose.
void CustomerWindowLogic::ChooseShipCountry(int index) {
  controls_.ship.lstCountry = index;
  ApplyShippingRules(ShipRuleTrigger::CountryChosen);
  UpdateShipZone();
}

void CustomerWindowLogic::ChooseShipMethod(int index) {
  controls_.lstShipMethod = index;
  ApplyShippingRules(ShipRuleTrigger::MethodChosen);
  UpdateShipZone();
}

// A new zip only needs a new zone; the method and letter stay.
void CustomerWindowLogic::LeaveShipZip() { UpdateShipZone(); }

// A position the rules choose counts as chosen in the list: its own rules and zone
// lookup run before the rule that chose it goes on.
void CustomerWindowLogic::SelectShipMethod(int index) {
  // The guard stops the recursion: ChooseShipMethod runs the rules again, and those rules find the
  // list already at `index`.
  if (controls_.lstShipMethod != index) ChooseShipMethod(index);
}

void CustomerWindowLogic::ApplyShippingRules(ShipRuleTrigger trigger) {
  const std::string country = CountryText(controls_.ship.lstCountry);
  const std::string state = ToUpperAscii(controls_.ship.txtState);
  // `method` is a reference, so after SelectShipMethod the later tests see the new position.
  const int& method = controls_.lstShipMethod;

  // Outside USA, standard or postal service becomes international and the letter is always 'I'.
  // For example, Canada with standard selects international; the nested run sets 'I' and looks up
  // the zone, then this run sets 'I' again.
  if (country != "USA") {
    if (method == kShipStandard || method == kShipPostalService) SelectShipMethod(kShipInternational);
    PendingShipLetter = 'I';
    return;
  }
  // Only a list choice moves USA back from international to standard. After a state is left, the
  // last branch below does it.
  if (method == kShipInternational && trigger != ShipRuleTrigger::StateLeft) SelectShipMethod(kShipStandard);
  // In a postal-service state, standard becomes postal service and the letter is 'U'.
  if (IsPostalServiceState(state)) {
    if (method == kShipStandard) SelectShipMethod(kShipPostalService);
    PendingShipLetter = 'U';
    return;
  }
  // A method other than these three leaves the letter as it was.
  if (method == kShipStandard)
    PendingShipLetter = 'N';
  else if (method == kShipPostalService)
    PendingShipLetter = 'U';
  else if (method == kShipInternational)
    SelectShipMethod(kShipStandard);
}

void CustomerWindowLogic::UpdateShipZone() {
  // The code is cleared first, so when no zone is found the stored code is empty.
  PendingShipCode.clear();
  const std::string letter = TrimBlanks(PendingShipLetter);
  const std::optional<std::string> zone =
      ShipZoneOf(zones_, letter, controls_.ship.txtZip, CountryText(controls_.ship.lstCountry));
  // When no zone can be looked up, the panel keeps its text. An empty zone clears the panel.
  if (!zone) return;
  if (zone->empty()) {
    controls_.panShipZone.clear();
    return;
  }
  // For example, the letter "N" with zone "4" gives the code "N4" and the panel text "Zone 4".
  PendingShipCode = letter + *zone;
  controls_.panShipZone = "Zone " + *zone;
}
