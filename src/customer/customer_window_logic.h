#pragma once
// Everything the customer information window does, on plain control values: loading,
// filling the controls from the record and storing them back, the change test, Save,
// the close step, the visibility reactions and the field rules. The Qt window shows
// `controls()`, forwards each event to the member of the same name and copies the
// controls back to its widgets afterwards.

#include <string>
#include <vector>

#include "customer/address_mapping.h"
#include "customer/customer_form.h"
#include "customer/customer_info.h"
#include "customer/zone_lookup.h"

// What the logic asks of the window itself.
class CustomerWindowPort {
 public:
  virtual ~CustomerWindowPort() = default;
  virtual void SetFocusTo(CustomerControl control) = 0;
  // Shows the controls' current values now, before the event that changed them has
  // ended (a rule's message box must find its corrected text already in the box).
  virtual void ShowControlValues() = 0;
  // Position and size from the geometry store shared with the main window.
  virtual void RestoreWindowGeometry() = 0;
  virtual void ShowWindow() = 0;
  // Closes the window without the close step (no usable customer data at all).
  virtual void CloseWindowNow() = 0;
  // Moves the main window to this window's position and size, shows it, and gives
  // the order grid the focus when it is visible.
  virtual void HandBackToMainWindow() = 0;
  // Stores this window's geometry as the main window does on closing.
  virtual void SaveWindowGeometry() = 0;
  // Ends the program at once (the first-run setup was left incomplete).
  virtual void EndProgram() = 0;
  // Recomputes the order totals when the window hands back to the main window (a new
  // shipping code changes them, not the order).
  virtual void RecomputeTotals() = 0;
};

// Which event runs the shipping rules: a text box left or a list choice.
enum class ShipRuleTrigger { StateLeft, CountryChosen, MethodChosen };

class CustomerWindowLogic {
 public:
  CustomerWindowLogic(CustomerInfo& customer, ZoneLookup& zones, CustomerWindowPort& window);
  CustomerWindowLogic(const CustomerWindowLogic&) = delete;
  CustomerWindowLogic& operator=(const CustomerWindowLogic&) = delete;

  CustomerControls& controls() { return controls_; }
  const CustomerControls& controls() const { return controls_; }
  // The entries of the three country lists.
  const std::vector<std::string>& countries() const { return countries_; }
  std::string CountryText(int index) const;

  std::string PendingShipCode;
  std::string PendingShipLetter;
  bool WindowLoaded = false;

  // The window's load step: lists, defaults, geometry, then the record or the
  // first-run question.
  void LoadCustomerWindow();
  void FillCustomerWindow();
  void StoreCustomerFields();
  bool CustomerFieldsChanged() const;
  // cmdSave and File/Save.
  void SaveCustomerInfo();
  // The close step of any close request; false refuses the close.
  bool CloseCustomerWindow();

  // Visibility reactions: each takes the control's new value.
  void SetNewAccount(bool checked);
  void SetAccNum(const std::string& text);
  void SetPrePayment(bool checked);
  void SetCardAuthorize(bool checked);
  void ClickBillAddress();

  // Field rules.
  void SetCardNum(const std::string& text);
  void LeaveCardNum();
  void ChooseCardType(int index);
  void LeaveExpDate();
  void LeaveBirthdate();
  void LeaveShipStartDate();
  void LeaveMailStartDate();
  void LeaveBillStartDate();
  void LeaveShipState();
  void LeaveMailState();
  void LeaveBillState();
  void ChooseShipCountry(int index);
  void ChooseShipMethod(int index);
  void LeaveShipZip();
  void ApplyShippingRules(ShipRuleTrigger trigger);
  void UpdateShipZone();

 private:
  // The readiness check in its window form, the focus on the field concerned.
  bool CheckReadinessInWindow();
  void FillCountryLists();
  // The record's address of `mapping` into its controls, and back.
  void FillAddress(const AddressMapping& mapping);
  void StoreAddress(const AddressMapping& mapping);
  bool AddressChanged(const AddressMapping& mapping) const;
  void ApplyCardVisibility(bool cardHidden);
  // A field rule's warning box, shown over the controls as the rule left them.
  void Warn(const std::string& title, const std::string& text);
  void SelectShipMethod(int index);
  int CountryIndex(const std::string& country) const;
  std::string AdultConfirmFromControls() const;

  CustomerInfo& customer_;
  AppCore& core_;
  ZoneLookup& zones_;
  CustomerWindowPort& window_;
  CustomerControls controls_;
  std::vector<std::string> countries_{"USA"};
  // The status text of the last save in this window ("Save successful", "Save ERROR"),
  // "Ready" when there was none; the main window shows it again when it comes back.
  std::string saveOutcome_ = "Ready";
};
