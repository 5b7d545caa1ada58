/*
 * Keeps a reason choice list in step with a status choice list. Each status change reloads the
 * reasons from their stored choice text, then drops every reason whose key does not start with the
 * status key.
 */
#include "actions/TTALNPluginApproval.h"

#include "actions/EditorValues.h"

#include <QComboBox>
#include <QSignalBlocker>

void TTALNPluginApproval::SetStatusCombo(QComboBox* ACombo)
{
    // The old list is disconnected so that only the current status list drives the reasons.
    if (m_status)
        disconnect(m_status, nullptr, this, nullptr);
    m_status = ACombo;
    if (m_status)
        connect(m_status, &QComboBox::currentIndexChanged, this, &TTALNPluginApproval::OnStatusChange);
}

void TTALNPluginApproval::SetReasonCombo(QComboBox* ACombo)
{
    m_reason = ACombo;
}

void TTALNPluginApproval::Reset()
{
    SetStatusCombo(nullptr);
    m_reason = nullptr;
}

void TTALNPluginApproval::OnStatusChange()
{
    if (!m_status || !m_reason)
        return;
    // With no selection the status is empty, so only reasons with an empty key would stay.
    const QString status = m_status->currentIndex() >= 0 ? m_status->currentData().toString() : QString();
    FillChoices(m_reason, m_reason->property(ChoicesProperty).toString());
    QSignalBlocker quiet(m_reason);
    // Walks backwards so that a removal never shifts an entry not yet checked.
    for (int index = m_reason->count() - 1; index >= 0; --index) {
        const QString key = m_reason->itemData(index).toString();
        if (status != key.left(1))
            m_reason->removeItem(index);
    }
    m_reason->setCurrentIndex(m_reason->count() > 0 ? 0 : -1);
}

void TTALNPluginApproval::FillChoices(QComboBox* ACombo, const QString& ACondition)
{
    QSignalBlocker quiet(ACombo);
    ACombo->clear();
    ACombo->setProperty(ChoicesProperty, ACondition);
    for (const EditorValues::TChoice& choice : EditorValues::ParseChoices(ACondition))
        ACombo->addItem(choice.text, choice.key);
}
