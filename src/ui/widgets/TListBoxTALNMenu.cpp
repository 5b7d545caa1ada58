/*
 * Fills a list widget with bold group headers and plain command rows painted by a private
 * delegate, rebuilding it on each BuildMenu call. Each row is tagged in KindRole, which decides
 * its height and look. m_entryHandlers is kept parallel to the rows: every added header or command
 * pushes one entry, and a click looks up the handler by the clicked row. Handlers are stored as
 * pointers into m_handlers, so handlers assigned after the menu is built still take effect on the
 * next click.
 */
#include "widgets/TListBoxTALNMenu.h"

#include "protocol/ResultTable.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QColor Brand = QColor::fromRgba(0xFF0083B3);

// Headers in bold brand blue; commands as one plain line with a "more" chevron at the right.
class TMenuDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // A row with no KindRole reads as 0, which is Header, so rows added by other means are
        // drawn as headers.
        const bool header = index.data(TListBoxTALNMenu::KindRole).toInt() == int(TListBoxTALNMenu::EntryKind::Header);
        return {option.rect.width(), header ? TListBoxTALNMenu::HeaderHeight : TListBoxTALNMenu::ItemHeight};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool header = index.data(TListBoxTALNMenu::KindRole).toInt() == int(TListBoxTALNMenu::EntryKind::Header);
        const QRect r = option.rect;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QFont font = option.font;
        if (header) {
            painter->fillRect(r, QColor(0xF2, 0xF4, 0xF5));
            font.setPointSize(14);
            font.setBold(true);
            painter->setFont(font);
            painter->setPen(Brand);
            painter->drawText(r.adjusted(12, 0, -12, 0), Qt::AlignLeft | Qt::AlignVCenter, index.data().toString());
        } else {
            // Hover shading depends on the mouse tracking turned on in the constructor.
            if (option.state & QStyle::State_MouseOver)
                painter->fillRect(r, QColor(0, 0x83, 0xB3, 24));
            font.setPointSize(11);
            painter->setFont(font);
            painter->setPen(QColor(0x20, 0x20, 0x20));
            // The 52 pixels match the 16 left and 36 right paddings of the text rect; a row 250
            // wide leaves 198 pixels before the text is elided.
            const QString text = QFontMetrics(font).elidedText(index.data().toString(), Qt::ElideRight, r.width() - 52);
            painter->drawText(r.adjusted(16, 0, -36, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
            painter->setPen(QPen(QColor(0x9A, 0xA0, 0xA6), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // The chevron's tip sits 16 pixels in from the right edge, and its arms reach 5 pixels
            // back and 6 up and down.
            const QPointF tip(r.right() - 16, r.center().y());
            QPainterPath chevron;
            chevron.moveTo(tip.x() - 5, tip.y() - 6);
            chevron.lineTo(tip);
            chevron.lineTo(tip.x() - 5, tip.y() + 6);
            painter->drawPath(chevron);
            painter->setPen(QColor(0xE4, 0xE6, 0xE8));
            // The separator starts at 16 pixels, in line with the command text.
            painter->drawLine(r.left() + 16, r.bottom(), r.right(), r.bottom());
        }
        painter->restore();
    }
};

} // namespace

TListBoxTALNMenu::TListBoxTALNMenu(const QString& name, QWidget* AOwner, TextLookup texts)
    : QListWidget(AOwner), m_texts(std::move(texts))
{
    setObjectName(name);
    setItemDelegate(new TMenuDelegate(this));
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // An owner without a layout gets a zero-margin column that the list fills; an owner that
    // already has a layout gets the list appended to it.
    if (AOwner) {
        if (!AOwner->layout()) {
            auto* fill = new QVBoxLayout(AOwner);
            fill->setContentsMargins(0, 0, 0, 0);
        }
        AOwner->layout()->addWidget(this);
    }
    connect(this, &QListWidget::itemClicked, this, &TListBoxTALNMenu::entryClicked);
}

void TListBoxTALNMenu::BuildMenu(const ResultTable* Data)
{
    setUpdatesEnabled(false);
    // clear() and the handler vector are emptied together so that row numbers and handler
    // positions stay aligned.
    clear();
    m_entryHandlers.clear();

    if (Data) {
        // The actions header is a fixed text, not taken from the lookup, and appears only when
        // there is at least one record.
        if (Data->RecordCount() > 0)
            addHeader(u"Akce"_s);
        const int description = Data->FindField(u"Description");
        for (int row = 0; row < Data->RecordCount(); ++row) {
            // Without a Description field, every action row is added with empty text.
            const QString text = description >= 0 ? Data->PlainText(row, description) : QString();
            QListWidgetItem* entry = addCommand(text, &m_handlers.OnActionClick);
            // Tags count from 1, so the first record is tagged 1, and an entry with no tag reads
            // as 0.
            entry->setData(TagRole, row + 1);
        }
    }

    // Without miDefault, only the actions are listed; every other flag is ignored.
    if (m_menuItems.contains(TTALNMenuItems::miDefault)) {
        // With both profile flags set, the profile header is added twice, with the same text.
        if (m_menuItems.contains(TTALNMenuItems::miEditProfiles)) {
            addHeader(m_texts(u"xLensProfily"_s));
            addCommandKey(u"xLensEditProfiles"_s, &m_handlers.OnEditProfiles);
        }
        if (m_menuItems.contains(TTALNMenuItems::miProfiles)) {
            addHeader(m_texts(u"xLensProfily"_s));
            addCommandKey(u"xLensOprava"_s, &m_handlers.OnProfileEditClick);
            addCommandKey(u"xLensZrusit"_s, &m_handlers.OnProfileDeleteClick);
            addCommandKey(u"xLensPresunNaHoru"_s, &m_handlers.OnProfileUpClick);
            addCommandKey(u"xLensPresunDolu"_s, &m_handlers.OnProfileDownClick);
        }
        // Under miDefault, the configuration header and the settings command are added whatever
        // the other flags are.
        addHeader(m_texts(u"xLensKonfigurace"_s));
        if (m_menuItems.contains(TTALNMenuItems::miMetaData))
            addCommandKey(u"xLensSysPromenne"_s, &m_handlers.OnMetadataClick);
        addCommandKey(u"xLensNastaveniAplikace"_s, &m_handlers.OnSettingsClick);
        addHeader(m_texts(u"xLensSystem"_s));
        if (m_menuItems.contains(TTALNMenuItems::miChangeDB))
            addCommandKey(u"xLensInaFirma"_s, &m_handlers.OnChangeDatabaseClick);
        // Logging out is always offered; its handler tells the user when there is no session.
        addCommandKey(u"xLensOdhlasit"_s, &m_handlers.OnLogOutClick);
        addHeader(m_texts(u"xLensNapoveda"_s));
        if (m_menuItems.contains(TTALNMenuItems::miContextHelp))
            addCommandKey(u"xLensShowHelp"_s, &m_handlers.OnShowHelp);
        addCommandKey(u"xLensPrirucnaNaWebu"_s, &m_handlers.OnGuideClick);
        if (m_menuItems.contains(TTALNMenuItems::miAbout))
            addCommandKey(u"xLensTarvikBirch"_s, &m_handlers.OnAboutClick);
    }

    setUpdatesEnabled(true);
}

void TListBoxTALNMenu::addHeader(const QString& text)
{
    auto* entry = new QListWidgetItem(text, this);
    entry->setData(KindRole, int(EntryKind::Header));
    entry->setFlags(Qt::ItemIsEnabled);
    // The null entry keeps the handler vector at one entry per row.
    m_entryHandlers.push_back(nullptr);
}

QListWidgetItem* TListBoxTALNMenu::addCommand(const QString& text, const Handler* handler, const QString& key)
{
    auto* entry = new QListWidgetItem(text, this);
    entry->setData(KindRole, int(EntryKind::Command));
    entry->setData(KeyRole, key);
    entry->setFlags(Qt::ItemIsEnabled); // a tap runs the command and leaves nothing selected
    // The pointer refers to a member of m_handlers, so it stays valid for the list's lifetime and
    // reads whatever function is stored there at click time.
    m_entryHandlers.push_back(handler);
    return entry;
}

void TListBoxTALNMenu::addCommandKey(const QString& key, const Handler* handler)
{
    // The key is kept in KeyRole, so a handler can tell commands apart even when the lookup gives
    // them equal texts; action rows have an empty key.
    addCommand(m_texts(key), handler, key);
}

void TListBoxTALNMenu::entryClicked(QListWidgetItem* entry)
{
    const int position = row(entry);
    // Rows with no matching handler entry are ignored.
    if (position < 0 || std::size_t(position) >= m_entryHandlers.size())
        return;
    const Handler* handler = m_entryHandlers[std::size_t(position)];
    // Header rows and handlers that were never assigned do nothing when clicked.
    if (handler && *handler)
        (*handler)(entry);
}

QStringList TListBoxTALNMenu::EntryTexts() const
{
    QStringList texts;
    for (int i = 0; i < count(); ++i)
        texts << item(i)->text();
    return texts;
}

QListWidgetItem* TListBoxTALNMenu::FindCommand(const QString& text) const
{
    for (int i = 0; i < count(); ++i) {
        QListWidgetItem* entry = item(i);
        // Headers are skipped, and on duplicate texts the topmost command wins.
        if (entry->data(KindRole).toInt() == int(EntryKind::Command) && entry->text() == text)
            return entry;
    }
    return nullptr;
}
