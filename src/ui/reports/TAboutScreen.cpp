/*
 * Builds the about screen: a picture that shrinks with the screen, the version line, the support
 * request button and a small device identity line. The picture is kept whole in m_picture, and
 * showPicture scales a new pixmap from it each time, so repeated resizes never degrade it. The
 * built-in upright logo is shown first, with m_tag 0. SetServerPicture, fed by
 * TSettings::GetAbout, swaps in the server's picture and sets m_tag to 1, and that is what lets
 * the request button open the request screen.
 */
#include "reports/TAboutScreen.h"

#include "reports/ReportsTexts.h"
#include "reports/TSettings.h"
#include "screens/TScreenContext.h"
#include "widgets/AppImages.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TAboutScreen::TAboutScreen(TScreenContext& AContext) : TScreen(u"TabItemAbout"_s, AContext)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    m_image = new QLabel(this);
    m_image->setObjectName(u"ImageAbout"_s);
    m_image->setAlignment(Qt::AlignCenter);
    m_image->setMinimumSize(1, 1);
    // The Ignored size policy stops the pixmap's size from driving the layout, so the label can
    // become smaller than the picture and showPicture fits the picture to it.
    m_image->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    layout->addWidget(m_image, 1);

    m_version = new QLabel(this);
    m_version->setObjectName(u"lblVerze"_s);
    m_version->setAlignment(Qt::AlignHCenter);
    layout->addWidget(m_version);

    m_request = new QPushButton(this);
    m_request->setObjectName(u"btnAboutRequest"_s);
    layout->addWidget(m_request);
    connect(m_request, &QPushButton::clicked, this, &TAboutScreen::btnAboutRequestClick);

    m_deviceToken = new QLabel(u"Device ID: ~"_s, this);
    m_deviceToken->setObjectName(u"lblDeviceToken"_s);
    m_deviceToken->setAlignment(Qt::AlignHCenter);
    QFont small = m_deviceToken->font();
    small.setPixelSize(10);
    m_deviceToken->setFont(small);
    layout->addWidget(m_deviceToken);

    m_picture = AppImages::Logo(AppImages::LogoUpright).toImage();
    showPicture();
    RefreshTexts();
}

void TAboutScreen::MenuAboutClick()
{
    // The screen being left decides whether the server is asked. The page switches at once either
    // way, and the server picture arrives later through SetServerPicture.
    const TScreen* from = Context().Navigator().ActiveScreen();
    // The profile list and the application settings belong to no server session: nothing to ask.
    if (from && !from->WorksWithoutSession() && from != this)
        TSettings::GetAbout(Context());
    Context().Navigator().SetActivePage(this);
}

void TAboutScreen::btnAboutRequestClick()
{
    if (m_tag == 0) {
        Context().ShowMessage(Context().Text(u"xLensNoAbout"_s), u"MessageNoAbout"_s);
        return;
    }
    // The request screen is found by its object name; if there is none, the click does nothing.
    for (TScreen* screen : Context().Navigator().Screens()) {
        if (screen->objectName() == u"TabItemRequest"_s) {
            Context().Navigator().SetActivePage(screen);
            return;
        }
    }
}

void TAboutScreen::SetServerPicture(const QImage& APicture)
{
    m_picture = APicture;
    m_tag = 1;
    showPicture();
}

void TAboutScreen::SetDeviceLine(const QString& AText)
{
    m_deviceToken->setText(AText);
    m_deviceToken->setAccessibleName(AText);
}

void TAboutScreen::showPicture()
{
    if (m_picture.isNull())
        return;
    // Before the first layout the label may have no size, and 320×320 then stands as the room.
    const QSize room = m_image->size().isEmpty() ? QSize(320, 320) : m_image->size();
    QPixmap pixmap = QPixmap::fromImage(m_picture);
    // Shrunk to the room it has, never enlarged.
    if (pixmap.width() > room.width() || pixmap.height() > room.height())
        pixmap = pixmap.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_image->setPixmap(pixmap);
}

void TAboutScreen::resizeEvent(QResizeEvent* AEvent)
{
    TScreen::resizeEvent(AEvent);
    showPicture();
}

void TAboutScreen::RefreshTexts()
{
    const int language = Context().LanguageIndex();
    m_image->setAccessibleName(ReportsTexts::AboutPicture(language));
    m_version->setText(Context().Text(u"xLensVerze"_s));
    m_request->setText(ReportsTexts::AboutRequest(language));
    m_request->setAccessibleName(m_request->text());
}
