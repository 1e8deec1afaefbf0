/*
 * Decides whether the fields are on for an output: a saved "true" or "false" wins, else the
 * output's name decides. The settings are opened anew for each read and write, so no value is
 * cached here.
 */
#include "FieldsSetting.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStringList>

namespace {

const char *const fieldsKey = "tv/fields";

QSettings FieldsLabSettings()
{
    return QSettings(QStringLiteral("tvlab"), QCoreApplication::applicationName());
}

} // namespace

bool FieldsOnByDefault(const QString &outputName)
{
    // "DVI-D-0" splits into DVI, D and 0. value() gives an empty string past the end, so a bare
    // "DVI" counts as digital.
    const QStringList parts = outputName.trimmed().toUpper().split(u'-');
    const QString kind = parts.value(0);
    if (kind == u"DVI")
        return parts.value(1) != u"A";
    return kind == u"HDMI" || kind == u"DP" || kind == u"EDP" || kind == u"DISPLAYPORT";
}

std::optional<bool> FieldsSettingFromText(const QString &text)
{
    const QString word = text.trimmed().toLower();
    if (word == u"true")
        return true;
    if (word == u"false")
        return false;
    return std::nullopt;
}

std::optional<bool> SavedFieldsSetting()
{
    return FieldsSettingFromText(FieldsLabSettings().value(fieldsKey).toString());
}

void SaveFieldsSetting(bool on)
{
    QSettings settings = FieldsLabSettings();
    settings.setValue(fieldsKey, on ? QStringLiteral("true") : QStringLiteral("false"));
    settings.sync();
}

bool FieldsOn(const QString &outputName)
{
    return SavedFieldsSetting().value_or(FieldsOnByDefault(outputName));
}
