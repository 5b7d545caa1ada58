/*
 * Gives every screen its object name, re-texting on textsChanged, and the default menu entries and
 * Back.
 */
#include "screens/TScreen.h"

#include "screens/TScreenContext.h"

TScreen::TScreen(const QString& APageName, TScreenContext& AContext) : m_context(AContext)
{
    setObjectName(APageName);
    // RefreshTexts is virtual and runs only on later signals, so the subclass override is called.
    connect(&AContext, &TScreenContext::textsChanged, this, [this] { RefreshTexts(); });
}

void TScreen::AddMenuItems(TTALNMenuItemSet& AItems) const
{
    AItems.insert(TTALNMenuItems::miLogout);
    AItems.insert(TTALNMenuItems::miMetaData);
    AItems.insert(TTALNMenuItems::miChangeDB);
}

TBackStep TScreen::Back(QWidget*)
{
    // Leave hands Back to the history.
    return TBackStep::Leave;
}

void TScreen::ForgetHeaderNames(TSession&) const {}
