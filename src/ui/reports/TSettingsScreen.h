#pragma once

#include "screens/TScreen.h"

#include <QAbstractButton>
#include <QDate>

#include <functional>
#include <vector>

class QCalendarWidget;
class QDialog;
class QScrollArea;

// One row of the system parameters: its caption above the value, a "more" arrow at the right. Tapped, Enter or
// Space: the parameter is changed. Announced as its caption and value.
class TSettingsRowItem final : public QAbstractButton
{
    Q_OBJECT

public:
    TSettingsRowItem(int ATag, const QString& AName, QWidget* AParent);
    [[nodiscard]] int Tag() const { return m_tag; }
    void SetCaption(const QString& ACaption);
    [[nodiscard]] QString Caption() const { return m_caption; }
    // The value as the server sent it.
    void SetValue(const QString& AValue);
    [[nodiscard]] QString Value() const { return m_value; }
    void SetLanguage(int ALanguage);
    [[nodiscard]] QSize sizeHint() const override;

    static constexpr int RowHeight = 55;

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;

private:
    void announce();

    int m_tag;
    int m_language = 0;
    QString m_caption;
    QString m_value;
};

// The ERP system parameters of the session (ListBoxSettings), each changed by a tap: a list the server offers or
// a date picker (DateEditHelper).
class TSettingsScreen final : public TScreen
{
    Q_OBJECT

public:
    explicit TSettingsScreen(TScreenContext& AContext);
    [[nodiscard]] std::vector<THelpLayerDef> HelpLayers() const override;

    [[nodiscard]] QScrollArea* ListBoxSettings() const { return m_list; }
    // The row of a tag (1 to 12), or null.
    [[nodiscard]] TSettingsRowItem* RowByTag(int ATag) const;
    [[nodiscard]] const std::vector<TSettingsRowItem*>& Rows() const { return m_rows; }
    // A tapped row: its parameter is changed through the server's list or a date picker.
    void ListBoxSettingsItemClick(TSettingsRowItem* ARow);

    // Opens the date picker on AStart; AOnChange runs once with the date the user confirms, never on a cancel.
    void OpenDatePicker(QDate AStart, std::function<void(QDate)> AOnChange);
    // The open date picker (DateEditHelper), or null.
    [[nodiscard]] QDialog* DateEditHelper() const;

protected:
    void RefreshTexts() override;

private:
    QScrollArea* m_list = nullptr;
    std::vector<TSettingsRowItem*> m_rows;
};
