#pragma once
// The description box's font and colour from the settings file: each key is read
// with the box's current value as its default, so a missing key changes nothing.

class QPlainTextEdit;
class Settings;

void ApplyDescriptionFontSettings(const Settings& settings, QPlainTextEdit* box);
