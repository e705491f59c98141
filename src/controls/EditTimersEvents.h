#pragma once

#include "controls/TextEditInterface.h"
#include "gui/EditField.h"

// The styled text field that windows route their Edit and Format menus to: the edit field with
// style toggles and a colour choice for the selection, an Edit > Clear that empties the whole text,
// styled files (RTF), printing with a page setup the field keeps (nil until set or first needed),
// and its text in another encoding. It raises the edit field's events unchanged.
//
// The operations are listed in the field's own order; a holder of the interface uses the
// interface's.
class EditTimersEvents : public EditField, public TextEditInterface {
    Q_OBJECT
public:
    // The prompt of the colour dialog (not translated).
    static const QString kColorPrompt;

    explicit EditTimersEvents(QWidget* parent = nullptr);

    void TE_Color() override;
    void TE_Font(const QString& name) override;
    void TE_StyleBold() override;
    void TE_SelectAll() override;
    void TE_Size(std::int32_t size) override;
    void TE_StyleUnderline() override;
    void TE_StyleItalic() override;
    void TE_StylePlain() override;
    void TE_Clear() override;
    void TE_Cut() override;
    void TE_Paste() override;
    void TE_Copy() override;
    // Writes the text as RTF; an empty text as an empty file (a failure to make that file is
    // ignored). A failure to write a text throws RuntimeException to the caller.
    void TE_SaveStyled(const FolderItemPtr& file) override;
    // Reads RTF; an empty file empties the field and a file of another form is taken as plain text.
    void TE_LoadStyled(const FolderItemPtr& file) override;
    void TE_PrintSetup(const PrinterSetupPtr& setup) override;
    PrinterSetupPtr TE_PrintSetup() const override;
    // Lays the text out at the setup's printable width and prints it page by page, each page one
    // printable height of it, with nothing else on the page.
    void TE_Print(bool showDialog) override;
    // QString holds Unicode: the text comes back as the encoding can carry it. Empty text, nil, an
    // unknown encoding, the text's own UTF-16 and a conversion that loses characters give the text
    // unchanged.
    QString TE_Content(std::optional<QStringConverter::Encoding> encoding) override;

private:
    PrinterSetupPtr mPrinterSetup;
};
