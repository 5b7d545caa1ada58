/*
 * Builds tile screens. TTileScreenLayout fills itself with a TTileListView and floats a TLogoGlyph
 * over its bottom edge, placed by hand rather than by the layout. UpdateLogo1 picks, sizes and
 * shows or hides the logo. It runs again on resize, on show, on a column change and on each model
 * reset, insertion or removal. TTileScreen puts the layout in its page and keeps the list's column
 * count in step with one setting.
 */
#include "tiles/TTileScreen.h"

#include "screens/TAppSettings.h"
#include "screens/TScreenContext.h"
#include "tiles/TTileList.h"
#include "tiles/TTileModel.h"
#include "widgets/AppImages.h"
#include "widgets/LogoGlyph.h"
#include "widgets/TileListView.h"

#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

TTileScreenLayout::TTileScreenLayout(const QString& ASuffix, const QString& AListName, QWidget* AParent)
    : QWidget(AParent)
{
    setObjectName(u"lay"_s + ASuffix + u"Main"_s);
    m_list = new TTileListView(AListName, this);
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(m_list);
    // The glyph lies over the bottom of the layout; UpdateLogo places it and shows it only below the tiles.
    m_glyph = new TLogoGlyph(u"glp"_s + ASuffix, this);
    m_glyph->hide();
    // A change in the column count changes the number of tile rows, so the free height below them
    // has to be measured again.
    connect(m_list, &TTileListView::columnsChanged, this, &TTileScreenLayout::UpdateLogo);
}

void TTileScreenLayout::UpdateLogo()
{
    UpdateLogo1(this, m_glyph, m_list);
}

void TTileScreenLayout::UpdateLogo1(QWidget* ALayout, TLogoGlyph* AGlyph, TTileListView* ATiles)
{
    if (!ALayout || !AGlyph || !ATiles)
        return;
    // Height left below the tiles.
    double freeHeight = ATiles->height();
    // With no tiles, the whole list height counts as free room.
    if (const int count = ATiles->TileCount(); count > 0) {
        // Counts tile rows, rounding up: 5 tiles in 2 columns give (5 - 1) / 2 + 1 = 3 rows.
        const int rows = (count - 1) / ATiles->Columns() + 1;
        freeHeight = ALayout->height() - double(rows) * ATiles->RowHeight();
    }
    const int free = int(std::lround(freeHeight));

    // A square or portrait layout gets the upright logo, and a landscape layout gets the wide one.
    const int index = ALayout->height() >= ALayout->width() ? AppImages::LogoUpright : AppImages::LogoWide;
    AGlyph->setImageIndex(index);
    const QSize image = AppImages::LogoSize(index);
    const int width = ALayout->width();
    // The height is half the layout width scaled by the logo's aspect ratio. For example, a
    // 400-wide portrait layout gives 200 × 236 / 500 = 94.4, which rounds to 94. The glyph spans
    // the full width, and TLogoGlyph fits the logo into it, so the logo is drawn at half width.
    const int height = int(std::lround(width / 2.0 * image.height() / image.width()));
    AGlyph->setGeometry(0, ALayout->height() - height, width, height);
    // The test is strict, so a logo exactly as high as the free room stays hidden.
    AGlyph->setVisible(height < free);
    // Raising the glyph keeps it painted above the list, which is an earlier sibling.
    if (AGlyph->isVisible())
        AGlyph->raise();
}

void TTileScreenLayout::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    UpdateLogo();
}

void TTileScreenLayout::showEvent(QShowEvent* AEvent)
{
    QWidget::showEvent(AEvent);
    UpdateLogo();
}

TTileScreen::TTileScreen(const QString& APageName, const QString& ASuffix, const QString& AListName,
                         TScreenContext& AContext)
    : TScreen(APageName, AContext)
{
    m_layout = new TTileScreenLayout(ASuffix, AListName, this);
    auto* pageFill = new QVBoxLayout(this);
    pageFill->setContentsMargins(0, 0, 0, 0);
    pageFill->addWidget(m_layout);
    // Model() below reads the model through this TTileList.
    m_tiles = new TTileList(m_layout->List());
    // The logo makes room for every change of the tiles.
    TTileModel* model = m_tiles->Model();
    connect(model, &TTileModel::modelReset, m_layout, &TTileScreenLayout::UpdateLogo);
    connect(model, &TTileModel::rowsInserted, m_layout, &TTileScreenLayout::UpdateLogo);
    connect(model, &TTileModel::rowsRemoved, m_layout, &TTileScreenLayout::UpdateLogo);
    // The screen is the connection's context, so the lambda is disconnected when the screen is
    // destroyed. Only this one setting changes the column count.
    connect(&AContext.Settings(), &TAppSettings::changed, this, [this](TAppSettings::Setting setting) {
        if (setting == TAppSettings::Setting::PocSlDatascopy)
            applyColumns();
    });
    applyColumns();
}

TTileListView* TTileScreen::List() const
{
    return m_layout->List();
}

TTileModel& TTileScreen::Model() const
{
    return *m_tiles->Model();
}

void TTileScreen::applyColumns()
{
    // The setting holds a 0-based choice, so 2 gives 3 columns. A negative value leaves the column
    // count as it is.
    const int index = Context().Settings().PocSlDatascopy();
    if (index >= 0)
        List()->setColumns(index + 1);
}
