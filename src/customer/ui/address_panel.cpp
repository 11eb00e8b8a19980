/*
 * Builds one address block of the customer window and shows an AddressControls value in it. The
 * constructor names every widget from a prefix. TextBoxes pairs each line edit with its
 * AddressControls member, so ShowValues fills all of them from one list.
 */
#include "customer/ui/address_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "base/ui/cp1252.h"
#include "customer/field_rules.h"
#include "customer/ui/form_building.h"

AddressPanel::AddressPanel(QWidget* parent, const QString& prefix, const QString& linesCaption,
                           QCheckBox* newSwitch, QLayout* extraRow)
    : QFrame(parent), chkNew(newSwitch) {
  const CustomerFieldLimits& limits = kCustomerFieldLimits;
  // Names join kind, prefix and field: prefix "Ship" gives "txtShipZip" and "lstShipCountry".
  auto name = [&prefix](const char* kind, const char* field) {
    return QLatin1String(kind) + prefix + QLatin1String(field);
  };
  setObjectName(name("pan", "Address"));
  setProperty("role", QStringLiteral("panel"));
  // The check box comes from the caller and is only named here; ShowValues sets its state and
  // visibility.
  chkNew->setObjectName(name("chkNew", "Address"));
  txtAddress1 = ::TextBox(this, name("txt", "Address1"), limits.txtAddress);
  txtAddress2 = ::TextBox(this, name("txt", "Address2"), limits.txtAddress);
  txtCity = ::TextBox(this, name("txt", "City"), limits.txtCity);
  txtState = ShortBox(this, name("txt", "State"), limits.txtState, 3, QLatin1Char('W'));
  txtZip = ShortBox(this, name("txt", "Zip"), limits.txtZip, 10);
  lstCountry = DropDown(this, name("lst", "Country"));
  txtStartDate = ShortBox(this, name("txt", "StartDate"), limits.txtStartDate, 10);

  QVBoxLayout* lines = Field(new ElidedCaption(linesCaption, this), txtAddress1);
  lines->addWidget(txtAddress2);
  QHBoxLayout* cityRow = Row({{Field(Caption(this, QStringLiteral("City")), txtCity), 5},
                              {Field(Caption(this, QStringLiteral("State")), txtState), 1},
                              {Field(Caption(this, QStringLiteral("Zip Code")), txtZip), 2}});
  QHBoxLayout* countryRow = Row({{Field(Caption(this, QStringLiteral("Country")), lstCountry), 3},
                                 {Field(Caption(this, QStringLiteral("Effective Date")), txtStartDate), 2}});
  QVBoxLayout* layout = PanelLayout(this);
  // The caller's optional extra row goes last.
  if (extraRow)
    AddRows(layout, {lines, cityRow, countryRow, extraRow});
  else
    AddRows(layout, {lines, cityRow, countryRow});
}

void AddressPanel::ShowValues(const AddressControls& values) {
  ShowChecked(chkNew, values.chkNew);
  chkNew->setVisible(values.chkNewVisible);
  // values.*value reads the member that TextBoxes pairs with each box.
  for (const auto& [box, value] : TextBoxes()) ShowText(box, values.*value);
  ShowIndex(lstCountry, values.lstCountry);
}

void AddressPanel::FillCountries(const std::vector<std::string>& countries) {
  // Only the count is compared, so a list of equal length keeps the items already there and the
  // current selection.
  if (lstCountry->count() == static_cast<int>(countries.size())) return;
  lstCountry->clear();
  for (const std::string& country : countries) lstCountry->addItem(ToQString(country));
}

// The entries here fix what ShowValues fills, so a new text box needs its own entry.
std::array<AddressPanel::TextBox, 6> AddressPanel::TextBoxes() const {
  return {{{txtAddress1, &AddressControls::txtAddress1},
           {txtAddress2, &AddressControls::txtAddress2},
           {txtCity, &AddressControls::txtCity},
           {txtState, &AddressControls::txtState},
           {txtZip, &AddressControls::txtZip},
           {txtStartDate, &AddressControls::txtStartDate}}};
}
