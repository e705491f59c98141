#pragma once

#include "gui/ListBox.h"

#include <QEvent>
#include <QObject>
#include <QStringList>

// Notes in `events`, at each paint of a list's rows, the row then selected ("paint 3").
class RowPaints final : public QObject {
public:
    RowPaints(ListBox* list, QStringList& events) : mList(list), mEvents(events) {
        list->viewport()->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            mEvents << QStringLiteral("paint %1").arg(mList->ListIndex());
        return false;
    }

private:
    ListBox* mList;
    QStringList& mEvents;
};
