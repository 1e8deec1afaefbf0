#pragma once

// Whether the TV shows the picture tube's fields (a mode of the TV output),
// kept in the lab's settings as `tv/fields`, "true" or "false", so that a
// technician can set a row of PCs at once. Unset, it follows the output: a
// digital output (HDMI, DisplayPort, DVI, eDP) drives a panel that holds its
// frames, where the fields are on; an analogue one (VGA, composite, S-video)
// may drive a picture tube, which makes its own fields.

#include <QString>

#include <optional>

// Whether an output of that name (as RandR or the window system names it:
// "HDMI-1", "HDMI-A-1", "DP-2", "DVI-D-0", "eDP-1", "VGA-1", "Composite-1")
// is digital; an unknown name is not. DVI-A is DVI's analogue pins alone.
bool FieldsOnByDefault(const QString &outputName);

// The setting's text read: "true" or "false" (any case, spaces around);
// anything else is no setting.
std::optional<bool> FieldsSettingFromText(const QString &text);

// The lab's setting, read from its settings; none when unset or not readable.
std::optional<bool> SavedFieldsSetting();
void SaveFieldsSetting(bool on);

// Whether the fields are on for the TV on that output: the setting, else the
// output's default.
bool FieldsOn(const QString &outputName);
