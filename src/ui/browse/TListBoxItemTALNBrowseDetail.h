#pragma once

#include "protocol/ResultTable.h"
#include "protocol/TDateTime.h"

#include <QByteArray>
#include <QFrame>
#include <QImage>

class QBuffer;
class QLabel;
class QPdfDocument;
class QPdfView;
class QToolButton;
class TScreenContext;

// What a value of a record is, for the detail to show it and offer its button.
enum class TSmartFieldType {
    stfUnknown, stfPDF, stfJPG, stfPNG, stfMemo, stfURL, stfEmail, stfLocation, stfPhone, stfICO, stfDate
};

// One entry of a record's detail: the field's caption above its value, and on the right a button that acts on the
// value (hidden for plain text). The value can be selected with the mouse and copied; the entry is announced as
// its caption and value.
class TListBoxItemTALNBrowseDetail : public QFrame
{
    Q_OBJECT

public:
    static constexpr int EntryHeight = 55;

    // A plain text entry. Line breaks of any convention show as separate lines; the entry grows to fit the value
    // wrapped at the list's width.
    TListBoxItemTALNBrowseDetail(TScreenContext& AContext, const QString& AValue, const QString& ADescription);

    // How a field's value is shown: strings by the field's name (a non-empty "ICO" is a company number) or by the
    // kind of link they are; dates and date-times as calendar dates (not times alone); blobs over 10 bytes by their
    // first bytes (PDF, PNG, JPEG); anything else as text.
    [[nodiscard]] static TSmartFieldType GetSmartFieldType(const ResultField& AField, const FieldValue& AValue);
    [[nodiscard]] static bool IsSmartFieldImage(TSmartFieldType AType);

    [[nodiscard]] QLabel* Description() const { return m_description; }
    [[nodiscard]] QLabel* Value() const { return m_value; }
    [[nodiscard]] QToolButton* ActionButton() const { return m_button; }
    // Shows the value in the brand colour and bold: the record's title.
    void Highlight();
    // Names the button again in another interface language.
    void RefreshTexts(int ALanguage);

protected:
    // The bare entry: caption, an empty value and a hidden button.
    TListBoxItemTALNBrowseDetail(TScreenContext& AContext, const QString& ADescription);
    // Shows the button with glyph AGlyph of the detail images, named for screen readers by AName in the interface
    // language.
    void ShowButton(int AGlyph, QString (*AName)(int ALanguage));
    // The entry's name for screen readers: its caption and value.
    void Announce(const QString& AValue);
    [[nodiscard]] TScreenContext& Context() const { return m_context; }
    // Runs a button's work; a failure reaches the user as a message.
    void Guarded(const std::function<void()>& AWork) const;
    virtual void ButtonClicked() {}

    QWidget* m_content = nullptr; // where a document or a picture goes, below the caption

private:
    TScreenContext& m_context;
    QLabel* m_description = nullptr;
    QLabel* m_value = nullptr;
    QToolButton* m_button = nullptr;
    QString (*m_buttonName)(int) = nullptr;
};

// A link of any kind: web, e-mail, telephone, company register lookup. The button opens it with the system's
// handler; a link the system cannot open is reported.
class TListBoxItemTALNBrowseDetailURL final : public TListBoxItemTALNBrowseDetail
{
    Q_OBJECT

public:
    TListBoxItemTALNBrowseDetailURL(TScreenContext& AContext, TSmartFieldType AFieldType, const QString& ALink,
                                    const QString& AValue, const QString& ADescription);
    [[nodiscard]] const QString& Link() const { return m_link; }

protected:
    void ButtonClicked() override;

private:
    QString m_link;
};

// A date: the button writes a calendar event named after the record's title at this date and shares the file.
class TListBoxItemTALNBrowseDetailDate final : public TListBoxItemTALNBrowseDetail
{
    Q_OBJECT

public:
    TListBoxItemTALNBrowseDetailDate(TScreenContext& AContext, const QString& AEventName, TDateTime ADate,
                                     const QString& AValue, const QString& ADescription);
    [[nodiscard]] TDateTime FDate() const { return m_date; }
    [[nodiscard]] const QString& FEventName() const { return m_eventName; }

protected:
    void ButtonClicked() override;

private:
    TDateTime m_date;
    QString m_eventName;
};

// A picture at the detail's width (never enlarged). The button shares it as a JPEG file. A picture that does not
// decode fails the construction with a message naming the field.
class TListBoxItemTALNBrowseDetailImage final : public TListBoxItemTALNBrowseDetail
{
    Q_OBJECT

public:
    TListBoxItemTALNBrowseDetailImage(TScreenContext& AContext, int AMaxWidth, const QByteArray& AStream,
                                      const QString& ADescription);
    [[nodiscard]] const QImage& Picture() const { return m_image; }
    [[nodiscard]] QLabel* ImageControl() const { return m_picture; }

protected:
    void ButtonClicked() override;

private:
    QImage m_image;
    QLabel* m_picture = nullptr;
};

// A PDF document shown in place, page by page at the detail's width; read from memory, so no copy of the business
// document is left in a temporary folder. The button hands the document on as "temp.pdf" from the program's own
// folder. A document that does not open says so in the entry and can still be shared.
class TListBoxItemTALNBrowseDetailPDF final : public TListBoxItemTALNBrowseDetail
{
    Q_OBJECT

public:
    TListBoxItemTALNBrowseDetailPDF(TScreenContext& AContext, int AMaxHeight, const QByteArray& AStream,
                                    const QString& ADescription);
    ~TListBoxItemTALNBrowseDetailPDF() override;
    [[nodiscard]] const QByteArray& Bytes() const { return m_bytes; }
    [[nodiscard]] QPdfDocument* Document() const { return m_document; }
    [[nodiscard]] QPdfView* View() const { return m_view; }
    // The file the button writes: temp.pdf in the program's own folder under the data folder.
    [[nodiscard]] QString ShareFilePath() const;

protected:
    void ButtonClicked() override;

private:
    QByteArray m_bytes;
    QBuffer* m_buffer = nullptr;
    QPdfDocument* m_document = nullptr;
    QPdfView* m_view = nullptr;
};
