#pragma once
// One address panel of the customer window (ship-to, mailing or billing): the same
// boxes three times, each named after its panel ("txtShipCity", "lstMailCountry"),
// with the "New/Changed" switch that stands in the header strip above the panel.

#include <array>
#include <string>
#include <vector>

#include <QFrame>

#include "customer/customer_form.h"

class QCheckBox;
class QComboBox;
class QLayout;
class QLineEdit;

class AddressPanel : public QFrame {
 public:
  // `prefix` names the controls ("Ship"); `linesCaption` stands above the two address
  // lines; `extraRow`, when given, is laid out below the country (the ship-to panel's
  // shipping method and zone).
  AddressPanel(QWidget* parent, const QString& prefix, const QString& linesCaption, QCheckBox* newSwitch,
               QLayout* extraRow = nullptr);

  // Shows the values the logic holds for this address.
  void ShowValues(const AddressControls& values);
  // The country list; filled again only when its length changed.
  void FillCountries(const std::vector<std::string>& countries);

  // Each text box with the value of the logic it edits.
  struct TextBox {
    QLineEdit* box;
    std::string AddressControls::*value;
  };
  std::array<TextBox, 6> TextBoxes() const;

  QCheckBox* chkNew;
  QLineEdit* txtAddress1;
  QLineEdit* txtAddress2;
  QLineEdit* txtCity;
  QLineEdit* txtState;
  QLineEdit* txtZip;
  QComboBox* lstCountry;
  QLineEdit* txtStartDate;
};
