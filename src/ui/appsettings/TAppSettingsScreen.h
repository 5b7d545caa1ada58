#pragma once

#include "screens/TAppSettings.h"
#include "screens/TScreen.h"

class QComboBox;
class QLabel;

// One row of the application settings list: a choice list and its caption. The caption is the row's "text".
class TSettingsRow final : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    TSettingsRow(const QString& AName, QComboBox* AChoice, QWidget* AParent);

    [[nodiscard]] QString text() const;
    void setText(const QString& AText);
    [[nodiscard]] QComboBox* choice() const { return m_choice; }

private:
    QLabel* m_caption = nullptr;
    QComboBox* m_choice = nullptr;
};

// The application settings screen: the grouped list lbAppSettings with one row per setting (tile columns, colour
// scheme, browse limit, column width, interface language). Its choice lists show and change the application
// settings; the language row shows only while the screen it was opened from comes before a database is opened.
class TAppSettingsScreen final : public TScreen
{
    Q_OBJECT

public:
    static constexpr int RowHeight = 60;

    explicit TAppSettingsScreen(TScreenContext& AContext);

    // The main menu's entry: the header names this screen, which becomes the active one.
    void MenuSettingsClick();

    [[nodiscard]] bool WorksWithoutSession() const override { return true; }
    [[nodiscard]] std::vector<THelpLayerDef> HelpLayers() const override;

    [[nodiscard]] QComboBox* cmbPocSlDatascopy() const { return m_choices[0]; }
    [[nodiscard]] QComboBox* cmbColorScheme() const { return m_choices[1]; }
    [[nodiscard]] QComboBox* cmbMaxBrowseItems() const { return m_choices[2]; }
    [[nodiscard]] QComboBox* cmbColumnWidth() const { return m_choices[3]; }
    [[nodiscard]] QComboBox* cmbDefaultLanguage() const { return m_choices[4]; }
    [[nodiscard]] TSettingsRow* lbiAppSettings3() const { return m_languageRow; }

protected:
    void RefreshTexts() override;

private:
    [[nodiscard]] QComboBox* choiceOf(TAppSettings::Setting ASetting) const { return m_choices[int(ASetting)]; }
    void showChoice(TAppSettings::Setting ASetting, int AIndex);
    void followScreen(TScreen* AActive);

    // By TAppSettings::Setting.
    QComboBox* m_choices[5] = {};
    TSettingsRow* m_languageRow = nullptr;
};
