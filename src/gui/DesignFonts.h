#pragma once

class QWidget;

namespace DesignFonts {
// Gives every widget below root that carries the design property "fontPixels" a font of that many
// pixels, bold when it also carries "fontBold" true; the others keep the system font.
void apply(QWidget* root);
} // namespace DesignFonts
