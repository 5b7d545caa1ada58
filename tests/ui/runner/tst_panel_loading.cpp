/*
 * Checks the loading overlay that TRunnerTestWindow hosts over a push button and a line edit. The
 * tests cover that it covers the window and follows its size, takes all input while shown and
 * hands focus back afterwards, and turns its spinner only while visible. They also check what
 * ShowLoading and ShowError do with it. Each test builds a fresh, shown window in init and
 * destroys it in cleanup.
 */
#include "RunnerTestWindow.h"

#include "runner/AniIndicatorLoading.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The loading overlay over a window with ordinary controls beneath it.
class TestPanelLoading final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void coversItsParentAndFollowsItsSize();
    void swallowsInputWhileShown();
    void spinnerTurnsOnlyWhileShown();
    void showLoadingAndShowError();

private:
    std::unique_ptr<TRunnerTestWindow> m_window;
    QPushButton* m_button = nullptr;
    QLineEdit* m_edit = nullptr;
};

void TestPanelLoading::init()
{
    // The controls are added after the window created the panel, so the stacking check below shows
    // the panel still lies above them.
    m_window = std::make_unique<TRunnerTestWindow>();
    auto* layout = new QVBoxLayout(m_window.get());
    m_button = new QPushButton(u"Přihlásit"_s, m_window.get());
    m_edit = new QLineEdit(m_window.get());
    layout->addWidget(m_button);
    layout->addWidget(m_edit);
    m_window->show();
    // Waits until the window is exposed, because focus and visibility checks mean nothing on an
    // unmapped window.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestPanelLoading::cleanup()
{
    m_window.reset();
}

void TestPanelLoading::coversItsParentAndFollowsItsSize()
{
    TPanelLoading* panel = m_window->Panel();
    QCOMPARE(panel->objectName(), u"PanelLoading"_s);
    QVERIFY(!panel->isVisible());
    for (const auto& name : {u"PanelLoadingInfo"_s, u"AniIndicatorLoading"_s, u"LabelLoading"_s,
                             u"LabelLoadingDetail"_s})
        QVERIFY2(panel->findChild<QWidget*>(name), qPrintable(name));

    m_window->ShowLoadingState();
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->geometry(), m_window->rect());
    // Drawn above the controls that were added after it.
    QCOMPARE(m_window->childAt(m_button->geometry().center()), static_cast<QWidget*>(panel));

    m_window->resize(800, 500);
    // QTRY because the panel follows the parent's resize event.
    QTRY_COMPARE(panel->geometry(), QRect(0, 0, 800, 500));
    const QRect info = panel->InfoBox()->geometry();
    // The info box keeps its 233 × 120 size and stays centred whatever the panel's size.
    QCOMPARE(info.size(), QSize(233, 120));
    QCOMPARE(info.center(), panel->rect().center());

    m_window->HideLoadingState();
    QVERIFY(!panel->isVisible());
    // The panel follows the size even while hidden, so it fits when next shown.
    m_window->resize(300, 300);
    QTRY_COMPARE(panel->geometry(), QRect(0, 0, 300, 300));
}

void TestPanelLoading::swallowsInputWhileShown()
{
    QSignalSpy clicks(m_button, &QPushButton::clicked);
    m_edit->setFocus();
    // Focus arrives asynchronously, hence QTRY.
    QTRY_VERIFY(m_edit->hasFocus());

    m_window->ShowLoadingState();
    // A tap where the button is, routed through the window as a real one would be.
    const QPoint buttonCentre = m_button->mapTo(m_window.get(), m_button->rect().center());
    // Sent to the window handle, the click goes to whatever widget lies under the point, which is
    // the panel.
    QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {}, buttonCentre);
    for (char key : {'a', 'b', 'c'})
        QTest::keyClick(m_window->windowHandle(), key);
    QTest::keyClick(m_window->windowHandle(), Qt::Key_Tab);
    // Events sent straight to the covered controls end at the panel too.
    QTest::keyClicks(m_edit, u"xyz"_s);
    QTest::keyClick(m_button, Qt::Key_Space);
    // No click and no text reached the controls.
    QCOMPARE(clicks.count(), 0);
    QVERIFY(m_edit->text().isEmpty());

    m_window->HideLoadingState();
    // Hiding hands focus back to the edit that had it before.
    QTRY_VERIFY(m_edit->hasFocus());
    QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {}, buttonCentre);
    m_edit->setFocus();
    for (char key : {'a', 'b', 'c'})
        QTest::keyClick(m_window->windowHandle(), key);
    // Once the panel is hidden, the same click and keys reach the controls.
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(m_edit->text(), u"abc"_s);
}

void TestPanelLoading::spinnerTurnsOnlyWhileShown()
{
    TAniIndicatorLoading* spinner = m_window->Panel()->Indicator();
    QVERIFY(!spinner->IsAnimating());

    m_window->ShowLoadingState();
    QVERIFY(spinner->isVisible());
    QVERIFY(spinner->IsAnimating());
    const int start = spinner->Angle();
    // QTRY waits for the animation timer to move the angle.
    QTRY_VERIFY(spinner->Angle() != start);

    // Hiding the window stops the animation even though the loading state is still on, and showing
    // it again restarts it.
    m_window->hide();
    QVERIFY(!spinner->IsAnimating());
    m_window->show();
    QVERIFY(spinner->IsAnimating());

    m_window->HideLoadingState();
    QVERIFY(!spinner->IsAnimating());
    // HideLoadingState stops the timer as well, not only the drawing.
    QVERIFY(!spinner->IsRunning());
}

void TestPanelLoading::showLoadingAndShowError()
{
    TPanelLoading* panel = m_window->Panel();
    m_window->SetLoadingCaption(u"Wait please..."_s);
    // ShowLoading puts its text in the detail label; the caption label keeps what
    // SetLoadingCaption set.
    m_window->ShowLoading(u"Loading icons..."_s);
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->findChild<QLabel*>(u"LabelLoading"_s)->text(), u"Wait please..."_s);
    QCOMPARE(panel->findChild<QLabel*>(u"LabelLoadingDetail"_s)->text(), u"Loading icons..."_s);

    m_window->ShowError(u"Ikonu nelze načíst."_s);
    // The error box is a child of the window, found by object name, and takes the window's title.
    auto* box = m_window->findChild<QMessageBox*>(u"MessageError"_s);
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QCOMPARE(box->text(), u"Ikonu nelze načíst."_s);
    QCOMPARE(box->windowTitle(), u"TARVIK Lens"_s);
    // Showing an error hides the overlay.
    QVERIFY(!panel->isVisible());
    // The progress text stays for the next request.
    QCOMPARE(panel->Detail(), u"Loading icons..."_s);
    box->button(QMessageBox::Ok)->click();
    // QTRY because the box goes away after the click, not at once.
    QTRY_VERIFY(!m_window->findChild<QMessageBox*>(u"MessageError"_s));
}

QTEST_MAIN(TestPanelLoading)
#include "tst_panel_loading.moc"
