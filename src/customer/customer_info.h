#pragma once
// The customer subsystem's state and file operations: the one CustomerRecord of the
// run, the customer file "CustInfo.BIN", and the checks made before an order leaves.

#include <cstdint>
#include <functional>
#include <string>

#include "base/app_core.h"
#include "customer/calendar.h"
#include "customer/customer_record.h"

// The controls of the customer window that a rule or check may put the focus on.
enum class CustomerControl {
  txtAccNum,
  txtFirstName,
  txtLastName,
  txtCardNum,
  txtExpDate,
  txtCSC,
  txtShipZip,
  txtShipStartDate,
  txtMailStartDate,
  txtBillStartDate,
};

// Who runs the readiness check, the flag `InWindow` of the check: the customer window
// gets the short texts and the focus on the field concerned; everyone else gets the
// texts that name the customer information screen.
enum class ReadinessCaller : std::int16_t {
  Elsewhere = 0,
  CustomerWindow = -1,
};

// What start-up made of the customer file.
enum class CustomerFileOutcome {
  Stop,          // the program must end
  NoUsableFile,  // first run, or the damaged file was deleted: the first-run setup follows
  Loaded,        // the record was read
};

class CustomerInfo {
 public:
  CustomerInfo(AppCore& core, const DateSource& dates) : core_(core), dates_(dates) {}

  CustomerRecord record;
  // Kept by start-up from ReadCustomerFile; every successful WriteCustomerFile makes it Loaded.
  CustomerFileOutcome CustomerFileStatus() const { return customerFileStatus_; }
  void SetCustomerFileStatus(CustomerFileOutcome status) { customerFileStatus_ = status; }
  // While start-up runs the first-run customer window.
  bool FirstRunSetup() const { return firstRunSetup_; }
  void BeginFirstRunSetup() { firstRunSetup_ = true; }
  void EndFirstRunSetup() { firstRunSetup_ = false; }
  // Marked open by start-up before it opens the first-run customer window, closed by
  // the window when it closes; start-up waits while it is open.
  bool CustomerWindowOpen() const { return customerWindowOpen_; }
  void MarkCustomerWindowOpen() { customerWindowOpen_ = true; }
  void MarkCustomerWindowClosed() { customerWindowOpen_ = false; }
  // The customer information passed the readiness checks and was saved.
  bool CustomerInfoComplete() const { return customerInfoComplete_; }
  void SetCustomerInfoComplete(bool complete) { customerInfoComplete_ = complete; }
  // The text typed last into the password check dialog.
  std::string TypedPassword;
  // Set by the customer window while it is open, so that the window form of the
  // readiness check can put the focus on the field concerned.
  std::function<void(CustomerControl)> focusInCustomerWindow;

  CustomerFileOutcome ReadCustomerFile();
  // Replaces the file by the record as it stands; true when the whole record was written.
  bool WriteCustomerFile();
  // Appends a version-2 record of `record` with a fresh ScrambleStart. Throws
  // RecordError when a text is too long to be stored.
  void PutCustomerRecord(std::string& out) const;
  // Empties every field but Version.
  void ClearCustomerRecord();
  // Deletes the customer file; a file that is already gone counts as deleted.
  // A failure is reported in a "File Delete Error" box and returns false.
  bool DeleteCustomerFile();

  bool CheckOrderReadiness(ReadinessCaller InWindow);

  AppCore& core() { return core_; }
  const DateSource& dates() const { return dates_; }
  std::string CustomerFilePath() const;

 private:
  AppCore& core_;
  const DateSource& dates_;
  CustomerFileOutcome customerFileStatus_ = CustomerFileOutcome::Stop;
  bool firstRunSetup_ = false;
  bool customerWindowOpen_ = false;
  bool customerInfoComplete_ = false;
};
