#pragma once

#include "protocol/KorvexError.h"
#include "protocol/KorvexRequests.h"
#include "protocol/ResultTypes.h"
#include "shell/runner/RequestJob.h"
#include "shell/TFormMain.h"

#include <QString>

#include <exception>
#include <memory>

class TFormMain;

// What the sign-in work steps share: the request identity of the window's profile, read on the UI thread before a
// job starts, and small helpers for calling the server from a worker thread.
namespace TLoginSession {

// The profile's identity as the database requests send it.
[[nodiscard]] KorvexRequests::DeviceIdentity Identity(const TFormMain& AForm);
// Sends one request with the window's session hash (read on the UI thread) and returns the decoded answer.
[[nodiscard]] std::unique_ptr<TTarvikResult> Execute(TFormMain* AForm, const KorvexRequest& ARequest);
// The window's session hash, read on the UI thread; and the same for setting it.
[[nodiscard]] QString Hash(TFormMain* AForm);
void SetHash(TFormMain* AForm, const QString& AHash);
// The dictionary text of a key; safe on a worker thread.
[[nodiscard]] QString Text(TFormMain* AForm, const QString& AKey);
// Sets the loading panel's progress text to the dictionary text of a key.
void Progress(TFormMain* AForm, const QString& AKey);
// The message a failed work step carries.
[[nodiscard]] QString MessageOf(const std::exception& AFailure);

// The answer as class T, or null when it is of another class.
template <typename T>
[[nodiscard]] std::unique_ptr<T> As(std::unique_ptr<TTarvikResult>& AResult)
{
    if (!dynamic_cast<T*>(AResult.get()))
        return nullptr;
    return std::unique_ptr<T>(static_cast<T*>(AResult.release()));
}

} // namespace TLoginSession
