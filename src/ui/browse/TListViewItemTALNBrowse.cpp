/*
 * Writes exports into the documents folder and hands them on. The exports are a CSV text built
 * straight from a result table, a calendar file made from an event name and a date, and pictures
 * that are encoded in memory before they are written. Every file goes through writeWhole, which
 * commits through QSaveFile and throws KorvexError on any failure. ShareFile asks in a
 * window-modal box whether to save or open a file. Saving goes through an asynchronous save dialog
 * that copies the file to the chosen target and shows a copy failure as a message instead of
 * throwing it.
 */
#include "browse/TListViewItemTALNBrowse.h"

#include "protocol/KorvexError.h"
#include "screens/Dialogs.h"
#include "screens/OpenUrl.h"
#include "screens/ScreenTexts.h"
#include "screens/TScreenContext.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <charconv>

using namespace Qt::StringLiterals;

namespace {

// The user's documents folder, where exports go; the home folder stands in when the system names none.
QString documentsFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    // mkpath creates the folder when it is missing, so writes into it don't fail for want of the
    // folder.
    QDir().mkpath(folder);
    return folder;
}

QString timeStamp()
{
    // The stamp has one-second resolution, so two exports of the same kind within one second get
    // the same name.
    return QDateTime::currentDateTime().toString(u"yyyyMMddHHmmss"_s);
}

// Writes the bytes whole: the file appears complete or not at all. A failure names the file and the reason.
void writeWhole(const QString& APath, const QByteArray& ABytes)
{
    QSaveFile file(APath);
    // The byte count is checked as well as the commit, so a short write also throws. An
    // uncommitted QSaveFile leaves any existing file at the path untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(ABytes) != ABytes.size() || !file.commit())
        throw KorvexError(u"%1: %2"_s.arg(QDir::toNativeSeparators(APath), file.errorString()));
}

// A calendar line folded at 75 octets, continuation lines starting with a space; never inside a UTF-8 sequence.
QByteArray folded(const QByteArray& ALine)
{
    constexpr int limit = 75;
    QByteArray out;
    int lineLength = 0;
    for (qsizetype at = 0; at < ALine.size();) {
        qsizetype length = 1;
        const auto lead = static_cast<unsigned char>(ALine[at]);
        // The lead byte gives the length of its sequence: 0xF0 and above is 4, 0xE0 and above is
        // 3, 0xC0 and above is 2, and anything else is 1. The whole sequence then moves as one
        // piece.
        if (lead >= 0xF0)
            length = 4;
        else if (lead >= 0xE0)
            length = 3;
        else if (lead >= 0xC0)
            length = 2;
        // A sequence cut short at the end of the line is taken only as far as it goes.
        length = std::min(length, ALine.size() - at);
        // The space that starts a continuation line counts as one octet. For example, 80 ASCII
        // octets become 75, then CR LF and a space, then the last 5.
        if (lineLength + length > limit) {
            out += "\r\n ";
            lineLength = 1;
        }
        out += ALine.mid(at, length);
        lineLength += int(length);
        at += length;
    }
    return out + "\r\n";
}

void copyInto(const TScreenContext& AContext, const QString& ASource, const QString& ATarget)
{
    // Choosing the file itself as the target copies nothing.
    if (QFileInfo(ASource) == QFileInfo(ATarget))
        return;
    try {
        QFile source(ASource);
        if (!source.open(QIODevice::ReadOnly))
            throw KorvexError(u"%1: %2"_s.arg(QDir::toNativeSeparators(ASource), source.errorString()));
        writeWhole(ATarget, source.readAll());
    } catch (const KorvexError& failure) {
        AContext.ShowMessage(AContext.Text(ScreenTexts::FileWriteFailed.toString())
                                 .arg(QFileInfo(ATarget).fileName(), failure.message()),
                             u"MessageShareFailed"_s);
    }
}

// The save dialog, preset to the documents folder and the file's name.
void offerSaving(const TScreenContext& AContext, const QString& AFilePath)
{
    QWidget* window = &AContext.Window();
    const QString name = QFileInfo(AFilePath).fileName();
    auto* dialog = new QFileDialog(window, AContext.Text(ScreenTexts::ShareSave.toString()),
                                   QDir(documentsFolder()).filePath(name));
    dialog->setObjectName(u"DialogShareSave"_s);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // Qt's own dialog: window-modal and asynchronous on every platform, in the interface language.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const TScreenContext* context = &AContext;
    // The window is the connection's context object, so the copy runs only while the window
    // exists.
    QObject::connect(dialog, &QFileDialog::fileSelected, window,
                     [context, AFilePath](const QString& target) { copyInto(*context, AFilePath, target); });
    dialog->open();
}

void appendQuoted(QString& AOut, const QString& AText)
{
    AOut += u'"';
    // Quotes inside are doubled, so a"b is written "a""b".
    if (AText.contains(u'"')) {
        QString doubled = AText;
        AOut += doubled.replace(u"\""_s, u"\"\""_s);
    } else {
        AOut += AText;
    }
    AOut += u'"';
}

void appendLatin1(QString& AOut, const char* ABegin, const char* AEnd)
{
    AOut += QLatin1String(ABegin, qsizetype(AEnd - ABegin));
}

void appendNumber(QString& AOut, qint64 AValue, int AMinDigits = 1)
{
    char buffer[24];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, AValue);
    if (error != std::errc())
        return;
    // Pads with zeros up to AMinDigits. A minute of 5 with two digits gives 05, and a year of 987
    // with four digits gives 0987.
    for (qsizetype pad = AMinDigits - (end - buffer); pad > 0; --pad)
        AOut += u'0';
    appendLatin1(AOut, buffer, end);
}

// A value's plain text (as ResultTable::PlainText gives it) appended quoted, without a text made for each cell: a
// 20,000-row browse is written in about the time its answer took to decode.
void appendValue(QString& AOut, const ResultTable& ATable, int ARow, int AField)
{
    const FieldValue& value = ATable.value(ARow, AField);
    if (const auto* text = std::get_if<QString>(&value)) {
        appendQuoted(AOut, *text);
        return;
    }
    AOut += u'"';
    if (const auto* number = std::get_if<qint64>(&value)) {
        appendNumber(AOut, *number);
    } else if (const auto* real = std::get_if<double>(&value)) {
        char buffer[32];
        // to_chars gives the shortest text that reads back as the same value. The point then
        // becomes a comma, so 2.5 is written 2,5.
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, *real);
        if (error == std::errc()) {
            std::replace(buffer, end, '.', ',');
            appendLatin1(AOut, buffer, end);
        }
    } else if (const auto* flag = std::get_if<bool>(&value)) {
        AOut += *flag ? u"True"_s : u"False"_s;
    } else if (const auto* when = std::get_if<TDateTime>(&value)) {
        // Date fields give day.month.year, and time fields give only the time. Other date-time
        // values add the time unless it is midnight. Day, month and hour have no padding, while
        // minutes and seconds take two digits, as in 9:05:00.
        const TFieldType type = ATable.field(AField).dataType;
        const QTime time = when->time();
        if (type != TFieldType::ftTime) {
            const QDate date = when->date();
            appendNumber(AOut, date.day());
            AOut += u'.';
            appendNumber(AOut, date.month());
            AOut += u'.';
            appendNumber(AOut, date.year(), 4);
        }
        if (type == TFieldType::ftTime || (type != TFieldType::ftDate && time != QTime(0, 0))) {
            if (type != TFieldType::ftTime)
                AOut += u' ';
            appendNumber(AOut, time.hour());
            AOut += u':';
            appendNumber(AOut, time.minute(), 2);
            AOut += u':';
            appendNumber(AOut, time.second(), 2);
        }
    } else if (!IsNull(value)) {
        AOut += ATable.PlainText(ARow, AField); // bytes, as Base64: no quotes in them
    }
    AOut += u'"';
}

} // namespace

bool TListViewItemTALNBrowse::LeftOutOfCsv(const ResultField& AField)
{
    // Hidden fields, invisible fields and the large-object types below never reach the CSV.
    if (!AField.visible || AField.isHidden())
        return true;
    switch (AField.dataType) {
    case TFieldType::ftBlob:
    case TFieldType::ftMemo:
    case TFieldType::ftWideMemo:
    case TFieldType::ftFmtMemo:
    case TFieldType::ftGraphic:
    case TFieldType::ftParadoxOle:
    case TFieldType::ftDBaseOle:
    case TFieldType::ftTypedBinary:
    case TFieldType::ftOraBlob:
    case TFieldType::ftOraClob:
    case TFieldType::ftBytes:
    case TFieldType::ftVarBytes:
    case TFieldType::ftStream:
        return true;
    default:
        return false;
    }
}

QString TListViewItemTALNBrowse::CsvText(const ResultTable& ADataSet, QChar ASeparator)
{
    std::vector<int> columns;
    for (int field = 0; field < ADataSet.fieldCount(); ++field) {
        if (!LeftOutOfCsv(ADataSet.field(field)))
            columns.push_back(field);
    }
    const int lastField = ADataSet.fieldCount() - 1;
    QString text;
    for (int field : columns) {
        const ResultField& f = ADataSet.field(field);
        appendQuoted(text, f.displayLabel.isEmpty() ? f.name : f.displayLabel);
        if (field != lastField)
            text += ASeparator;
    }
    text += u"\r\n"_s;
    const int records = ADataSet.RecordCount();
    // The header's length is kept so that the reserve below can measure the first record line
    // alone.
    const qsizetype header = text.size();
    for (int row = 0; row < records; ++row) {
        for (int field : columns) {
            appendValue(text, ADataSet, row, field);
            if (field != lastField)
                text += ASeparator;
        }
        text += u"\r\n"_s;
        // A guess from the first row, so the text grows once or twice rather than a few hundred times.
        if (row == 0)
            text.reserve(header + (text.size() - header) * qsizetype(records) * 5 / 4);
    }
    return text;
}

void TListViewItemTALNBrowse::SaveFileAs(TScreenContext& AContext, const QString& AFilePath)
{
    offerSaving(AContext, AFilePath);
}

void TListViewItemTALNBrowse::WriteFile(const QString& APath, const QByteArray& ABytes)
{
    writeWhole(APath, ABytes);
}

QString TListViewItemTALNBrowse::RfcText(const QString& AText)
{
    QString text;
    text.reserve(AText.size());
    for (qsizetype at = 0; at < AText.size(); ++at) {
        const QChar c = AText[at];
        // For example, a;b,c becomes a\;b\,c.
        if (c == u'\\' || c == u';' || c == u',') {
            text += u'\\';
            text += c;
        } else if (c == u'\r' || c == u'\n') {
            text += u"\\n"_s;
            // CR LF counts as one break, and a lone CR or a lone LF is also one break.
            if (c == u'\r' && at + 1 < AText.size() && AText[at + 1] == u'\n')
                ++at; // one break, written once
        } else {
            text += c;
        }
    }
    return text;
}

QByteArray TListViewItemTALNBrowse::ICalText(const QString& AEventName, TDateTime ADate)
{
    // The same stamp serves as both DTSTART and DTEND, so the event has no length.
    const QString when = ADate.toQDateTime().toString(u"yyyyMMdd'T'HHmmss"_s);
    const QStringList lines{
        u"BEGIN:VCALENDAR"_s,
        u"VERSION:2.0"_s,
        u"BEGIN:VTIMEZONE"_s,
        u"TZID:Central Europe Standard Time"_s,
        u"BEGIN:STANDARD"_s,
        u"DTSTART:16011028T030000"_s,
        u"RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=10"_s,
        u"TZOFFSETFROM:+0200"_s,
        u"TZOFFSETTO:+0100"_s,
        u"END:STANDARD"_s,
        u"BEGIN:DAYLIGHT"_s,
        u"DTSTART:16010325T020000"_s,
        u"RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=3"_s,
        u"TZOFFSETFROM:+0100"_s,
        u"TZOFFSETTO:+0200"_s,
        u"END:DAYLIGHT"_s,
        u"END:VTIMEZONE"_s,
        u"BEGIN:VEVENT"_s,
        u"STATUS:TENTATIVE"_s,
        u"DTSTART;TZID=\"Central Europe Standard Time\":"_s + when,
        u"DTEND;TZID=\"Central Europe Standard Time\":"_s + when,
        u"SUMMARY:"_s + RfcText(AEventName),
        u"DESCRIPTION:Vygenerováno aplikací TARVIK Lens."_s,
        u"CLASS:PRIVATE"_s,
        u"END:VEVENT"_s,
        u"END:VCALENDAR"_s,
    };
    QByteArray text;
    for (const QString& line : lines)
        text += folded(line.toUtf8());
    return text;
}

QString TListViewItemTALNBrowse::DataSetToCSV(const ResultTable& ADataSet, QChar ASeparator)
{
    const QString path = QDir(documentsFolder()).filePath(u"LensExport%1.csv"_s.arg(timeStamp()));
    // The locale's own 8-bit encoding, as spreadsheets of this system read a CSV file without asking.
    writeWhole(path, CsvText(ADataSet, ASeparator).toLocal8Bit());
    return path;
}

QString TListViewItemTALNBrowse::DateSetToiCal(const QString& AEventName, TDateTime ADate)
{
    const QString path = QDir(documentsFolder()).filePath(u"LensExport%1.ics"_s.arg(timeStamp()));
    writeWhole(path, ICalText(AEventName, ADate));
    return path;
}

void TListViewItemTALNBrowse::ShareImage(TScreenContext& AContext, const QImage& AImage, const QString& AMediaType)
{
    QString mediaType = AMediaType;
    // The extension is the part after the slash, so image/png gives png. A type without a slash,
    // or with nothing after it, becomes jpg with image/jpeg.
    QString extension = AMediaType.section(u'/', 1, 1);
    if (!AMediaType.contains(u'/') || extension.isEmpty()) {
        extension = u"jpg"_s;
        mediaType = u"image/jpeg"_s;
    }
    const QString path = QDir(documentsFolder()).filePath(u"LensExport%1.%2"_s.arg(timeStamp(), extension));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The writer chooses its format from the extension, so an extension Qt cannot write makes
    // write() fail, and that throws below.
    QImageWriter writer(&buffer, extension.toLatin1());
    QImage image = AImage;
    if (image.hasAlphaChannel()
        && (extension == u"jpeg"_s || extension == u"jpg"_s)) {
        // JPEG has no transparency: a transparent logo goes on white rather than on black.
        image = QImage(AImage.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.drawImage(0, 0, AImage);
    }
    // A null image also throws, with the path and the writer's message.
    if (image.isNull() || !writer.write(image))
        throw KorvexError(u"%1: %2"_s.arg(QDir::toNativeSeparators(path), writer.errorString()));
    // The file is written whole only after encoding has succeeded, so a failed encoding leaves no
    // file behind.
    writeWhole(path, bytes);
    ShareFile(AContext, path, mediaType);
}

bool TListViewItemTALNBrowse::ShareFile(TScreenContext& AContext, const QString& AFilePath, const QString&)
{
    QWidget* window = &AContext.Window();
    const QString name = QFileInfo(AFilePath).fileName();
    auto* box = new QMessageBox(QMessageBox::Question, window->windowTitle(),
                                AContext.Text(ScreenTexts::ShareQuestion.toString()).arg(name),
                                QMessageBox::Cancel, window);
    box->setObjectName(u"MessageShareFile"_s);
    QPushButton* save = box->addButton(AContext.Text(ScreenTexts::ShareSave.toString()), QMessageBox::AcceptRole);
    save->setObjectName(u"btnShareSave"_s);
    QPushButton* open = box->addButton(AContext.Text(ScreenTexts::ShareOpen.toString()), QMessageBox::AcceptRole);
    open->setObjectName(u"btnShareOpen"_s);
    box->setDefaultButton(open);
    Dialogs::UseInterfaceTexts(AContext, *box);
    box->setWindowModality(Qt::WindowModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    const TScreenContext* context = &AContext;
    // Runs when the box closes. Cancel matches neither button, so nothing happens, and an open
    // failure is reported by message.
    QObject::connect(box, &QMessageBox::finished, window, [context, box, save, open, AFilePath](int) {
        if (box->clickedButton() == save) {
            offerSaving(*context, AFilePath);
        } else if (box->clickedButton() == open && !OpenUrl::Open(AFilePath)) {
            context->ShowMessage(context->Text(ScreenTexts::FileOpenFailed.toString())
                                     .arg(QDir::toNativeSeparators(AFilePath)),
                                 u"MessageShareFailed"_s);
        }
    });
    box->open();
    return true;
}
