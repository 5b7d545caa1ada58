#pragma once

#include <QWidget>

class QComboBox;
class QLabel;

// One row of the application settings list: a choice list and its caption. The caption is the row's "text", so
// the texts of the interface language reach it by the row's object name.
class TSettingsRow final : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    TSettingsRow(const QString& name, QComboBox* choice, QWidget* parent);

    [[nodiscard]] QString text() const;
    void setText(const QString& text);
    [[nodiscard]] QComboBox* choice() const { return m_choice; }

private:
    QLabel* m_caption = nullptr;
    QComboBox* m_choice = nullptr;
};

// The application settings screen: the grouped list lbAppSettings with one row per setting (tile columns, colour
// scheme, browse limit, column width, interface language).
class TAppSettingsScreen final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int RowHeight = 60;

    explicit TAppSettingsScreen(QWidget* page);

    [[nodiscard]] QComboBox* cmbPocSlDatascopy() const { return m_columns; }
    [[nodiscard]] QComboBox* cmbColorScheme() const { return m_colorScheme; }
    [[nodiscard]] QComboBox* cmbMaxBrowseItems() const { return m_maxBrowseItems; }
    [[nodiscard]] QComboBox* cmbColumnWidth() const { return m_columnWidth; }
    [[nodiscard]] QComboBox* cmbDefaultLanguage() const { return m_language; }
    [[nodiscard]] TSettingsRow* lbiAppSettings3() const { return m_languageRow; }

private:
    QComboBox* m_columns = nullptr;
    QComboBox* m_colorScheme = nullptr;
    QComboBox* m_maxBrowseItems = nullptr;
    QComboBox* m_columnWidth = nullptr;
    QComboBox* m_language = nullptr;
    TSettingsRow* m_languageRow = nullptr;
};
