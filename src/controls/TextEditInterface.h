#pragma once

#include "gui/PrinterSetup.h"
#include "platform/FolderItem.h"

#include <QString>
#include <QStringConverter>
#include <cstdint>
#include <optional>

// The editing operations of a styled text field, through which a window sends its Edit and Format
// menu commands to whichever field has the focus. Callers bind to the operations in this order.
class TextEditInterface {
public:
    virtual ~TextEditInterface() = default;

    // Lets the user choose the colour of the selected text.
    virtual void TE_Color() = 0;
    // The font of the selection.
    virtual void TE_Font(const QString& name) = 0;
    // Selects the whole text.
    virtual void TE_SelectAll() = 0;
    // The text size of the selection, in points (pixels on this desktop).
    virtual void TE_Size(std::int32_t size) = 0;
    // Toggle that style of the selection.
    virtual void TE_StyleBold() = 0;
    virtual void TE_StyleUnderline() = 0;
    virtual void TE_StyleItalic() = 0;
    // Removes bold, italic and underline from the selection.
    virtual void TE_StylePlain() = 0;
    // Empties the whole text, whatever the selection.
    virtual void TE_Clear() = 0;
    virtual void TE_Cut() = 0;
    virtual void TE_Copy() = 0;
    virtual void TE_Paste() = 0;
    // Writes the styled text to the file; nothing for nil.
    virtual void TE_SaveStyled(const FolderItemPtr& file) = 0;
    // Replaces the text and its styles with the file's; nothing for nil or a missing file.
    virtual void TE_LoadStyled(const FolderItemPtr& file) = 0;
    // Keeps the page setup used for printing; nil is ignored.
    virtual void TE_PrintSetup(const PrinterSetupPtr& setup) = 0;
    // The page setup kept; nil when none was ever set or made.
    virtual PrinterSetupPtr TE_PrintSetup() const = 0;
    // Prints the whole text, asking the user first with showDialog.
    virtual void TE_Print(bool showDialog) = 0;
    // The plain text as it reads in that encoding; nil (no encoding) leaves it unchanged.
    virtual QString TE_Content(std::optional<QStringConverter::Encoding> encoding) = 0;
};
