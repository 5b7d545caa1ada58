#pragma once

#include <QFrame>
#include <QImage>
#include <QLabel>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

// A picture field of the editor: shows the picture scaled to its width and keeps it whole for sending.
class TEditorPicture final : public QLabel
{
    Q_OBJECT

public:
    explicit TEditorPicture(QWidget* AParent);
    void SetImage(const QImage& AImage);
    [[nodiscard]] const QImage& Image() const { return m_image; }

protected:
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    void showScaled();
    QImage m_image;
};

// A date field: a one-line edit taking d.m.yyyy as typed, and a calendar button beside it. Empty means no
// date.
class TEditorDateEdit final : public QWidget
{
    Q_OBJECT

public:
    explicit TEditorDateEdit(QWidget* AParent);
    [[nodiscard]] QLineEdit* Edit() const { return m_edit; }
    [[nodiscard]] QToolButton* CalendarButton() const { return m_button; }
    [[nodiscard]] QString Text() const;
    void SetText(const QString& AText);

private:
    void openCalendar();
    QLineEdit* m_edit = nullptr;
    QToolButton* m_button = nullptr;
};

// One row of the editor: the item's caption above the control its type asks for. The row's tag is the item
// type; exactly the members its type uses are set.
class TEditorRow final : public QFrame
{
    Q_OBJECT

public:
    TEditorRow(int AType, const QString& ACaption, QWidget* AParent);

    [[nodiscard]] int Tag() const { return m_type; }
    [[nodiscard]] const QString& Caption() const { return m_caption; }
    [[nodiscard]] QLabel* CaptionLabel() const { return m_label; }
    // The place of the row's controls, beneath the caption.
    [[nodiscard]] QWidget* Body() const { return m_body; }

    QLineEdit* Edit = nullptr;           // types 0 and 1, one line; the time of type 8
    QPlainTextEdit* Memo = nullptr;      // types 0 and 1, long texts
    QCheckBox* Check = nullptr;          // type 3
    QLabel* Note = nullptr;              // types 4, 5 and 7
    TEditorPicture* Picture = nullptr;   // type 6
    QToolButton* FileButton = nullptr;   // type 6
    TEditorDateEdit* Date = nullptr;     // types 2 and 8
    QComboBox* Combo = nullptr;          // type 9
    QToolButton* SelectButton = nullptr; // type 9

private:
    int m_type = 0;
    QString m_caption;
    QLabel* m_label = nullptr;
    QWidget* m_body = nullptr;
};
