#pragma once

#include <QObject>
#include <QPointer>

#include <QComboBox>

// The document-approval rule of the parameter editor: the reason list offers only the reasons of the decision
// chosen in the status list. A status key is one character; a reason belongs to the status whose key is the
// first character of the reason's key. The window keeps one for the whole run.
class TTALNPluginApproval final : public QObject
{
    Q_OBJECT

public:
    explicit TTALNPluginApproval(QObject* AParent = nullptr) : QObject(AParent) {}

    // The editor's first choice list is the status list, any further one the reason list (the last one
    // stays).
    void SetStatusCombo(QComboBox* ACombo);
    void SetReasonCombo(QComboBox* ACombo);
    // Forgets both lists (a new editor is being built).
    void Reset();
    [[nodiscard]] QComboBox* FStatusCombo() const { return m_status; }
    [[nodiscard]] QComboBox* FReasonCombo() const { return m_reason; }

    // The status list's choice changed: the reason list is reloaded from its whole choice text and keeps only
    // the reasons of the chosen status.
    void OnStatusChange();

    // The property of a choice list that keeps its whole choice text ("Condition").
    static constexpr const char* ChoicesProperty = "choices";
    // Fills a choice list from a choice text: one entry per choice, its key kept in the entry's user data.
    static void FillChoices(QComboBox* ACombo, const QString& ACondition);

private:
    QPointer<QComboBox> m_status;
    QPointer<QComboBox> m_reason;
};
