#pragma once

#include <QObject>

class QToolButton;
class QWidget;
class TFormMain;
class TProfileEditor;
class TTarvikProfiles;
class TTileList;
struct TTarvikProfile;

// The profile list: one tile per connection profile on lbProfiles, a tap signs in, a long press or the right
// button checks a tile (edit mode) and shows the five round buttons New, Edit, Delete, Up and Down. Owns the
// profile store of the window (TFormMain::Profiles) and plugs its commands into the window's hand-overs.
class TProfilesScreen final : public QObject
{
    Q_OBJECT

public:
    // Creates the screen on the form once (a second call returns the first one), loads, shows and rewrites
    // the profiles.
    static TProfilesScreen* Install(TFormMain& form);
    [[nodiscard]] static TProfilesScreen* Of(const TFormMain& form);

    void ShowProfiles();
    void EditProfiles();
    void CheckTile(int row);
    void UncheckTile();
    [[nodiscard]] int CheckedRow() const;
    void LoginWithTile(int row);
    void OnMenuNewProfileClick();
    void OnMenuEditProfileClick();
    void OnMenuDeleteProfileClick();
    void OnMenuUpClick();
    void OnMenuDownClick();
    // The OK of the profile screen.
    void SaveProfile();
    [[nodiscard]] TProfileEditor* Editor() const { return m_editor; }
    [[nodiscard]] QToolButton* Button(const QString& objectName) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TProfilesScreen(TFormMain& form);
    void buildButtons();
    void placeButtons();
    void UpdateProfileButtons();
    void rebuildTiles();
    void report(const QString& message);
    void move(int step);
    [[nodiscard]] qint32 idAt(int row) const;
    [[nodiscard]] QString profilesFile() const;
    void createDemoFolderProfiles();

    TFormMain& m_form;
    TTileList* m_tiles = nullptr;
    QWidget* m_page = nullptr; // TabItemProfiles, which the filter watches for its size
    QWidget* m_buttons = nullptr;
    TProfileEditor* m_editor = nullptr;
};
