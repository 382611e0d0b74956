#pragma once

#include <QPointer>
#include <QWidget>

namespace qly {

// The document window's own pointer, the hourglass while one element repaints; put back
// also when the repaint fails.
class WindowHourglass {
public:
    explicit WindowHourglass(QWidget* window) : window_(window)
    {
        if (window_)
            window_->setCursor(Qt::WaitCursor);
    }
    ~WindowHourglass()
    {
        if (window_)
            window_->unsetCursor();
    }
    WindowHourglass(const WindowHourglass&) = delete;
    WindowHourglass& operator=(const WindowHourglass&) = delete;

private:
    QPointer<QWidget> window_;
};

} // namespace qly
