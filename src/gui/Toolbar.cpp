/*
 * Lays out items left to right at their hinted widths and full height, 4 apart, and widens the
 * toolbar if they need more room. Pushing a toggle item quietly releases the others, and each
 * click is forwarded as Action with the item. The layout is redone on append, show, resize, font
 * change and layout requests.
 */
#include "gui/Toolbar.h"

#include "gui/ToolButton.h"
#include "platform/UnhandledExceptionHandler.h"

#include <QEvent>
#include <algorithm>

namespace {
// Room between two items.
constexpr int kItemSpacing = 4;
} // namespace

Toolbar::Toolbar(QWidget* parent) : QWidget(parent) {}

void Toolbar::Append(ToolButton* item) {
    if (!item)
        return;
    // As the parent, the toolbar deletes the item along with itself.
    item->setParent(this);
    mItems.push_back(item);
    // toggled also fires when code sets Pushed, not only on clicks.
    connect(item, &QToolButton::toggled, this, [this, item](bool pushed) {
        if (pushed)
            releaseOthers(item);
    });
    connect(item, &QToolButton::clicked, this, [this, item] { RunGuarded([&] { Q_EMIT Action(item); }); });
    // An item added already pushed fired its toggled before this connection existed, so the others
    // are released here instead.
    if (item->isChecked())
        releaseOthers(item);
    item->show();
    arrange();
}

ToolButton* Toolbar::Item(int index) const {
    if (index < 0 || index >= Count())
        return nullptr;
    return mItems[static_cast<std::size_t>(index)];
}

void Toolbar::releaseOthers(const ToolButton* pushed) {
    for (ToolButton* item : mItems) {
        if (item != pushed && item->isCheckable() && item->isChecked()) {
            // Released quietly: only the item the user or the program pushed is news.
            const QSignalBlocker quiet(item);
            item->setChecked(false);
        }
    }
}

void Toolbar::arrange() {
    int left = 0;
    for (ToolButton* item : mItems) {
        const int width = item->sizeHint().width();
        item->setGeometry(left, 0, width, height());
        // For example, widths of 30 and 50 put the items at 0 and 34, leave left at 88, and make
        // needed 84.
        left += width + kItemSpacing;
    }
    const int needed = std::max(0, left - kItemSpacing);
    // The toolbar only grows here; it never shrinks to fit.
    if (needed > width())
        resize(needed, height());
}

bool Toolbar::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // Captions, icons and fonts change the items' sizes: lay them out again.
    switch (event->type()) {
    case QEvent::LayoutRequest:
    case QEvent::FontChange:
    case QEvent::Resize:
        arrange();
        break;
    default:
        break;
    }
    return handled;
}

void Toolbar::Event_Open() {
    Q_EMIT Open();
}

void Toolbar::showEvent(QShowEvent* event) {
    arrange();
    RunGuarded([this] { open(); });
    QWidget::showEvent(event);
}
