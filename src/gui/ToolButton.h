#pragma once

#include <QImage>
#include <QToolButton>

// An item of the framework's toolbar: a caption under or beside an icon. A push item (style 0)
// acts at each click; a toggle item (style 2) also stays pushed until something releases it.
class ToolButton : public QToolButton {
    Q_OBJECT
public:
    enum Style { PushButton = 0, ToggleButton = 2 };

    explicit ToolButton(QWidget* parent = nullptr);

    QString Name() const { return objectName(); }
    void setName(const QString& name) { setObjectName(name); }
    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    QString HelpTag() const { return toolTip(); }
    void setHelpTag(const QString& tag) { setToolTip(tag); }

    Style style() const { return isCheckable() ? ToggleButton : PushButton; }
    void setStyle(Style style) { setCheckable(style == ToggleButton); }
    // Down, for a toggle item.
    bool Pushed() const { return isChecked(); }
    void setPushed(bool pushed) { setChecked(pushed); }

    // The icon, drawn at its own size in points; a null image shows none.
    void setIconImage(const QImage& image);
    QImage iconImage() const { return mIcon; }

private:
    QImage mIcon;
};
