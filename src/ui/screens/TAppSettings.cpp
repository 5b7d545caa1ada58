/*
 * Stores the settings as seven ints indexed by the Setting enum and emits changed only when
 * SetValue stores a new value.
 */
#include "screens/TAppSettings.h"

#include "storage/TSettingsBlock.h"

TAppSettings::TAppSettings(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("AppSettings"));
}

int TAppSettings::Value(Setting ASetting) const
{
    return m_values[int(ASetting)];
}

void TAppSettings::SetValue(Setting ASetting, int AIndex)
{
    // Repeating the current value emits nothing, so choosing the language already set does not
    // rerun its change handler.
    if (AIndex < 0 || m_values[int(ASetting)] == AIndex)
        return;
    const bool callLimit = ASetting == Setting::IdleTimeout || ASetting == Setting::CallDeadline;
    // Only the two call limits have a range check.
    if (callLimit && (AIndex < TSettingsBlock::MinCallSeconds || AIndex > TSettingsBlock::MaxCallSeconds))
        return;
    m_values[int(ASetting)] = AIndex;
    Q_EMIT changed(ASetting, AIndex);
}
