#pragma once

#include "screens/TScreen.h"
#include "storage/ProfileForm.h"

class TProfileEditor;
class TProfilesScreen;

// The profile screen: the editor of one connection profile (three sub-pages and OK) and its "forget the
// certificate" command. OK hands the values to the profile list, which checks and stores them; Back drops the
// edit and shows the list again.
class TProfileScreen final : public TScreen
{
    Q_OBJECT

public:
    TProfileScreen(TScreenContext& AContext, TProfilesScreen& AProfiles);

    [[nodiscard]] TProfileEditor* Editor() const { return m_editor; }
    [[nodiscard]] TProfileForm Values() const;
    // Opens the screen with empty fields, or with the values of a stored profile.
    void OpenNew();
    void OpenExisting(const TProfileForm& AValues);

    [[nodiscard]] bool AllowsLanguageChange() const override { return true; }
    TBackStep Back(QWidget* APrevious) override;
    void RestorePosition() override;
    [[nodiscard]] std::vector<THelpLayerDef> HelpLayers() const override;

protected:
    void RefreshTexts() override;

private:
    void forgetCertificate();

    TProfilesScreen& m_profiles;
    TProfileEditor* m_editor = nullptr;
};
