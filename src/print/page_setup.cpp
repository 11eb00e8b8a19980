/*
 * Fills and runs the page setup window. InitialChoices reads the stored fonts and report option
 * and lists the printer's fonts in list-box order. It then selects each stored font, or its
 * metric-compatible font, or else the first listed font. ShowPageSetup wraps this in a busy
 * pointer, progress bar and status text, runs the window, and stores the choices only on OK.
 */
#include "print/page_setup.h"

#include <algorithm>
#include <stdexcept>

#include "base/text.h"

namespace {

// The order of a sorted list box: letter case does not count.
bool ListOrder(const std::string& a, const std::string& b) {
  // Names that differ only in case fall back to a plain comparison, which keeps the order strict:
  // "arial" and "Arial" are equal in upper case, so "Arial" sorts first because 'A' is below 'a'.
  const std::string ua = ToUpperAscii(a), ub = ToUpperAscii(b);
  return ua != ub ? ua < ub : a < b;
}

}  // namespace

bool PageSetup::PrinterHasFont(const std::string& name) {
  const std::vector<std::string> fonts = printer_.Fonts();
  return std::find(fonts.begin(), fonts.end(), name) != fonts.end();
}

std::string PageSetup::FontOnPrinter(const std::string& name) {
  if (PrinterHasFont(name)) return name;
  const std::string compatible = printer_.MetricCompatibleFont(name);
  // For example, when "Arial" is missing and its compatible "Liberation Sans" is listed, this
  // gives "Liberation Sans"; a compatible name the printer lacks gives empty.
  return !compatible.empty() && PrinterHasFont(compatible) ? compatible : "";
}

void PageSetup::SetItemFont(const std::string& name) {
  // Starting from a default font keeps bold, italic or underline left by the title font out of the
  // item lines.
  printer_.Font = PrinterFont{};
  printer_.Font.Name = name;
  printer_.Font.Size = 10;
}

PageSetupChoices PageSetup::InitialChoices() {
  const std::string titleFont = core_.settings.PrintTitleFont();
  const std::string itemFont = core_.settings.PrintItemFont();
  PageSetupChoices choices;
  choices.PrintAllItems = core_.settings.PrintAllItems();

  const std::vector<std::string> fonts = printer_.Fonts();
  // This throw ends in ShowPageSetup's catch; past it, front() below always has a font to fall
  // back on.
  if (fonts.empty()) throw std::runtime_error("The printer offers no fonts");
  for (std::size_t i = 0; i < fonts.size(); ++i)
    core_.feedback.SetProgressValue(static_cast<double>(i), static_cast<double>(fonts.size() - 1));
  choices.Fonts = fonts;
  std::stable_sort(choices.Fonts.begin(), choices.Fonts.end(), ListOrder);
  const std::string title = FontOnPrinter(titleFont), item = FontOnPrinter(itemFont);
  choices.TitleFont = title.empty() ? choices.Fonts.front() : title;
  choices.ItemFont = item.empty() ? choices.Fonts.front() : item;
  return choices;
}

void PageSetup::ShowPageSetup() {
  Feedback& feedback = core_.feedback;
  Ui& ui = core_.ui();
  try {
    ui.SetBusyPointer(true);
    feedback.SetStatusText(StatusPanel::Message, "Loading Fonts...");
    feedback.ShowProgressBar();
    // Lets the status text and progress bar paint before the font list is read.
    ui.Yield();
    const PageSetupChoices initial = InitialChoices();
    feedback.HideProgressBar();
    ui.SetBusyPointer(false);
    feedback.SetStatusText(StatusPanel::Message, "Page Setup");
    const std::optional<PageSetupChoices> chosen = window_.Run(initial);
    // Cancel leaves the stored settings as they were.
    if (chosen) {
      core_.settings.SetPrintTitleFont(chosen->TitleFont);
      core_.settings.SetPrintItemFont(chosen->ItemFont);
      core_.settings.SetPrintAllItems(chosen->PrintAllItems);
    }
    feedback.SetStatusText(StatusPanel::Message, "Ready");
  } catch (const std::exception& error) {
    feedback.HideProgressBar();
    ui.SetBusyPointer(false);
    ui.Message(
        "Program Error",
        std::string("An error occurred while loading the printer fonts. Please contact Quarnwick for technical "
                    "assistance. (Error description: ") +
            error.what() + ")",
        MsgIcon::Warning, MsgButtons::Ok);
    feedback.SetStatusText(StatusPanel::Message, "Ready");
  }
}
