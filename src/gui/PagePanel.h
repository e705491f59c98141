#pragma once

#include "platform/Control.h"

#include <QStackedWidget>

// The framework's page panel: one page widget per page, each over the whole panel; only the current
// page (Value) is visible, with the controls placed on it. Change is raised whenever another page
// becomes the current one, by code or by the user's means; setting the page on show again raises
// nothing.
class PagePanel : public QStackedWidget, public Control {
    Q_OBJECT
    Q_PROPERTY(int panelCount READ PanelCount WRITE setPanelCount)
public:
    explicit PagePanel(QWidget* parent = nullptr);
    PagePanel(int pages, QWidget* parent);

    int PanelCount() const { return count(); }
    // Adds empty pages at the end, or removes (and destroys) the last ones.
    void setPanelCount(int pages);
    // Adds an empty page at the end and gives it back.
    QWidget* appendPage();
    // The page widget to put the page's controls on; nullptr outside the pages.
    QWidget* page(int index) const { return widget(index); }

    // The current page; -1 while the panel has none.
    int Value() const { return currentIndex(); }
    // An index outside the pages changes nothing.
    void setValue(int page);

Q_SIGNALS:
    void Open();
    void Change();

protected:
    void Event_Open() override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The page last reported; the first page a new panel gets is no change.
    int mValue = -1;
};
