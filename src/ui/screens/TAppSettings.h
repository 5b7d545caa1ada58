#pragma once

#include <QObject>
#include <QString>

// The application settings: tile columns, colour scheme, browse limit, column width and interface language as
// indexes of their choice lists, and the two limits of every server call in seconds. The settings screen edits
// them, the window stores them and applies the call limits to the session's connection, and the screens that
// depend on one follow its change signal.
class TAppSettings final : public QObject
{
    Q_OBJECT

public:
    enum class Setting {
        PocSlDatascopy,
        ColorScheme,
        MaxBrowseItems,
        ColumnWidth,
        DefaultLanguage,
        IdleTimeout,  // seconds a call may go without a byte moving
        CallDeadline, // seconds a whole call may take
    };
    Q_ENUM(Setting)

    explicit TAppSettings(QObject* parent = nullptr);

    // The chosen index (seconds for the call limits); -1 until a choice was applied.
    [[nodiscard]] int Value(Setting ASetting) const;
    // Sets a choice; changed() follows when the value is new. A negative value is ignored, and so are call
    // limits outside the range the settings file keeps.
    void SetValue(Setting ASetting, int AIndex);

    [[nodiscard]] int PocSlDatascopy() const { return Value(Setting::PocSlDatascopy); }
    [[nodiscard]] int ColorScheme() const { return Value(Setting::ColorScheme); }
    [[nodiscard]] int MaxBrowseItems() const { return Value(Setting::MaxBrowseItems); }
    [[nodiscard]] int ColumnWidth() const { return Value(Setting::ColumnWidth); }
    // 0 Czech, 1 Slovak, 2 English, 3 German.
    [[nodiscard]] int DefaultLanguage() const { return Value(Setting::DefaultLanguage); }
    [[nodiscard]] int IdleTimeout() const { return Value(Setting::IdleTimeout); }
    [[nodiscard]] int CallDeadline() const { return Value(Setting::CallDeadline); }

    // The host of the public business register that company numbers are looked up in.
    static inline const QString DefaultRegisterHost = QStringLiteral("wwwinfo.mfcr.cz");
    [[nodiscard]] const QString& RegisterHost() const { return m_registerHost; }
    // An empty host means the default.
    void SetRegisterHost(const QString& AHost) { m_registerHost = AHost.trimmed().isEmpty() ? DefaultRegisterHost : AHost.trimmed(); }

Q_SIGNALS:
    void changed(TAppSettings::Setting ASetting, int AIndex);

private:
    int m_values[7] = {-1, -1, -1, -1, -1, -1, -1};
    QString m_registerHost = DefaultRegisterHost;
};
