/*
 * Provides the two media entries of a record detail, a picture and a PDF document. Both build on
 * the common detail item: they take over its content area and show a share button. The picture
 * entry decodes the bytes at once, throws a KorvexError when they are not a picture, and shows a
 * copy scaled to the detail's width. The PDF entry keeps the raw bytes and reads them through a
 * buffer into a QPdfDocument shown in a QPdfView. When the document cannot be read, it shows a
 * message instead of the view. Both share actions run inside Guarded.
 */
#include "browse/BrowseTexts.h"
#include "browse/DetailImages.h"
#include "browse/TListBoxItemTALNBrowseDetail.h"
#include "browse/TListViewItemTALNBrowse.h"
#include "protocol/KorvexError.h"
#include "screens/HandOnFolder.h"
#include "screens/ScreenTexts.h"
#include "screens/TScreenContext.h"

#include <QBuffer>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QPdfDocument>
#include <QPdfView>

#include <algorithm>

using namespace Qt::StringLiterals;

// ---- Pictures ----------------------------------------------------------------------------------------------------

TListBoxItemTALNBrowseDetailImage::TListBoxItemTALNBrowseDetailImage(TScreenContext& AContext, int AMaxWidth,
                                                                     const QByteArray& AStream,
                                                                     const QString& ADescription)
    : TListBoxItemTALNBrowseDetail(AContext, ADescription)
{
    // The format is taken from the bytes themselves.
    m_image = QImage::fromData(AStream);
    if (m_image.isNull() || m_image.width() <= 0)
        throw KorvexError(AContext.Text(ScreenTexts::PictureUnreadable.toString()).arg(ADescription));
    // The picture replaces the text value, so the value label is hidden.
    Value()->hide();
    ShowButton(DetailImages::Png, &BrowseTexts::SharePicture);
    // At the detail's width, never enlarged beyond the picture's own size.
    const int width = std::clamp(AMaxWidth, 1, m_image.width());
    // The height keeps the picture's proportions, and the product is taken in 64 bits so large
    // pictures cannot overflow int. For example, a 1200×800 picture at a maximum width of 300
    // gives 300×200. With a maximum of 2000 the width is capped at 1200. A 1000×1 strip at 300
    // would round down to height 0, so it gets 1.
    const int height = std::max(1, int(qint64(m_image.height()) * width / m_image.width()));
    m_picture = new QLabel(m_content);
    m_picture->setObjectName(u"imgDetailPicture"_s);
    m_picture->setPixmap(QPixmap::fromImage(m_image.scaled(width, height, Qt::KeepAspectRatio,
                                                           Qt::SmoothTransformation)));
    m_picture->setFixedSize(width, height);
    m_picture->setAccessibleName(ADescription);
    m_content->layout()->addWidget(m_picture);
    m_content->show();
}

void TListBoxItemTALNBrowseDetailImage::ButtonClicked()
{
    // The decoded image is shared, not the original bytes, and it is offered with the JPEG type.
    Guarded([this] { TListViewItemTALNBrowse::ShareImage(Context(), m_image, u"image/jpeg"_s); });
}

// ---- Documents ---------------------------------------------------------------------------------------------------

TListBoxItemTALNBrowseDetailPDF::TListBoxItemTALNBrowseDetailPDF(TScreenContext& AContext, int AMaxHeight,
                                                                 const QByteArray& AStream,
                                                                 const QString& ADescription)
    : TListBoxItemTALNBrowseDetail(AContext, ADescription), m_bytes(AStream)
{
    ShowButton(DetailImages::Pdf, &BrowseTexts::ShareDocument);
    m_buffer = new QBuffer(this);
    // The buffer reads from the entry's own m_bytes, which live as long as the entry, so the
    // document's data source stays valid.
    m_buffer->setData(m_bytes);
    m_buffer->open(QIODevice::ReadOnly);
    m_document = new QPdfDocument(this);
    m_document->load(m_buffer);
    // A PDF that fails to load, or that loads with no pages, is treated as unreadable.
    if (m_document->status() == QPdfDocument::Status::Error || m_document->pageCount() <= 0) {
        Value()->setWordWrap(true);
        Value()->setText(AContext.Text(ScreenTexts::DocumentUnreadable.toString()));
        // The message is also announced so screen-reader users hear that the document could not be
        // shown.
        Announce(Value()->text());
        return;
    }
    m_view = new QPdfView(m_content);
    m_view->setObjectName(u"wbDetailPdf"_s);
    m_view->setDocument(m_document);
    m_view->setPageMode(QPdfView::PageMode::MultiPage);
    m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    m_view->setAccessibleName(ADescription);
    // Leaves 250 pixels of the available height for the rest of the detail, but never goes below
    // 300. For example, 800 gives 550, and 500 gives 300.
    m_view->setFixedHeight(std::max(300, AMaxHeight - 250));
    m_content->layout()->addWidget(m_view);
    m_content->show();
}

TListBoxItemTALNBrowseDetailPDF::~TListBoxItemTALNBrowseDetailPDF()
{
    // The view paints from the document, and the document reads from the buffer: gone in that order.
    delete m_view;
    delete m_document;
    delete m_buffer;
}

QString TListBoxItemTALNBrowseDetailPDF::ShareFilePath() const
{
    // The name is fixed, so each share overwrites the file from the previous one.
    return QDir(HandOnFolder::PathIn(Context().DataFolderPath())).filePath(u"temp.pdf"_s);
}

void TListBoxItemTALNBrowseDetailPDF::ButtonClicked()
{
    Guarded([this] {
        // This is the same folder check and message that BrowseExport::HandOnPath makes, here with
        // temp.pdf as the file name.
        if (HandOnFolder::Ensure(Context().DataFolderPath()).isEmpty())
            throw KorvexError(Context().Text(ScreenTexts::FileWriteFailed.toString())
                                  .arg(u"temp.pdf"_s, QDir::toNativeSeparators(HandOnFolder::PathIn(Context().DataFolderPath()))));
        // The original bytes are written and then shared from that file with the PDF type.
        TListViewItemTALNBrowse::WriteFile(ShareFilePath(), m_bytes);
        TListViewItemTALNBrowse::ShareFile(Context(), ShareFilePath(), u"application/pdf"_s);
    });
}
