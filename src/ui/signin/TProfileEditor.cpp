/*
 * Builds and runs the profile editor: three scrollable tab pages of captioned fields plus OK and
 * cancel buttons. The editor copies a TProfileForm into the widgets with Fill and reads it back
 * with Values. The constructor creates every widget with a placeholder caption. RefreshTexts then
 * puts real captions and choice-list items in place from the screen context's dictionary, and it
 * must run before Fill, because Fill clamps the icon and landing indexes to those lists. The
 * tile-colour combo is rebuilt on each setColor and stores each colour's ARGB value as item data,
 * and Values reads the colour back from that data.
 */
#include "signin/TProfileEditor.h"

#include "screens/TScreenContext.h"
#include "signin/ProfileScreenTexts.h"
#include "widgets/AppImages.h"

#include <QColor>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The named tile colours offered; the default tile colour comes first.
struct NamedColor
{
    // UTF-16 literal shown as the combo item text; it is not looked up in the dictionary.
    const char16_t* name;
    // Stored as the combo item's data, so Values returns this exact number for the chosen swatch.
    quint32 argb;
};
// Index order is the combo order: DarkOrange is index 0, Teal index 5, Black index 14.
constexpr NamedColor TileColorChoices[] = {
    {u"DarkOrange", 0xFFFF8C00},    {u"OrangeRed", 0xFFFF4500},  {u"Crimson", 0xFFDC143C},
    {u"MediumSeaGreen", 0xFF3CB371}, {u"SeaGreen", 0xFF2E8B57},  {u"Teal", 0xFF008080},
    {u"DeepSkyBlue", 0xFF00BFFF},   {u"SteelBlue", 0xFF4682B4},  {u"DarkBlue", 0xFF00008B},
    {u"SlateBlue", 0xFF6A5ACD},     {u"Purple", 0xFF800080},     {u"Gold", 0xFFFFD700},
    {u"SaddleBrown", 0xFF8B4513},   {u"DimGray", 0xFF696969},    {u"Black", 0xFF000000},
};

// The object name lets other code find the field with findChild.
QLineEdit* lineEdit(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QComboBox* comboBox(const QString& name, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    return combo;
}

// A scrollable page of labelled rows.
QFormLayout* addPage(QTabWidget* tabs, const QString& name)
{
    auto* scroll = new QScrollArea;
    scroll->setObjectName(name);
    scroll->setWidgetResizable(true);
    auto* inner = new QWidget;
    scroll->setWidget(inner);
    auto* rows = new QFormLayout(inner);
    // Every caption sits above its field.
    rows->setRowWrapPolicy(QFormLayout::WrapAllRows);
    tabs->addTab(scroll, QString());
    return rows;
}

// Replaces a combo's items but keeps the selection by index, so a language change does not reset
// the user's choice.
void setItems(QComboBox* combo, const QStringList& items)
{
    // Read before clear, which would reset it to -1.
    const int index = combo->currentIndex();
    // Blocks currentIndexChanged while the list is briefly empty and refilled.
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItems(items);
    // Clamps the old index into the new list: index 3 with two items gives 1, and -1 from a combo
    // that was empty gives 0.
    combo->setCurrentIndex(qBound(0, index, int(items.size()) - 1));
}

} // namespace

// Builds all three pages in tab order (profile, user, server), then the button bar. RefreshTexts
// addresses the tabs by position 0, 1 and 2, so this order must not change.
TProfileEditor::TProfileEditor(TScreenContext& AContext, QWidget* AParent) : QWidget(AParent), m_context(AContext)
{
    setObjectName(u"ProfileEditor"_s);

    auto* column = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(u"TabControlProfile"_s);
    m_pages->setTabPosition(QTabWidget::North);
    column->addWidget(m_pages, 1);

    QFormLayout* profile = addPage(m_pages, u"TabItemProfileProfile"_s);
    m_name = lineEdit(u"edtProfileName"_s, this);
    m_icon = comboBox(u"cmbProfileIcon"_s, this);
    m_landing = comboBox(u"cmbProfileLanding"_s, this);
    m_color = comboBox(u"clbProfile"_s, this);
    // The "-" captions are placeholders that RefreshTexts replaces.
    profile->addRow(u"-"_s, m_name);
    profile->addRow(u"-"_s, m_icon);
    profile->addRow(u"-"_s, m_landing);
    profile->addRow(u"-"_s, m_color);

    QFormLayout* user = addPage(m_pages, u"TabItemProfileUser"_s);
    m_domain = lineEdit(u"edtProfileDomain"_s, this);
    m_user = lineEdit(u"edtProfileUserName"_s, this);
    m_password = lineEdit(u"edtProfilePassword"_s, this);
    m_password->setEchoMode(QLineEdit::Password);
    m_showPassword = new QPushButton(this);
    m_showPassword->setObjectName(u"btnProfileShowPassword"_s);
    m_showPassword->setIcon(AppImages::PasswordIcon());
    m_showPassword->setIconSize(QSize(24, 24));
    m_showPassword->setCheckable(true);
    // Toggling switches the echo mode and re-texts the button, because its accessible name and tip
    // say what the next press will do.
    connect(m_showPassword, &QPushButton::toggled, this, [this](bool on) {
        m_password->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password);
        nameShowPassword();
    });
    auto* passwordRow = new QHBoxLayout;
    passwordRow->addWidget(m_password, 1);
    passwordRow->addWidget(m_showPassword);
    user->addRow(u"-"_s, m_domain);
    user->addRow(u"-"_s, m_user);
    // The row's field is a layout, so RefreshTexts finds its caption through the layout rather
    // than through m_password.
    user->addRow(u"-"_s, passwordRow);

    QFormLayout* server = addPage(m_pages, u"TabItemProfileServer"_s);
    m_host = lineEdit(u"edtProfileHost"_s, this);
    m_port = lineEdit(u"edtProfilePort"_s, this);
    m_port->setInputMethodHints(Qt::ImhDigitsOnly);
    m_protocol = comboBox(u"cboProfileProtocol"_s, this);
    // Index 2 is the only protocol that shows the HTTP/HTTPS choice; Fill clamps stored indexes to
    // 0..2 to match these three items.
    m_protocol->addItems({u"-"_s, u"DataSnap"_s, u"REST"_s});
    m_http = comboBox(u"cboProfileHTTP"_s, this);
    m_http->addItems({u"HTTP"_s, u"HTTPS"_s});
    auto* protocolRow = new QHBoxLayout;
    protocolRow->addWidget(m_protocol, 1);
    protocolRow->addWidget(m_http);
    m_database = lineEdit(u"edtProfileDatabase"_s, this);
    m_forget = new QPushButton(this);
    m_forget->setObjectName(u"btnProfileForgetCertificate"_s);
    auto* info = new QLabel(this);
    info->setObjectName(u"lbiProfileInfo"_s);
    info->setWordWrap(true);
    server->addRow(u"-"_s, m_host);
    server->addRow(u"-"_s, m_port);
    server->addRow(u"-"_s, protocolRow);
    server->addRow(u"-"_s, m_database);
    // No caption: the button and the info label span the whole row.
    server->addRow(m_forget);
    server->addRow(info);

    auto* bar = new QHBoxLayout;
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(u"btnProfileCancel"_s);
    m_cancel->hide(); // leaving without saving goes through Back
    m_ok = new QPushButton(this);
    m_ok->setObjectName(u"btnProfileOk"_s);
    bar->addStretch(1);
    bar->addWidget(m_cancel);
    bar->addWidget(m_ok);
    column->addLayout(bar);

    connect(m_ok, &QPushButton::clicked, this, &TProfileEditor::okClicked);
    connect(m_forget, &QPushButton::clicked, this, &TProfileEditor::forgetCertificateClicked);
    // Connected before the index is set below, so the change also runs the handler.
    connect(m_protocol, &QComboBox::currentIndexChanged, this, &TProfileEditor::cboProfileProtocolChange);
    // The editor starts on protocol 1; ClearProfileForm never resets the protocol, so this is only
    // the starting value.
    m_protocol->setCurrentIndex(1);
    // Called directly so the HTTP combo's visibility is set whether or not the signal fired.
    cboProfileProtocolChange();
    // Must run before any Fill, because it fills the icon and landing lists that Fill clamps
    // against.
    RefreshTexts();
    setColor(TTarvikProfile::DefaultTileColor);
}

void TProfileEditor::RefreshTexts()
{
    // Keys are looked up in the screen context's dictionary for the current language.
    const auto t = [this](const char16_t* key) { return m_context.Text(QString::fromUtf16(key)); };
    m_pages->setTabText(0, t(u"xLensTabItemProfileProfile"));
    m_pages->setTabText(1, t(u"xLensTabItemProfileUser"));
    m_pages->setTabText(2, t(u"xLensTabItemProfileServer"));
    // Sets a field's accessible name and its form caption. All form layouts are searched, and the
    // first one holding the field ends the search.
    const auto label = [this](QWidget* field, const QString& text) {
        field->setAccessibleName(text);
        for (auto* rows : findChildren<QFormLayout*>()) {
            // labelForField returns null for a field placed inside a row layout, so the loop below
            // handles that case.
            if (auto* caption = qobject_cast<QLabel*>(rows->labelForField(field))) {
                caption->setText(text);
                return;
            }
            // Rows holding a layout (password, protocol) are found by the layout that holds the field.
            for (int row = 0; row < rows->rowCount(); ++row) {
                QLayoutItem* item = rows->itemAt(row, QFormLayout::FieldRole);
                if (item && item->layout() && item->layout()->indexOf(field) >= 0) {
                    // The caption belongs to the row's layout item, not to the field inside it.
                    if (auto* caption = qobject_cast<QLabel*>(rows->labelForField(item->layout())))
                        caption->setText(text);
                    return;
                }
            }
        }
    };
    label(m_name, t(u"xLensNazevProfilu"));
    label(m_icon, t(u"xLenslbghProfileIcon"));
    label(m_landing, t(u"xLensLabelHomePageAppSettings"));
    label(m_color, t(u"xLenslbghProfileIconAppearance"));
    label(m_domain, t(u"xLensDomena"));
    label(m_user, t(u"xLensUzivatel"));
    label(m_password, t(u"xLensPassword"));
    label(m_host, t(u"xLensAdresaServeru"));
    label(m_port, t(u"xLensPort"));
    label(m_protocol, t(u"xLensProtocol"));
    label(m_database, t(u"xLensDatabase"));
    if (auto* info = findChild<QLabel*>(u"lbiProfileInfo"_s))
        info->setText(t(u"xLenslbiProfileInfo"));
    m_ok->setText(t(u"xLensbtnProfileOk"));
    m_cancel->setText(t(u"xLensbtnProfileCancel"));
    m_forget->setText(ProfileScreenTexts::ForgetCertificate(m_context.LanguageIndex()));
    // The HTTP combo shares the protocol row and has no caption of its own, so only its accessible
    // name is set.
    m_http->setAccessibleName(u"HTTP / HTTPS"_s);
    nameShowPassword();
    // Rebuilt on each refresh so the items follow the language; setItems keeps the current choice
    // by index.
    setItems(m_icon, {t(u"xLenscmbProfilIconlbItem1"), t(u"xLenscmbProfilIconlbItem2"),
                      t(u"xLenscmbProfilIconlbItem3"), t(u"xLenscmbProfilIconlbItem4")});
    setItems(m_landing, {t(u"xLenscmbHomePageItem1"), t(u"xLenscmbHomePageItem2")});
}

void TProfileEditor::nameShowPassword()
{
    // The name depends on the checked state: it describes what pressing the button will do next.
    const int language = m_context.LanguageIndex();
    const QString name = ProfileScreenTexts::ShowPasswordName(language, m_showPassword->isChecked());
    m_showPassword->setAccessibleName(name);
    m_showPassword->setToolTip(name);
    m_showPassword->setAccessibleDescription(ProfileScreenTexts::ShowPasswordDescription(language));
}

void TProfileEditor::cboProfileProtocolChange()
{
    // The HTTP/HTTPS choice is shown only for protocol index 2.
    m_http->setVisible(m_protocol->currentIndex() == 2);
}

// Rebuilds the colour list and selects argb. The combo's signals are blocked while it is briefly
// empty.
void TProfileEditor::setColor(quint32 argb)
{
    const QSignalBlocker block(m_color);
    m_color->clear();
    int found = -1;
    for (const NamedColor& c : TileColorChoices) {
        QPixmap swatch(16, 16);
        swatch.fill(QColor::fromRgba(c.argb));
        m_color->addItem(QIcon(swatch), QString::fromUtf16(c.name), c.argb);
        // Matching compares the full ARGB value, alpha included, so 0x00FF8C00 does not match
        // DarkOrange.
        if (c.argb == argb)
            found = m_color->count() - 1;
    }
    if (found < 0) {
        // A colour chosen elsewhere stays choosable, so opening and saving a profile keeps it.
        QPixmap swatch(16, 16);
        swatch.fill(QColor::fromRgba(argb));
        // Appended after the 15 named colours, so an unlisted colour becomes index 15, labelled by
        // ProfileColorText.
        m_color->addItem(QIcon(swatch), ProfileColorText(argb), argb);
        found = m_color->count() - 1;
    }
    m_color->setCurrentIndex(found);
}

void TProfileEditor::ClearProfileForm()
{
    // The protocol and HTTP choices are left as they were.
    for (QLineEdit* edit : {m_name, m_domain, m_user, m_password, m_database, m_host, m_port})
        edit->clear();
    setColor(TTarvikProfile::DefaultTileColor);
    m_icon->setCurrentIndex(0);
    m_landing->setCurrentIndex(0);
    // Fill overwrites these two values; after only a clear, Values reports 0 for both.
    m_editedID = 0;
    m_editedPosition = 0;
    // Returns to the first page, which OpenNew and OpenExisting rely on.
    m_pages->setCurrentIndex(0);
}

void TProfileEditor::Fill(const TProfileForm& values)
{
    m_editedID = values.EditedID;
    m_editedPosition = values.EditedPosition;
    m_name->setText(values.Name);
    m_domain->setText(values.Domain);
    m_user->setText(values.UserName);
    m_password->setText(values.Password);
    m_database->setText(values.Database);
    m_host->setText(values.Host);
    m_port->setText(values.Port);
    // MatchFixedString compares without case, so "https" selects "HTTPS". An unknown or empty
    // value falls back to index 0, "HTTP".
    const int http = m_http->findText(values.HTTP, Qt::MatchFixedString);
    m_http->setCurrentIndex(http >= 0 ? http : 0);
    // Out-of-range stored indexes are clamped: 7 becomes 2 and -1 becomes 0. The change handler
    // then updates the HTTP combo's visibility.
    m_protocol->setCurrentIndex(qBound(0, values.ProtocolIndex, 2));
    // Bounds come from the current lists, so RefreshTexts must already have filled them.
    m_landing->setCurrentIndex(qBound(0, values.LandingIndex, m_landing->count() - 1));
    m_icon->setCurrentIndex(qBound(0, values.IconIndex, m_icon->count() - 1));
    // Last, since setColor rebuilds and reselects the colour list; a colour not in the table is
    // added to the list.
    setColor(values.Color);
}

TProfileForm TProfileEditor::Values() const
{
    TProfileForm v;
    v.EditedID = m_editedID;
    v.EditedPosition = m_editedPosition;
    v.Name = m_name->text();
    v.IconIndex = m_icon->currentIndex();
    v.LandingIndex = m_landing->currentIndex();
    // Read from item data, not from the text, so both named and appended colours give their ARGB
    // value.
    v.Color = m_color->currentData().toUInt();
    v.Domain = m_domain->text();
    v.UserName = m_user->text();
    v.Password = m_password->text();
    v.Host = m_host->text();
    v.Port = m_port->text();
    v.ProtocolIndex = m_protocol->currentIndex();
    // Returns the selected scheme even when the combo is hidden because the protocol is not 2.
    v.HTTP = m_http->currentText();
    v.Database = m_database->text();
    return v;
}
