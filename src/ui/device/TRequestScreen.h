#pragma once

#include "screens/TScreen.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
struct TRequestMail;

// The support request: contact, type of request and note, handed to the desktop's mail program as a draft with the
// about picture attached. The contact and the note are read-only until first tapped (or typed into), so a phone
// does not raise its keyboard when the screen opens.
class TRequestScreen final : public TScreen
{
    Q_OBJECT

public:
    explicit TRequestScreen(TScreenContext& AContext);

    [[nodiscard]] QLineEdit* edtRequestContact() const { return m_contact; }
    [[nodiscard]] QComboBox* cmbRequestType() const { return m_type; }
    [[nodiscard]] QPlainTextEdit* memoRequestNote() const { return m_note; }
    [[nodiscard]] QPushButton* btnRequestSend() const { return m_send; }

    // The draft of the request as the screen stands, the picture not yet written.
    [[nodiscard]] TRequestMail ComposeMail() const;
    // Writes the about picture, hands the draft to the mail program and goes back; without a mail program, or
    // when it refuses the draft, "Outlook není k dispozici." and back, nothing sent.
    void btnRequestSendClick();

protected:
    void RefreshTexts() override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void mailProgramFailed();

    QLabel* m_contactCaption = nullptr;
    QLabel* m_typeCaption = nullptr;
    QLabel* m_noteCaption = nullptr;
    QLineEdit* m_contact = nullptr;
    QComboBox* m_type = nullptr;
    QPlainTextEdit* m_note = nullptr;
    QPushButton* m_send = nullptr;
};
