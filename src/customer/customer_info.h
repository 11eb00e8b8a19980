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
  CustomerFileOutcome CustomerFileStatus = CustomerFileOutcome::Stop;
  // Set while start-up runs the first-run customer window.
  bool FirstRunSetup = false;
  // Set by start-up before it opens the first-run customer window, cleared by the
  // window when it closes; start-up waits while it is set.
  bool CustomerWindowOpen = false;
  // The customer information passed the readiness checks and was saved.
  bool CustomerInfoComplete = false;
  // The text typed last into the password check dialog.
  std::string TypedPassword;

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

  // -1: the window form (short messages, the focus on the field concerned through
  // `focus`); 0: the messages name the screen.
  bool CheckOrderReadiness(std::int16_t InWindow, const std::function<void(CustomerControl)>& focus = {});

  AppCore& core() { return core_; }
  const DateSource& dates() const { return dates_; }
  std::string CustomerFilePath() const;

 private:
  AppCore& core_;
  const DateSource& dates_;
};
