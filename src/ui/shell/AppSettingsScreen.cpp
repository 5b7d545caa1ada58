/*
 * Builds the application settings screen: a frameless scroll area whose content column stacks one
 * fixed-height TSettingsRow per setting, each pairing a choice list with a word-wrapped caption.
 * Every choice starts with no selection, and two start with no entries; their entries and all
 * captions are filled in later when the interface texts are applied. The screen keeps pointers to
 * its five choices and to the language row, so the window can connect handlers, select stored
 * indexes and hide the language row.
 */
#include "shell/AppSettingsScreen.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Creates the list without a parent; the TSettingsRow that receives it takes it over.
QComboBox* makeChoice(const QString& name, const QStringList& entries)
{
    auto* choice = new QComboBox;
    choice->setObjectName(name);
    choice->setMinimumWidth(130);
    choice->setFocusPolicy(Qt::StrongFocus);
    choice->addItems(entries);
    // No selection until the settings are applied, so applying a stored index runs the change handler.
    choice->setCurrentIndex(-1);
    return choice;
}

} // namespace

TSettingsRow::TSettingsRow(const QString& name, QComboBox* choice, QWidget* parent)
    : QWidget(parent), m_caption(new QLabel(this)), m_choice(choice)
{
    setObjectName(name);
    setFixedHeight(TAppSettingsScreen::RowHeight);
    // A plain QWidget subclass does not paint its style sheet background and border without this
    // attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"TSettingsRow { background: white; border-bottom: 1px solid #E4E6E8; }"_s);
    // The caption's name comes from the row's, e.g. lbiAppSettings3 gives lbiAppSettings3Caption.
    m_caption->setObjectName(name + u"Caption"_s);
    m_caption->setWordWrap(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(12);
    // The choice sits first in the row, and the caption takes all the remaining width (stretch 1).
    choice->setParent(this);
    row->addWidget(choice);
    row->addWidget(m_caption, 1);
}

QString TSettingsRow::text() const
{
    return m_caption->text();
}

void TSettingsRow::setText(const QString& text)
{
    m_caption->setText(text);
}

TAppSettingsScreen::TAppSettingsScreen(QWidget* page) : QWidget(page)
{
    setObjectName(u"AppSettingsScreen"_s);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(u"lbAppSettings"_s);
    // The content follows the viewport's width, so captions wrap instead of scrolling sideways.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget;
    list->setObjectName(u"lbAppSettingsContent"_s);
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(10, 10, 10, 5);
    rows->setSpacing(0);

    m_columns = makeChoice(u"cmbPocSlDatascopy"_s, {u"1"_s, u"2"_s, u"3"_s, u"4"_s});
    m_colorScheme = makeChoice(u"cmbColorScheme"_s, {u"Standard"_s, u"Standard+"_s});
    m_maxBrowseItems = makeChoice(u"cmbMaxBrowseItems"_s,
                                  {u"100"_s, u"200"_s, u"300"_s, u"400"_s, u"500"_s, u"10"_s, u"20000"_s});
    m_columnWidth = makeChoice(u"cmbColumnWidth"_s, {}); // texts of the interface language
    m_language = makeChoice(u"cmbDefaultLanguage"_s, {}); // filled once with the language names

    rows->addWidget(new TSettingsRow(u"lbiAppSettings2"_s, m_columns, list));
    rows->addWidget(new TSettingsRow(u"lbiAppSettings4"_s, m_colorScheme, list));
    rows->addWidget(new TSettingsRow(u"lbiAppSettings5"_s, m_maxBrowseItems, list));
    rows->addWidget(new TSettingsRow(u"lbiAppSettings6"_s, m_columnWidth, list));
    m_languageRow = new TSettingsRow(u"lbiAppSettings3"_s, m_language, list);
    rows->addWidget(m_languageRow);
    // The stretch keeps the rows at the top when they are shorter than the viewport.
    rows->addStretch(1);
    scroll->setWidget(list);

    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(scroll);
}
