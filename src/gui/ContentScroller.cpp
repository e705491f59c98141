#include "gui/ContentScroller.h"

#include <QWidget>
#include <algorithm>

ContentScroller::ContentScroller(QWidget& window, QWidget& content, const std::vector<QWidget*>& part)
    : QScrollArea(&content) {
    std::vector<QWidget*> tabOrder;
    for (QWidget* widget = window.nextInFocusChain(); widget != &window; widget = widget->nextInFocusChain())
        if (widget->focusPolicy() != Qt::NoFocus)
            tabOrder.push_back(widget);
    setObjectName(QStringLiteral("ContentScroller"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The part keeps the window's background.
    viewport()->setAutoFillBackground(false);
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("ContentHolder"));
    holder->setAutoFillBackground(false);
    // A control the design hides stays hidden; the others show with the holder.
    for (QWidget* widget : part) {
        const QPoint place = widget->pos();
        widget->setParent(holder);
        widget->move(place);
    }
    setWidget(holder);
    holder->show();
    lower();
    // Moving the part moved its controls to the end of the focus chain: the design's order again.
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

void ContentScroller::fit(int room, int partHeight) {
    const int shown = std::max(0, room);
    const QWidget* content = parentWidget();
    setGeometry(0, 0, content->width(), shown);
    widget()->resize(content->width(), std::max(shown, partHeight));
}
