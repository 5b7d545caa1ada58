/*
 * Builds the application settings list: five rows, each a caption beside a choice list whose
 * selected index is the stored setting value. A choice change writes its index through
 * TAppSettings::SetValue. The settings' changed signal comes back through showChoice, which sets
 * an index only when it differs, so the two directions do not feed each other endlessly.
 * RefreshTexts fills the captions and the language-dependent lists, and followScreen shows the
 * language row only when the active screen allows a language change.
 */
#include "appsettings/TAppSettingsScreen.h"

#include "appsettings/AppSettingsHelp.h"
#include "screens/TScreenContext.h"
#include "session/TSession.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <iterator>

using namespace Qt::StringLiterals;
using Setting = TAppSettings::Setting;

namespace {

QComboBox* makeChoice(const QString& name, const QStringList& entries)
{
    auto* choice = new QComboBox;
    choice->setObjectName(name);
    choice->setMinimumWidth(130);
    choice->setFocusPolicy(Qt::StrongFocus);
    choice->addItems(entries);
    // No selection until the settings are applied.
    choice->setCurrentIndex(-1);
    return choice;
}

QStringList texts(const TScreenContext& context, QStringView prefix, int first, int last)
{
    QStringList entries;
    // Reads the keys prefix1 to prefixN inclusive; for example, xLenscmbColumnWidthItem1 and
    // xLenscmbColumnWidthItem2 for 1 to 2.
    for (int i = first; i <= last; ++i)
        entries << context.Text(prefix.toString() + QString::number(i));
    return entries;
}

// Empties a choice list and fills it again with new texts, keeping its selection; no change signal.
void refill(QComboBox* choice, const QStringList& entries)
{
    // Without the blocker, clear() would report index -1, and the lambda connected in the
    // constructor would store -1 as the setting.
    const QSignalBlocker quiet(choice);
    const int index = choice->currentIndex();
    choice->clear();
    choice->addItems(entries);
    // A kept index must exist in the new list; -1 stays -1.
    choice->setCurrentIndex(index < entries.size() ? index : -1);
}

} // namespace

TSettingsRow::TSettingsRow(const QString& AName, QComboBox* AChoice, QWidget* AParent)
    : QWidget(AParent), m_caption(new QLabel(this)), m_choice(AChoice)
{
    setObjectName(AName);
    setFixedHeight(TAppSettingsScreen::RowHeight);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"TSettingsRow { background: white; border-bottom: 1px solid #E4E6E8; }"_s);
    m_caption->setObjectName(AName + u"Caption"_s);
    m_caption->setWordWrap(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(12);
    // The row takes the choice list as its child; the caption gets the spare width through its
    // stretch of 1.
    AChoice->setParent(this);
    row->addWidget(AChoice);
    row->addWidget(m_caption, 1);
}

QString TSettingsRow::text() const
{
    return m_caption->text();
}

void TSettingsRow::setText(const QString& AText)
{
    m_caption->setText(AText);
}

TAppSettingsScreen::TAppSettingsScreen(TScreenContext& AContext) : TScreen(u"TabItemAppSettings"_s, AContext)
{
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(u"lbAppSettings"_s);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget;
    list->setObjectName(u"lbAppSettingsContent"_s);
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(10, 10, 10, 5);
    rows->setSpacing(0);

    m_choices[int(Setting::PocSlDatascopy)] = makeChoice(u"cmbPocSlDatascopy"_s, {u"1"_s, u"2"_s, u"3"_s, u"4"_s});
    m_choices[int(Setting::ColorScheme)] = makeChoice(u"cmbColorScheme"_s, {u"Standard"_s, u"Standard+"_s});
    // The stored setting is the entry's index, not its number, so the entries must keep this
    // order: index 5 means 10 and index 6 means 20000.
    m_choices[int(Setting::MaxBrowseItems)] = makeChoice(
        u"cmbMaxBrowseItems"_s, {u"100"_s, u"200"_s, u"300"_s, u"400"_s, u"500"_s, u"10"_s, u"20000"_s});
    m_choices[int(Setting::ColumnWidth)] = makeChoice(u"cmbColumnWidth"_s, {});       // texts of the language
    m_choices[int(Setting::DefaultLanguage)] = makeChoice(u"cmbDefaultLanguage"_s, {}); // filled once, by name

    rows->addWidget(new TSettingsRow(u"lbiAppSettings2"_s, cmbPocSlDatascopy(), list));
    rows->addWidget(new TSettingsRow(u"lbiAppSettings4"_s, cmbColorScheme(), list));
    rows->addWidget(new TSettingsRow(u"lbiAppSettings5"_s, cmbMaxBrowseItems(), list));
    rows->addWidget(new TSettingsRow(u"lbiAppSettings6"_s, cmbColumnWidth(), list));
    m_languageRow = new TSettingsRow(u"lbiAppSettings3"_s, cmbDefaultLanguage(), list);
    rows->addWidget(m_languageRow);
    rows->addStretch(1);
    scroll->setWidget(list);

    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(scroll);

    TAppSettings& settings = AContext.Settings();
    // Slots are indexed by Setting, and the header's accessors use the fixed slots 0 to 4, so the
    // first five Setting values must keep this order.
    for (int i = 0; i < int(std::size(m_choices)); ++i) {
        const auto setting = Setting(i);
        // The connection is made before showChoice, so setting the stored index below also passes
        // it back to SetValue. The column width and language lists are still empty here, so
        // showChoice leaves them unselected until RefreshTexts fills them.
        connect(m_choices[i], &QComboBox::currentIndexChanged, this,
                [&settings, setting](int index) { settings.SetValue(setting, index); });
        showChoice(setting, settings.Value(setting));
    }
    connect(&settings, &TAppSettings::changed, this, &TAppSettingsScreen::showChoice);
    connect(&AContext, &TScreenContext::activeScreenChanged, this, &TAppSettingsScreen::followScreen);
}

void TAppSettingsScreen::showChoice(Setting ASetting, int AIndex)
{
    // The call limits have no choice list on this screen; they are kept in the settings file only.
    if (int(ASetting) >= int(std::size(m_choices)))
        return;
    QComboBox* choice = choiceOf(ASetting);
    // A value outside the list is ignored, and an equal index is not set again, so a settings
    // change caused by this list does not reselect it.
    if (AIndex >= 0 && AIndex < choice->count() && choice->currentIndex() != AIndex)
        choice->setCurrentIndex(AIndex);
}

// The interface language can only change before a database is opened. On this screen itself the row keeps what
// the screen it was opened from left.
void TAppSettingsScreen::followScreen(TScreen* AActive)
{
    if (!AActive || AActive == this)
        return;
    const bool beforeDatabase = AActive->AllowsLanguageChange();
    cmbDefaultLanguage()->setVisible(beforeDatabase);
    m_languageRow->setVisible(beforeDatabase);
}

void TAppSettingsScreen::MenuSettingsClick()
{
    Context().Session().LoginBrowse = Context().Text(u"xLensNastaveniAplikace"_s);
    // An already active screen only refreshes the header; otherwise the navigator switches to this
    // page.
    if (Context().Navigator().ActiveScreen() == this)
        Context().Navigator().RefreshHeader();
    else
        Context().Navigator().SetActivePage(this);
}

std::vector<THelpLayerDef> TAppSettingsScreen::HelpLayers() const
{
    return AppSettingsHelp::AppSettings();
}

void TAppSettingsScreen::RefreshTexts()
{
    const TScreenContext& c = Context();
    const auto caption = [this, &c](const char16_t* row, const char16_t* key) {
        // A row missing from the list is skipped without error.
        if (auto* r = findChild<TSettingsRow*>(QString::fromUtf16(row)))
            r->setText(c.Text(QString::fromUtf16(key)));
    };
    caption(u"lbiAppSettings2", u"xLensLabel2TabItemAppSettings");
    caption(u"lbiAppSettings3", u"xLensLabel3TabItemAppSettings");
    caption(u"lbiAppSettings4", u"xLensColorSchemeAppSettings");
    caption(u"lbiAppSettings5", u"xLensMaxBrowseItemsAppSettings");
    caption(u"lbiAppSettings6", u"xLensColumnWidthAppSettings");
    // The language names stay as first written; each reads in its own language.
    if (cmbDefaultLanguage()->count() == 0) {
        refill(cmbDefaultLanguage(), texts(c, u"xLenscmbDefaultLanguagelbItem", 1, 4));
        showChoice(Setting::DefaultLanguage, c.Settings().DefaultLanguage());
    }
    // The column width texts are refilled on each call. refill keeps the selection, so only the
    // first fill, which has none to keep, takes the stored setting.
    refill(cmbColumnWidth(), texts(c, u"xLenscmbColumnWidthItem", 1, 2));
    if (cmbColumnWidth()->currentIndex() < 0)
        showChoice(Setting::ColumnWidth, c.Settings().ColumnWidth());
}
