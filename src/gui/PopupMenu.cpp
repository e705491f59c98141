/*
 * Gives a combo box popup-menu behaviour. Every add, remove and clear goes through
 * changeRowsQuietly, which blocks signals and puts the selection back on its row afterwards, so
 * only a real change of the selected row raises Change. Separator rows are read back by their
 * accessible-description marker, and tags live in each row's user role. Painting elides the shown
 * text into the tool tip, and showPopup widens the list to its widest row.
 */
#include "gui/PopupMenu.h"

#include "platform/UnhandledExceptionHandler.h"

#include <QAbstractItemView>
#include <QPersistentModelIndex>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <algorithm>

namespace {

constexpr int TagRole = Qt::UserRole;
const QString SeparatorText = QStringLiteral("-");

} // namespace

PopupMenu::PopupMenu(QWidget* parent) : QComboBox(parent) {
    setCurrentIndex(-1);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        // An index of -1 means the selection was cleared, and that raises nothing.
        if (index >= 0)
            Q_EMIT Change();
    });
}

void PopupMenu::changeRowsQuietly(const std::function<void()>& change) {
    const QSignalBlocker blocker(this);
    const int selected = currentIndex();
    // A persistent index follows its row through insertions and removals. For example, if row 3 is
    // selected and row 1 is removed, it reports row 2. If the selected row itself is removed, it
    // becomes invalid.
    const QPersistentModelIndex selectedRow =
        selected >= 0 ? model()->index(selected, modelColumn()) : QModelIndex();
    change();
    // When nothing was selected before, this gives -1. That undoes the row 0 the combo box selects
    // when the first row is added to an empty popup.
    const int now = selectedRow.isValid() ? selectedRow.row() : -1;
    if (currentIndex() != now)
        setCurrentIndex(now);
}

void PopupMenu::AddRow(const QString& text) {
    if (text == SeparatorText) {
        AddSeparator();
        return;
    }
    changeRowsQuietly([&] { addItem(text); });
}

void PopupMenu::AddSeparator() {
    changeRowsQuietly([&] { insertSeparator(count()); });
}

void PopupMenu::RemoveRow(int index) {
    if (index < 0 || index >= count())
        return;
    changeRowsQuietly([&] { removeItem(index); });
}

void PopupMenu::DeleteAllRows() {
    changeRowsQuietly([&] { clear(); });
}

bool PopupMenu::isSeparator(int index) const {
    // Separator rows are recognised by the "separator" description that insertSeparator stores in
    // the accessible-description role.
    return index >= 0 && index < count() &&
           itemData(index, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator");
}

QString PopupMenu::List(int index) const {
    if (index < 0 || index >= count())
        return QString();
    return isSeparator(index) ? SeparatorText : itemText(index);
}

Variant PopupMenu::RowTag(int index) const {
    if (index < 0 || index >= count())
        return Variant();
    const QVariant data = itemData(index, TagRole);
    // A row without a tag, or holding some other type, gives a nil Variant.
    return data.canConvert<Variant>() ? data.value<Variant>() : Variant();
}

void PopupMenu::setRowTag(int index, const Variant& tag) {
    if (index < 0 || index >= count())
        return;
    setItemData(index, QVariant::fromValue(tag), TagRole);
}

void PopupMenu::setListIndex(int index) {
    // -1 is accepted and clears the selection, but currentIndexChanged then carries -1, so Change
    // stays silent.
    if (index < -1 || index >= count())
        return;
    setCurrentIndex(index);
}

void PopupMenu::Event_Open() {
    Q_EMIT Open();
}

void PopupMenu::showEvent(QShowEvent* event) {
    RunGuarded([this] { open(); });
    QComboBox::showEvent(event);
}

void PopupMenu::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect textRect =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    const int iconSpace = option.currentIcon.isNull() ? 0 : option.iconSize.width() + 4;
    const QString whole = option.currentText;
    // For example, a 120-wide edit field with a 16-wide icon leaves 100 for the text, and longer
    // text is cut at the right with an ellipsis.
    option.currentText = fontMetrics().elidedText(whole, Qt::ElideRight, textRect.width() - iconSpace);
    const QString tip = option.currentText == whole ? QString() : whole;
    // The tool tip is empty when the whole text fits. It is compared first so a repaint does not
    // reset an unchanged tool tip.
    if (toolTip() != tip)
        setToolTip(tip);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void PopupMenu::showPopup() {
    // The widest row, with room for the list's frame and a scroll bar; never narrower than the control.
    const int widest = view()->sizeHintForColumn(0) + 2 * view()->frameWidth() + 24;
    // For example, a 150-wide control with a widest row of 200 opens a list 200 wide, and the list
    // never opens narrower than the control.
    view()->setMinimumWidth(std::max(width(), widest));
    QComboBox::showPopup();
}
