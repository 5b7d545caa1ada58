#pragma once

#include <QObject>

// The application settings chosen on the settings screen, as indexes of their choice lists: tile columns, colour
// scheme, browse limit, column width and interface language. The settings screen edits them, the window stores
// them, and the screens that depend on one follow its change signal.
class TAppSettings final : public QObject
{
    Q_OBJECT

public:
    enum class Setting { PocSlDatascopy, ColorScheme, MaxBrowseItems, ColumnWidth, DefaultLanguage };
    Q_ENUM(Setting)

    explicit TAppSettings(QObject* parent = nullptr);

    // The chosen index; -1 until a choice was applied.
    [[nodiscard]] int Value(Setting ASetting) const;
    // Sets a choice; changed() follows when the index is new. A negative index is ignored.
    void SetValue(Setting ASetting, int AIndex);

    [[nodiscard]] int PocSlDatascopy() const { return Value(Setting::PocSlDatascopy); }
    [[nodiscard]] int ColorScheme() const { return Value(Setting::ColorScheme); }
    [[nodiscard]] int MaxBrowseItems() const { return Value(Setting::MaxBrowseItems); }
    [[nodiscard]] int ColumnWidth() const { return Value(Setting::ColumnWidth); }
    // 0 Czech, 1 Slovak, 2 English, 3 German.
    [[nodiscard]] int DefaultLanguage() const { return Value(Setting::DefaultLanguage); }

Q_SIGNALS:
    void changed(TAppSettings::Setting ASetting, int AIndex);

private:
    int m_values[5] = {-1, -1, -1, -1, -1};
};
