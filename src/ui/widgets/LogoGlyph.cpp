/*
 * Provides a logo widget that paints one logo pixmap, scaled to fit with its aspect ratio kept and
 * centred. Clicks pass through it to the widgets beneath.
 */
#include "widgets/LogoGlyph.h"

#include "widgets/AppImages.h"

#include <QPainter>

TLogoGlyph::TLogoGlyph(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TLogoGlyph::setImageIndex(int index)
{
    // Repaints only when the index actually changes.
    if (index == m_imageIndex)
        return;
    m_imageIndex = index;
    update();
}

void TLogoGlyph::paintEvent(QPaintEvent*)
{
    const QPixmap logo = AppImages::Logo(m_imageIndex);
    // An index other than 0 or 1 gives a null pixmap, so nothing is painted.
    if (logo.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Given a 400 × 94 box, the 500 × 236 logo fits at about 199 × 94 and is centred horizontally.
    const QSize fitted = logo.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.drawPixmap(target, logo);
}
