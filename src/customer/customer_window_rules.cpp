// The field rules of the customer window: card number and type, expiry date,
// birthdate, effective dates, states, and the shipping method with its zone.

#include <cmath>

#include "base/text.h"
#include "customer/customer_window_logic.h"
#include "customer/field_rules.h"

// Calls ShowControlValues before the modal box, so a value just set in controls_, such as a
// rewritten expiry date, is on screen while the warning shows.
void CustomerWindowLogic::Warn(const std::string& title, const std::string& text) {
  window_.ShowControlValues();
  core_.ui().Message(title, text, MsgIcon::Warning, MsgButtons::Ok);
}

// Unchanged text returns early. A first character of 5, 4 or 6 moves the type list to position 0,
// 1 or 2; any other start keeps the type already chosen.
void CustomerWindowLogic::SetCardNum(const std::string& text) {
  if (controls_.txtCardNum == text) return;
  controls_.txtCardNum = text;
  const int implied = CardTypeForNumber(text);
  if (implied >= 0) controls_.lstCardType = implied;
}

// Empty and valid numbers pass silently. Text with no digit is cleared, and an invalid number
// warns and returns focus to the box.
void CustomerWindowLogic::LeaveCardNum() {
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
  // A choice that contradicts the number is undone: with "41" typed, choosing position 0 leaves
  // position 1 selected.
  if (implied >= 0 && implied != index) controls_.lstCardType = implied;
}

// The box takes the rewritten text first ("0999" becomes "09/99"). At most one warning follows,
// for a year or month already past, and focus is not moved.
void CustomerWindowLogic::LeaveExpDate() {
  const std::string trimmed = TrimBlanks(controls_.txtExpDate);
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

// The year read is 19 plus the last two characters, so "4/12/85" counts as 1985. It warns only
// when that year is later than the current year minus 18.
void CustomerWindowLogic::LeaveBirthdate() {
  if (!BirthdateIsUnderage(controls_.txtBirthdate, customer_.dates().Now())) return;
  Warn(
      "Underage Birthdate",
      "The birthdate entered indicates an age of less than 18 years. Please reenter or delete. (Note: The right 2 "
      "digits of the birthdate must be the YEAR you were born.)");
}

// An empty box gets today's date, a readable date is rewritten as mm/dd/yyyy, and anything else
// warns and refocuses the box. The mailing and billing versions differ only in box and message,
// and billing also beeps.
void CustomerWindowLogic::LeaveShipStartDate() {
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
  core_.ui().Beep();
  Warn("Invalid Date", "The Billing address start date is invalid. Please reenter.");
  window_.SetFocusTo(CustomerControl::txtBillStartDate);
}

// The state is uppercased first because IsPostalServiceState matches codes exactly. Mailing and
// billing states feed no rules, so they are only uppercased.
void CustomerWindowLogic::LeaveShipState() {
  controls_.ship.txtState = ToUpperAscii(controls_.ship.txtState);
  ApplyShippingRules(ShipRuleTrigger::StateLeft);
}

void CustomerWindowLogic::LeaveMailState() { controls_.mail.txtState = ToUpperAscii(controls_.mail.txtState); }

void CustomerWindowLogic::LeaveBillState() { controls_.bill.txtState = ToUpperAscii(controls_.bill.txtState); }

// The rules run before the zone lookup because UpdateShipZone reads the PendingShipLetter the
// rules have just set.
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

void CustomerWindowLogic::LeaveShipZip() { UpdateShipZone(); }

// A position the rules choose counts as chosen in the list: its own rules and zone
// lookup run before the rule that chose it goes on.
void CustomerWindowLogic::SelectShipMethod(int index) {
  // The guard keeps a rule from rerunning everything when the list already holds that position.
  if (controls_.lstShipMethod != index) ChooseShipMethod(index);
}

// method refers to the list position itself. After a SelectShipMethod, which reruns these rules
// and the zone lookup, the later tests here see the new position.
void CustomerWindowLogic::ApplyShippingRules(ShipRuleTrigger trigger) {
  const std::string country = CountryText(controls_.ship.lstCountry);
  const std::string state = ToUpperAscii(controls_.ship.txtState);
  const int& method = controls_.lstShipMethod;

  if (country != "USA") {
    if (method == kShipStandard || method == kShipPostalService) SelectShipMethod(kShipInternational);
    PendingShipLetter = "I";
    return;
  }
  if (method == kShipInternational && trigger != ShipRuleTrigger::StateLeft) SelectShipMethod(kShipStandard);
  // Example: USA, state "HI", method Standard. A nested run switches the method to Postal Service,
  // and the letter ends as U.
  if (IsPostalServiceState(state)) {
    if (method == kShipStandard) SelectShipMethod(kShipPostalService);
    PendingShipLetter = "U";
    return;
  }
  // International here becomes Standard, and the nested run for Standard sets the letter N.
  if (method == kShipStandard)
    PendingShipLetter = "N";
  else if (method == kShipPostalService)
    PendingShipLetter = "U";
  else if (method == kShipInternational)
    SelectShipMethod(kShipStandard);
}

// PendingShipCode stays empty unless a zone is found. Example: letter N and zip "90210" look up
// prefix 902; a zone "5" gives PendingShipCode "N5" and panel text "Zone 5". With no letter set,
// the panel keeps its text.
void CustomerWindowLogic::UpdateShipZone() {
  PendingShipCode.clear();
  const std::string letter = TrimBlanks(PendingShipLetter);
  std::string zone;
  if (letter == "N" || letter == "U") {
    const std::string& zip = controls_.ship.txtZip;
    if (zip.size() >= 3) {
      // The zone file keeps prefixes as 16-bit numbers; anything outside finds no zone.
      const double prefix = std::round(ParseNumber(zip.substr(0, 3)));
      if (prefix >= -32768 && prefix <= 32767) zone = TrimBlanks(zones_.LookupUsZone(static_cast<int>(prefix)));
    }
  } else if (letter == "I") {
    const std::string country = CountryText(controls_.ship.lstCountry);
    if (country != "USA") zone = TrimBlanks(zones_.LookupIntlZone(country));
  } else {
    return;
  }
  if (zone.empty()) {
    controls_.panShipZone.clear();
    return;
  }
  PendingShipCode = letter + zone;
  controls_.panShipZone = "Zone " + zone;
}
