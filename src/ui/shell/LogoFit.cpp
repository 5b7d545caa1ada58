/*
 * Places each tile screen's logo glyph across the bottom of its layout widget and shows it only
 * when it fits in the height the tiles leave free. An upright or a wide image is chosen from the
 * layout's shape.
 */
#include "shell/TFormMain.h"

#include "shell/LogoGlyph.h"
#include "shell/ShellImages.h"
#include "shell/TileListView.h"

#include <cmath>

void TFormMain::UpdateLogo1(QWidget* layout, TLogoGlyph* glyph, TTileListView* tiles)
{
    if (!layout || !glyph || !tiles)
        return;
    // Height left below the tiles.
    double freeHeight = tiles->height();
    if (const int count = tiles->TileCount(); count > 0) {
        // Rows round up, e.g. 5 tiles in 2 columns are 3 rows; with 60 px rows a 400 px layout
        // keeps 220 px free.
        const int rows = (count - 1) / tiles->Columns() + 1;
        freeHeight = layout->height() - double(rows) * tiles->RowHeight();
    }
    const int free = int(std::lround(freeHeight));

    const int index = layout->height() >= layout->width() ? ShellImages::LogoUpright : ShellImages::LogoWide;
    glyph->setImageIndex(index);
    const QSize image = ShellImages::LogoSize(index);
    const int width = layout->width();
    // Half the width scaled by the image's aspect, e.g. 300 px wide with a 200×100 image gives 75
    // px.
    const int height = int(std::lround(width / 2.0 * image.height() / image.width()));
    glyph->setGeometry(0, layout->height() - height, width, height);
    glyph->setVisible(height < free);
    if (glyph->isVisible())
        glyph->raise();
}

void TFormMain::UpdateAllLogos()
{
    for (const TTileScreen* screen : {&m_profiles, &m_databases, &m_agendas, &m_datascope})
        UpdateLogo1(screen->layout, screen->glyph, screen->list);
}
