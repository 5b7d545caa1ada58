#include "widgets/DialogButtonTexts.h"

#include <QEvent>
#include <QPushButton>

namespace {

// Watches one button box: after Qt has re-texted its standard buttons for a language change, puts the texts back.
class TButtonTextKeeper final : public QObject
{
    Q_OBJECT

public:
    TButtonTextKeeper(QDialogButtonBox& ABox, DialogButtonTexts::Texts ATexts)
        : QObject(&ABox), m_box(ABox), m_texts(std::move(ATexts))
    {
        ABox.installEventFilter(this);
        apply();
    }

    void setTexts(DialogButtonTexts::Texts ATexts)
    {
        m_texts = std::move(ATexts);
        apply();
    }

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override
    {
        if (AWatched != &m_box || AEvent->type() != QEvent::LanguageChange)
            return false;
        // Let the box take Qt's texts first (event() is public on QObject), then give ours back.
        static_cast<QObject&>(m_box).event(AEvent);
        apply();
        return true;
    }

private:
    void apply()
    {
        for (const auto& [which, text] : m_texts) {
            if (QPushButton* button = m_box.button(which); button && !text.isEmpty())
                button->setText(text);
        }
    }

    QDialogButtonBox& m_box;
    DialogButtonTexts::Texts m_texts;
};

} // namespace

namespace DialogButtonTexts {

void Apply(QWidget& ADialog, Texts ATexts)
{
    for (QDialogButtonBox* box : ADialog.findChildren<QDialogButtonBox*>()) {
        if (auto* keeper = box->findChild<TButtonTextKeeper*>(QString(), Qt::FindDirectChildrenOnly))
            keeper->setTexts(ATexts);
        else
            new TButtonTextKeeper(*box, ATexts);
    }
}

} // namespace DialogButtonTexts

#include "DialogButtonTexts.moc"
