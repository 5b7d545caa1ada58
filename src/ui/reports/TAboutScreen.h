#pragma once

#include "screens/TScreen.h"

#include <QImage>

class QLabel;
class QPushButton;

// About the server: its picture (ImageAbout), the client's version (lblVerze), the device identity
// (lblDeviceToken) and the support request button (btnAboutRequest).
class TAboutScreen final : public TScreen
{
    Q_OBJECT

public:
    explicit TAboutScreen(TScreenContext& AContext);

    // The main menu's entry: after sign-in the server's about picture is asked for; from the profile list and the
    // application settings the screen shows the picture it holds. Then this screen shows.
    void MenuAboutClick();
    // The request button: the support request screen once a server picture came, else "xLensNoAbout".
    void btnAboutRequestClick();

    // A picture the server sent: shown, and the request button opens the request screen from now on.
    void SetServerPicture(const QImage& APicture);
    // The picture shown (at first the one built into the program).
    [[nodiscard]] const QImage& AboutPicture() const { return m_picture; }
    // ImageAbout's tag: 1 once a picture came from the server, 0 before.
    [[nodiscard]] int ImageAboutTag() const { return m_tag; }
    // The device identity line: "Device ID: ~" until a registration report.
    void SetDeviceLine(const QString& AText);

    [[nodiscard]] QLabel* ImageAbout() const { return m_image; }
    [[nodiscard]] QLabel* lblDeviceToken() const { return m_deviceToken; }
    [[nodiscard]] QLabel* lblVerze() const { return m_version; }
    [[nodiscard]] QPushButton* btnAboutRequest() const { return m_request; }

protected:
    void RefreshTexts() override;
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    void showPicture();

    QImage m_picture;
    int m_tag = 0;
    QLabel* m_image = nullptr;
    QLabel* m_version = nullptr;
    QLabel* m_deviceToken = nullptr;
    QPushButton* m_request = nullptr;
};
