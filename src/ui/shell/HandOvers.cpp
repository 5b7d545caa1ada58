#include "shell/TFormMain.h"

// Until the workflows behind these operations are part of the program, a command says that it is not available
// yet, a question answers "no" and a step that has nothing to act on does nothing.
void TFormMain::installHandOverStandIns()
{
    TShellHandOvers& h = m_handOvers;
    const auto notAvailable = [this] { ShowNotAvailable(); };
    // With no profile list to reload, showing the list is all there is to do.
    h.ShowProfiles = [this] { SetActivePage(m_pages.TabItemProfiles); };
    h.HasCheckedProfile = [] { return false; };
    h.EditProfiles = notAvailable;
    h.ProfileEdit = notAvailable;
    h.ProfileDelete = notAvailable;
    h.ProfileUp = notAvailable;
    h.ProfileDown = notAvailable;
    h.Login = notAvailable;
    h.Logout = notAvailable;
    h.ShowSystemSettings = notAvailable;
    h.GetAbout = notAvailable;
    h.EditorCancel = notAvailable;
    h.DatascopeLevelUp = [] { return false; };
    h.DropDatascopeTree = [] {};
    h.LeaveMultiSelect = [] { return false; };
    h.ClearDetailSelection = [] {};
    h.GetBrowse = [this](const QString&, const QString&, const QString&) { ShowNotAvailable(); };
    h.GetDatascopes = notAvailable;
}

