/*
 * Carries out the text field's editing operations on the edit field's own selection calls. The
 * style toggles read the selection's current state and set its opposite; the colour goes through
 * DialogService, and a cancelled dialog changes nothing. Styled files move as Latin-1 RTF bytes
 * through FolderItem, and loading falls back to UTF-8 plain text. Printing clones the document
 * into pages sized from a PrinterSetup that the field keeps and makes on the first print.
 * TE_Content sends the text through QStringEncoder and QStringDecoder and gives the input back on
 * any trouble.
 */
#include "controls/EditTimersEvents.h"

#include "platform/DialogService.h"
#include "platform/RuntimeException.h"

#include <QPrinter>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextDocument>
#include <memory>

const QString EditTimersEvents::kColorPrompt = QStringLiteral("Choose a new color for the selected text");

EditTimersEvents::EditTimersEvents(QWidget* parent) : EditField(parent) {}

void EditTimersEvents::TE_Color() {
    DialogService::ColorRequest request;
    request.initial = selTextColor();
    request.prompt = kColorPrompt;
    request.parent = window();
    // chooseColor gives no value when the user cancels, and the selection then keeps its colour.
    if (const std::optional<QColor> chosen = DialogService::current().chooseColor(request))
        setSelTextColor(*chosen);
}

void EditTimersEvents::TE_Font(const QString& name) {
    setSelTextFont(name);
}

void EditTimersEvents::TE_StyleBold() {
    // Sets the opposite of what selBold reports, so two calls in a row give back the first state.
    setSelBold(!selBold());
}

void EditTimersEvents::TE_SelectAll() {
    // A selection from 0 over textLength characters covers the whole text.
    setSelStart(0);
    setSelLength(textLength());
}

void EditTimersEvents::TE_Size(std::int32_t size) {
    setSelTextSize(size);
}

void EditTimersEvents::TE_StyleUnderline() {
    setSelUnderline(!selUnderline());
}

void EditTimersEvents::TE_StyleItalic() {
    setSelItalic(!selItalic());
}

void EditTimersEvents::TE_StylePlain() {
    // Each style is switched off rather than toggled, so a selection that is already plain stays
    // plain.
    setSelBold(false);
    setSelItalic(false);
    setSelUnderline(false);
}

void EditTimersEvents::TE_Clear() {
    setText(QString());
}

void EditTimersEvents::TE_Cut() {
    cut();
}

void EditTimersEvents::TE_Paste() {
    paste();
}

void EditTimersEvents::TE_Copy() {
    copy();
}

void EditTimersEvents::TE_SaveStyled(const FolderItemPtr& file) {
    if (!file)
        return;
    if (textLength() == 0) {
        file->writeAll(QByteArray()); // an empty text is an empty file; a failure here is no error
        return;
    }
    // toLatin1 makes one byte of each character, the same mapping TE_LoadStyled reads back with
    // fromLatin1.
    if (!file->writeAll(styledTextRtf().toLatin1()))
        throw RuntimeException(QStringLiteral("The styled text could not be written to “%1”: %2")
                                   .arg(file->absolutePath(), file->lastErrorMessage()),
                               file->lastErrorCode());
}

void EditTimersEvents::TE_LoadStyled(const FolderItemPtr& file) {
    if (!file || !file->exists())
        return;
    QByteArray bytes;
    // The read is capped at ReadLimit::kEventsLog; a failed read returns and leaves the field as
    // it was.
    if (!file->readAll(bytes, ReadLimit::kEventsLog))
        return;
    if (bytes.isEmpty()) {
        setText(QString());
        return;
    }
    // RTF is 8-bit text: each byte one character, as the reader takes it.
    if (!setStyledTextRtf(QString::fromLatin1(bytes)))
        setText(QString::fromUtf8(bytes));
}

void EditTimersEvents::TE_PrintSetup(const PrinterSetupPtr& setup) {
    // Because nil is ignored, TE_PrintSetup() returns nil only until a setup is set or the first
    // print makes one.
    if (setup)
        mPrinterSetup = setup;
}

PrinterSetupPtr EditTimersEvents::TE_PrintSetup() const {
    return mPrinterSetup;
}

void EditTimersEvents::TE_Print(bool showDialog) {
    if (textLength() == 0)
        return;
    // A default setup made here is kept, so later prints and TE_PrintSetup() see the same object.
    if (!mPrinterSetup)
        mPrinterSetup = std::make_shared<PrinterSetup>();
    QPrinter printer(QPrinter::HighResolution);
    // The setup goes into the printer before the dialog, so the dialog opens with it; the page
    // size below still comes from mPrinterSetup.
    mPrinterSetup->applyTo(printer);
    if (showDialog && !DialogService::current().runPrintDialog(printer, window()))
        return;
    // A copy laid out as pages of the printable size: the document printer then maps each page onto
    // the printable area as it is, without margins, header or page numbers of its own.
    const std::unique_ptr<QTextDocument> pages(document()->clone());
    pages->setDocumentMargin(0);
    pages->setPageSize(QSizeF(mPrinterSetup->width(), mPrinterSetup->height()));
    pages->print(&printer);
}

QString EditTimersEvents::TE_Content(std::optional<QStringConverter::Encoding> encoding) {
    const QString content = text();
    if (content.isEmpty() || !encoding)
        return content;
    // Out-of-range values and UTF-16, which is QString's own form, give the text back without
    // converting it.
    const int code = static_cast<int>(*encoding);
    if (code < 0 || code > static_cast<int>(QStringConverter::LastEncoding) ||
        *encoding == QStringConverter::Utf16)
        return content;
    try {
        QStringEncoder encoder(*encoding);
        const QByteArray bytes = encoder.encode(content);
        // A character the encoding cannot carry sets an error, and the text comes back unchanged.
        // For example, "é" under Latin1 becomes one byte and decodes back to "é".
        if (!encoder.isValid() || encoder.hasError())
            return content;
        QStringDecoder decoder(*encoding);
        const QString converted = decoder.decode(bytes);
        return decoder.hasError() ? content : converted;
    } catch (...) {
        return content;
    }
}
