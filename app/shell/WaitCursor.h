#pragma once

#include <QPointer>
#include <QWidget>

namespace qly {

// The hourglass on one window for one operation, put back also when it fails. No window,
// or one gone meanwhile, is left alone.
class WaitCursor {
public:
    explicit WaitCursor(QWidget* widget) : widget_(widget)
    {
        if (widget_)
            widget_->setCursor(Qt::WaitCursor);
    }
    ~WaitCursor()
    {
        if (widget_)
            widget_->unsetCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    QPointer<QWidget> widget_;
};

} // namespace qly
