#pragma once

#include <QWidget>

#include <algorithm>
#include <vector>

// Hides a child of a face and every shown child in front of it for as long as it lives, so a
// grab of the face shows what lies behind the child.
class FrontHidden {
public:
    FrontHidden(QWidget& face, QWidget& child)
    {
        const QObjectList children = face.children();
        for (auto it = std::find(children.begin(), children.end(), &child); it != children.end(); ++it) {
            auto* widget = qobject_cast<QWidget*>(*it);
            if (widget && !widget->isHidden()) {
                widget->hide();
                hidden_.push_back(widget);
            }
        }
    }
    ~FrontHidden()
    {
        for (QWidget* widget : hidden_)
            widget->show();
    }
    FrontHidden(const FrontHidden&) = delete;
    FrontHidden& operator=(const FrontHidden&) = delete;

private:
    std::vector<QWidget*> hidden_;
};
