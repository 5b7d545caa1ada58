/*
 * Drives the settings and about requests. Each operation runs its request through
 * TTarvikRequestThread with a worker lambda that may throw KorvexError, then applies the result on
 * the GUI side or shows the failure through the request host. ShowSettings fills the settings
 * screen with parameter values keyed by row tag, then shows it. When ChangeMetaData meets a server
 * question, it parks the question in the session's PendingTransport under a per-parameter kind
 * with a retry. The two date settings open a picker seeded from their row, send the date in each
 * request's own text form, and on acceptance write it back in the locale's short form.
 */
#include "reports/TSettings.h"

#include "browse/TBrowse.h"
#include "protocol/KorvexError.h"
#include "protocol/KorvexRequests.h"
#include "protocol/RegionalFormats.h"
#include "reports/ServerPicture.h"
#include "reports/TAboutScreen.h"
#include "reports/TSettingsRows.h"
#include "reports/TSettingsScreen.h"
#include "runner/RequestHost.h"
#include "runner/TarvikRequestThread.h"
#include "screens/RequestSteps.h"
#include "screens/TScreenContext.h"
#include "session/TSession.h"
#include "session/TSessionCall.h"

#include <QLocale>

#include <map>

using namespace Qt::StringLiterals;

namespace {

QString messageOr(const QString& AMessage, const QString& AFallback)
{
    return AMessage.isEmpty() ? AFallback : AMessage;
}

void showFailure(TScreenContext* AContext, const std::exception& AFailure)
{
    AContext->Requests().ShowError(RequestSteps::MessageOf(AFailure));
}

// The value of each parameter by its row's tag.
using TSettingsValues = std::map<int, QString>;

// "GetSystemParameters" on the worker thread.
TSettingsValues getSettingsStep(const TSessionCall& ACall, const QString& ANoData)
{
    std::unique_ptr<TTarvikResult> answer = ACall.Execute(KorvexRequests::GetSystemParameters());
    // Any answer that is not a data set fails; an error answer of another type still yields its
    // server message.
    auto dataSet = ResultAs<TTarvikResultDataSet>(answer);
    if (!dataSet) {
        if (answer && answer->IsError)
            throw KorvexError(messageOr(answer->ErrorMessage, ANoData));
        throw KorvexError(ANoData);
    }
    if (dataSet->IsError)
        throw KorvexError(messageOr(dataSet->ErrorMessage, ANoData));
    if (!dataSet->Result)
        throw KorvexError(ANoData);
    ResultTable& table = *dataSet->Result;
    // Only the first row is read, since every parameter is taken from that one row; an empty table
    // fails.
    table.First();
    if (table.Eof())
        throw KorvexError(ANoData);
    TSettingsValues values;
    // Values are keyed by row tag, so the screen can fill its rows through RowByTag without
    // knowing parameter names.
    for (const TSettingsRowDef& row : SettingsRows::OnScreen)
        values[row.Tag] = table.AsString(row.Parameter); // a missing field fails, naming it
    return values;
}

// What a change request brought: done, or a question of the server, or a lost session.
struct TChangeAnswer
{
    std::shared_ptr<TTarvikResultBrowse> question;
    bool relogin = false;
};

// "Change<name>" on the worker thread.
TChangeAnswer changeStep(const TSessionCall& ACall, const KorvexRequest& ARequest,
                         std::optional<ordered_json> AResponse, const QString& ANotChanged)
{
    std::unique_ptr<TTarvikResult> answer = ACall.Execute(ARequest, std::move(AResponse));
    if (!answer)
        throw KorvexError(ANotChanged);
    switch (answer->DataType) {
    case TTarvikDataType::tdtBrowse: {
        auto browse = ResultAs<TTarvikResultBrowse>(answer);
        if (!browse)
            throw KorvexError(ANotChanged);
        if (browse->IsError)
            throw KorvexError(messageOr(browse->ErrorMessage, ANotChanged));
        // A question keeps the browse result so that its rows can be shown on the transport
        // screen.
        if (browse->ResultType == TTarvikResultType::trtRequest)
            return {std::shared_ptr<TTarvikResultBrowse>(std::move(browse)), false};
        if (browse->ResultType == TTarvikResultType::trtRelogin)
            return {nullptr, true};
        throw KorvexError(ANotChanged);
    }
    // A string or plain result without an error counts as done.
    case TTarvikDataType::tdtString:
    case TTarvikDataType::tdtResult:
        // The confirmation's text itself is not shown.
        if (answer->IsError)
            throw KorvexError(messageOr(answer->ErrorMessage, ANotChanged));
        return {};
    default:
        throw KorvexError(ANotChanged);
    }
}

// A date request ("SetDateOfTPV", "SetAssetsDate") on the worker thread: the date as the value line shows it, once
// the server took it. A refusal keeps the old value: the server's message is shown, or the general one.
QString setDateStep(const TSessionCall& ACall, const KorvexRequest& ARequest, const QString& AShown,
                    const QString& ANotChanged)
{
    // Unlike the change requests, this one sends no picked row.
    std::unique_ptr<TTarvikResult> answer = ACall.Execute(ARequest);
    if (!answer)
        throw KorvexError(ANotChanged);
    if (answer->IsError)
        throw KorvexError(messageOr(answer->ErrorMessage, ANotChanged));
    auto accepted = ResultAs<TTarvikResultBoolean>(answer);
    // A boolean false, or any answer that is not a boolean, is a refusal and gets the general
    // message.
    if (!accepted || !accepted->Result)
        throw KorvexError(ANotChanged);
    // The returned text was formed on the GUI thread, in the locale's short form.
    return AShown;
}

void setDate(TScreenContext& AContext, int ATag, const KorvexRequest& ARequest, QDate ADate)
{
    TScreenContext* context = &AContext;
    TTarvikRequestThread<QString>::Create(
        [call = TSessionCall(AContext.Session()), ARequest, shown = TSettings::ShortDateText(ADate),
         notChanged = AContext.Text(u"xLensNepodZmenPopisUdaje"_s)] {
            return setDateStep(call, ARequest, shown, notChanged);
        },
        [context, ATag](const QString& AShown) {
            // Only the row for ATag is updated and the other settings are not reloaded; with no
            // settings screen the result is dropped.
            if (auto* screen = context->Navigator().Find<TSettingsScreen>()) {
                if (TSettingsRowItem* row = screen->RowByTag(ATag))
                    row->SetValue(AShown);
            }
        },
        [context](const std::exception& failure) { showFailure(context, failure); }, &AContext.Requests());
}

void openPicker(TScreenContext& AContext, int ATag, QDate AFallback, void (*AOnChange)(TScreenContext&, QDate))
{
    auto* screen = AContext.Navigator().Find<TSettingsScreen>();
    if (!screen)
        return;
    const TSettingsRowItem* row = screen->RowByTag(ATag);
    // The picker starts at the row's date when its value line parses, and at AFallback otherwise.
    const QDate start = TSettings::StartDate(row ? row->Value() : QString(), AFallback);
    TScreenContext* context = &AContext;
    screen->OpenDatePicker(start, [context, AOnChange](QDate picked) { AOnChange(*context, picked); });
}

} // namespace

QString TSettings::DateTPVText(QDate ADate)
{
    // Day and month are not padded: day 5 of month 3 is written as 5-3- followed by the year,
    // whereas AssetsDateText writes 05-03-.
    return u"%1-%2-%3"_s.arg(ADate.day()).arg(ADate.month()).arg(ADate.year());
}

QString TSettings::AssetsDateText(QDate ADate)
{
    return ADate.toString(u"dd-MM-yyyy"_s);
}

namespace {
// The locale's short date format, with the year in full so that the text reads back as the same date.
QString shortDateFormat()
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // For example, a format of d.M.yy becomes d.M.yyyy, and a format that already holds yyyy is
    // left alone.
    if (!format.contains(u"yyyy"_s))
        format.replace(u"yy"_s, u"yyyy"_s);
    return format;
}
} // namespace

QString TSettings::ShortDateText(QDate ADate)
{
    return QLocale().toString(ADate, shortDateFormat());
}

QDate TSettings::ParseValueDate(const QString& AText)
{
    const QString text = AText.trimmed();
    if (text.isEmpty())
        return {};
    // The locale's short form is tried first, because setDate writes value lines in that form; the
    // wire date form comes next, and if neither parses, the result is an invalid date.
    const QDate local = QLocale().toDate(text, shortDateFormat());
    if (local.isValid())
        return local;
    const std::optional<TDateTime> wire = RegionalFormats::ParseWireDateTime(text.toStdString(), TFieldType::ftDate);
    return wire ? wire->toQDateTime().date() : QDate();
}

QDate TSettings::StartDate(const QString& AValueLine, QDate AFallback)
{
    const QDate parsed = ParseValueDate(AValueLine);
    return parsed.isValid() ? parsed : AFallback;
}

void TSettings::ShowSettings(TScreenContext& AContext)
{
    TScreenContext* context = &AContext;
    TTarvikRequestThread<TSettingsValues>::Create(
        [call = TSessionCall(AContext.Session()), noData = AContext.Text(u"xLensNepodNacistData"_s)] {
            return getSettingsStep(call, noData);
        },
        [context](const TSettingsValues& AValues) {
            auto* screen = context->Navigator().Find<TSettingsScreen>();
            // With no settings screen, the values are dropped and nothing is shown.
            if (!screen)
                return;
            for (const auto& [tag, value] : AValues) {
                if (TSettingsRowItem* row = screen->RowByTag(tag))
                    row->SetValue(value);
            }
            // The screen is shown only after its rows hold the new values.
            context->Navigator().SetActivePage(screen);
        },
        [context](const std::exception& failure) { showFailure(context, failure); }, &AContext.Requests());
}

void TSettings::ChangeMetaData(TScreenContext& AContext, const QString& AName)
{
    TSession& session = AContext.Session();
    // The kind includes the parameter's name, so a row picked for one parameter's list is never
    // sent with another parameter's change.
    const QString kind = u"MetaData"_s + AName;
    // The row picked for this parameter's list goes with this request only.
    std::optional<ordered_json> response;
    if (session.PendingTransport.Kind == kind)
        response = std::move(session.PendingResponse);
    // Always cleared, so a stale pick never rides along on a later request.
    session.PendingResponse.reset();
    TScreenContext* context = &AContext;
    TTarvikRequestThread<TChangeAnswer>::Create(
        [call = TSessionCall(session), request = KorvexRequests::ChangeMetaData(AName), response,
         notChanged = AContext.Text(u"xLensNepodZmenPopisUdaje"_s)] {
            return changeStep(call, request, response, notChanged);
        },
        [context, AName, kind](TChangeAnswer AAnswer) {
            TSession& s = context->Session();
            if (AAnswer.relogin) {
                context->Navigator().ShowStartScreen();
                context->Requests().ShowError(context->Text(u"xLensNepodZmenPopisUdaje"_s));
                return;
            }
            if (AAnswer.question) {
                s.PendingTransport = {std::move(AAnswer.question), kind,
                                      [context, AName] { TSettings::ChangeMetaData(*context, AName); }};
                s.PendingResponse.reset();
                TBrowse::ShowTransportBrowse(*context);
                return;
            }
            if (s.PendingTransport.Kind == kind)
                s.PendingTransport = {};
            // After a change, all parameters are fetched again and the settings screen is shown
            // anew.
            ShowSettings(*context);
        },
        [context](const std::exception& failure) { showFailure(context, failure); }, &AContext.Requests());
}

void TSettings::ChangeDateOfTPV1(TScreenContext& AContext)
{
    // An empty or unreadable TPV date starts the picker at yesterday; the assets date below starts
    // at today.
    openPicker(AContext, SettingsRows::DateOfTPVTag, QDate::currentDate().addDays(-1), &OnChangeDateOfTPV);
}

void TSettings::OnChangeDateOfTPV(TScreenContext& AContext, QDate ADate)
{
    setDate(AContext, SettingsRows::DateOfTPVTag, KorvexRequests::SetDateOfTPV(DateTPVText(ADate)), ADate);
}

void TSettings::ChangeAssetsDate(TScreenContext& AContext)
{
    openPicker(AContext, SettingsRows::AssetsDateTag, QDate::currentDate(), &OnChangeAssetsDate);
}

void TSettings::OnChangeAssetsDate(TScreenContext& AContext, QDate ADate)
{
    setDate(AContext, SettingsRows::AssetsDateTag, KorvexRequests::SetAssetsDate(AssetsDateText(ADate)), ADate);
}

void TSettings::GetAbout(TScreenContext& AContext)
{
    TScreenContext* context = &AContext;
    TTarvikRequestThread<QImage>::Create(
        [call = TSessionCall(AContext.Session()), noWindow = AContext.Text(u"xLensNepodZiskatOkno"_s)] {
            std::unique_ptr<TTarvikResult> answer = call.Execute(KorvexRequests::About());
            if (!answer)
                throw KorvexError(noWindow);
            if (answer->IsError)
                throw KorvexError(messageOr(answer->ErrorMessage, noWindow));
            auto stream = ResultAs<TTarvikResultStream>(answer);
            if (!stream)
                throw KorvexError(noWindow);
            // The picture is decoded on the worker, so a bad or oversized picture fails with the
            // window message and the about screen keeps the picture it has.
            return ServerPicture::Decode(stream->Result, noWindow);
        },
        [context](const QImage& APicture) {
            // With no about screen, the picture is dropped.
            if (auto* about = context->Navigator().Find<TAboutScreen>())
                about->SetServerPicture(APicture);
        },
        [context](const std::exception& failure) { showFailure(context, failure); }, &AContext.Requests());
}
