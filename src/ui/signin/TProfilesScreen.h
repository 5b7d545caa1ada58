#pragma once

#include "tiles/TTileScreen.h"

class QToolButton;
class TProfileScreen;

// The profile list, the start screen: one tile per connection profile on lbProfiles; a tap signs in, a long press
// or the right button checks a tile (edit mode) and shows the five round buttons New, Edit, Delete, Up and Down.
// It loads the profile store into the session when the window is complete.
class TProfilesScreen final : public TTileScreen
{
    Q_OBJECT

public:
    explicit TProfilesScreen(TScreenContext& AContext);

    // The editor this list opens for New and Edit, and whose OK stores the profile.
    void SetEditor(TProfileScreen* AEditor) { m_editor = AEditor; }

    [[nodiscard]] bool IsStartScreen() const override { return true; }
    [[nodiscard]] bool WorksWithoutSession() const override { return true; }
    [[nodiscard]] bool AllowsLanguageChange() const override { return true; }
    void AddMenuItems(TTALNMenuItemSet& AItems) const override;
    void ForgetHeaderNames(TSession& ASession) const override;
    [[nodiscard]] std::vector<THelpLayerDef> HelpLayers() const override;
    void Start() override;

    void ShowProfiles();
    void EditProfiles();
    void CheckTile(int ARow);
    void UncheckTile();
    [[nodiscard]] int CheckedRow() const;
    void LoginWithTile(int ARow);
    void OnMenuNewProfileClick();
    void OnMenuEditProfileClick();
    void OnMenuDeleteProfileClick();
    void OnMenuUpClick();
    void OnMenuDownClick();
    // The OK of the profile screen.
    void SaveProfile();
    [[nodiscard]] QToolButton* Button(const QString& AObjectName) const;

protected:
    void resizeEvent(QResizeEvent* AEvent) override;
    void RefreshTexts() override;

private:
    void buildButtons();
    void placeButtons();
    void UpdateProfileButtons();
    void rebuildTiles();
    void report(const QString& AMessage);
    void move(int AStep);
    [[nodiscard]] qint32 idAt(int ARow) const;

    QWidget* m_buttons = nullptr;
    TProfileScreen* m_editor = nullptr;
};
