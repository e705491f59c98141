/*
 * Keeps every page of a stacked panel at the panel's full size. It turns the stack's index changes
 * into Change, skipping the first page a panel gets. Showing the panel first runs open() under
 * RunGuarded.
 */
#include "gui/PagePanel.h"

#include "platform/UnhandledExceptionHandler.h"

PagePanel::PagePanel(QWidget* parent) : PagePanel(0, parent) {}

PagePanel::PagePanel(int pages, QWidget* parent) : QStackedWidget(parent) {
    setFrameShape(QFrame::NoFrame);
    connect(this, &QStackedWidget::currentChanged, this, [this](int index) {
        const int previous = mValue;
        mValue = index;
        // mValue starts at -1, so the first page added to an empty panel emits nothing. index -1,
        // after the last page goes, emits nothing either.
        if (previous >= 0 && index >= 0 && previous != index)
            Q_EMIT Change();
    });
    setPanelCount(pages);
}

void PagePanel::setPanelCount(int pages) {
    while (count() < pages)
        appendPage();
    // count() > 0 stops the loop for a negative pages value; each removed page is deleted with its
    // controls.
    while (count() > pages && count() > 0) {
        QWidget* last = widget(count() - 1);
        removeWidget(last);
        delete last;
    }
}

QWidget* PagePanel::appendPage() {
    auto* page = new QWidget(this);
    addWidget(page);
    // A new page covers the panel at once, not only at the next resize.
    page->setGeometry(contentsRect());
    return page;
}

void PagePanel::resizeEvent(QResizeEvent* event) {
    QStackedWidget::resizeEvent(event);
    // The stack sizes only the page on show; the others cover the panel too, so that a page's
    // size is the panel's whichever page is on show.
    for (int index = 0; index < count(); ++index)
        widget(index)->setGeometry(contentsRect());
}

void PagePanel::setValue(int page) {
    if (page < 0 || page >= count())
        return;
    setCurrentIndex(page);
}

void PagePanel::Event_Open() {
    Q_EMIT Open();
}

void PagePanel::showEvent(QShowEvent* event) {
    RunGuarded([this] { open(); });
    QStackedWidget::showEvent(event);
}
