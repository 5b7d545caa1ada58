/*
 * Installs the help layers on the main form at most once: an existing direct THelpLayers child of
 * its page stack is returned instead of building a second set.
 */
#include "shell/help/THelpLayers.h"

#include "shell/AppSettingsScreen.h"
#include "shell/TFormMain.h"

#include <QComboBox>
#include <QStackedWidget>

using namespace Qt::StringLiterals;

THelpLayers* THelpLayers::Install(TFormMain& AForm)
{
    QStackedWidget* const tabControl = AForm.TabControl();
    // Without a page stack there is nothing to put layers on, so the caller gets null.
    if (!tabControl)
        return nullptr;
    if (auto* installed = tabControl->findChild<THelpLayers*>(QString(), Qt::FindDirectChildrenOnly))
        return installed;

    // The lookup above relies on this object being a direct child of tabControl.
    auto* help = new THelpLayers(*tabControl, AForm.LanguageIndex());
    AForm.OnShowHelp = [help] { help->MenuShowHelpClick(); };
    AForm.OnPageHasHelp = [](QWidget* APage) { return APage && HasBubbles(*APage); };
    // Every change of the interface language goes through its choice list, at start-up as well as by the user.
    if (QComboBox* language = AForm.AppSettings() ? AForm.AppSettings()->cmbDefaultLanguage() : nullptr) {
        connect(language, &QComboBox::currentIndexChanged, help,
                [help](int AIndex) { help->RefreshTexty(AIndex); });
    }
    if (AForm.FirstLaunch)
        help->AskFirstStartHelp(AForm.Text(u"xLensFirstStartHelp"_s));
    return help;
}
