#pragma once

#include <QObject>
#include <functional>

// Runs a function once, at the first top-level window that is shown (exposed) after it is made, at
// the next turn of the event loop; later windows, and the same window shown again, run nothing.
// Nothing runs when it is destroyed first.
class FirstWindowShown final : public QObject {
public:
    explicit FirstWindowShown(std::function<void()> work);
    ~FirstWindowShown() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> mWork;
};
