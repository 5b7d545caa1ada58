/*
 * Helpers that let the sign-in work steps call the server from a worker thread, while the window's
 * fields are read and written only on the UI thread.
 */
#include "signin/TLoginSession.h"

#include "storage/TDictionaryTALNLang.h"

using namespace Qt::StringLiterals;

namespace TLoginSession {

KorvexRequests::DeviceIdentity Identity(const TFormMain& AForm)
{
    KorvexRequests::DeviceIdentity device;
    device.domain = AForm.LoginDomain;
    device.username = AForm.LoginName;
    device.platform = PlatformName();
    device.deviceToken = AForm.DeviceToken;
    device.deviceId = AForm.DeviceID;
    return device;
}

QString Hash(TFormMain* AForm)
{
    QString hash;
    // Goes through Synchronize, so a worker thread sees the hash the UI thread holds; Execute
    // reads it afresh for every request.
    TRequestJobs::Synchronize([&] { hash = AForm->SessionHash; });
    return hash;
}

void SetHash(TFormMain* AForm, const QString& AHash)
{
    TRequestJobs::Synchronize([&] { AForm->SessionHash = AHash; });
}

std::unique_ptr<TTarvikResult> Execute(TFormMain* AForm, const KorvexRequest& ARequest)
{
    return AForm->Connection().KorvexExecuteResult(Hash(AForm), ARequest.method, ARequest.parameters);
}

QString Text(TFormMain* AForm, const QString& AKey)
{
    return AForm->Dictionary().GetMessage(AKey);
}

void Progress(TFormMain* AForm, const QString& AKey)
{
    // The key travels inside a lambda, so the text is looked up by whatever runs it, not at this
    // call.
    TRequestJobs::SetProgress([AForm, AKey] { return AForm->Text(AKey); });
}

QString MessageOf(const std::exception& AFailure)
{
    // The bytes of what() are read as UTF-8.
    return QString::fromUtf8(AFailure.what());
}

} // namespace TLoginSession
