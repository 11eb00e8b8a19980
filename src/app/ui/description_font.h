#pragma once
// The description box's font and colour: read from the settings file at start-up
// (each key with the box's current value as its default, so a missing key changes
// nothing), and chosen with Options > Descriptions > Font.

#include <optional>

#include "base/settings.h"

class QPlainTextEdit;
class QWidget;

void ApplyDescriptionFontSettings(const Settings& settings, QPlainTextEdit* box);

// The seven values of the box's font and colour.
DescriptionFontSetting DescriptionFontOf(const QPlainTextEdit* box);
void ApplyDescriptionFont(const DescriptionFontSetting& font, QPlainTextEdit* box);

// "Select Description Font": the box's font, effects and colour offered; nothing when cancelled.
std::optional<DescriptionFontSetting> ChooseDescriptionFont(const QPlainTextEdit* box, QWidget* parent);
