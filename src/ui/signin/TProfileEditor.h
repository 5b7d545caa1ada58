#pragma once

#include "storage/ProfileForm.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TScreenContext;

// The profile screen: three pages (profile, user, server) and the OK button. It reads and fills a TProfileForm;
// checking and storing belong to the profile list.
class TProfileEditor final : public QWidget
{
    Q_OBJECT

public:
    TProfileEditor(TScreenContext& AContext, QWidget* AParent);

    // Empties the fields, default colour, first icon and landing, first page; protocol and scheme stay.
    void ClearProfileForm();
    void Fill(const TProfileForm& values);
    [[nodiscard]] TProfileForm Values() const;
    // Re-texts captions and the choice lists from the dictionary.
    void RefreshTexts();

Q_SIGNALS:
    void okClicked();
    void forgetCertificateClicked();

private:
    void cboProfileProtocolChange();
    // The show-password button's accessible name and tip, which say what a press does now.
    void nameShowPassword();
    void setColor(quint32 argb);

    TScreenContext& m_context;
    qint32 m_editedID = 0;
    qint32 m_editedPosition = 0;
    QTabWidget* m_pages = nullptr;
    QLineEdit *m_name = nullptr, *m_domain = nullptr, *m_user = nullptr, *m_password = nullptr;
    QLineEdit *m_host = nullptr, *m_port = nullptr, *m_database = nullptr;
    QComboBox *m_icon = nullptr, *m_landing = nullptr, *m_color = nullptr, *m_protocol = nullptr, *m_http = nullptr;
    QPushButton *m_ok = nullptr, *m_cancel = nullptr, *m_forget = nullptr, *m_showPassword = nullptr;
};
