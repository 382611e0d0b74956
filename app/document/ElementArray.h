#pragma once

#include "Element.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <map>

namespace qly {

// A control array of one element kind on a document window. Member 0 is the hidden
// template (the undo snapshot and the file reader's slot); the document's elements are the
// members from 1 up. A new member takes the index above the highest loaded one, so indexes
// below it can be vacant.
class ElementArray {
public:
    ElementArray(ElementKind kind, QWidget* container) : kind_(kind), container_(container) {}

    ElementKind kind() const { return kind_; }
    // The member at index, or null when that index is vacant.
    Element* operator()(int16_t index) const;
    // The highest loaded index; -1 when nothing is loaded.
    int16_t UBound() const;
    // Loads a new, hidden member (error 360 when the index is taken, 429 when the control
    // cannot be created).
    Element* Load(int16_t index);
    // Unloads the member once control returns to the event loop, so it may be one whose own
    // event handler is running.
    void Unload(int16_t index);
    // Unloads and frees the member at once; only for a member none of whose handlers runs.
    void UnloadNow(int16_t index);
    // The loaded members from index 1 up.
    QList<Element*> elements() const;
    // Runs for every member loaded from index 1 up, whichever road loads it (file, paste,
    // insert, duplicate): the window wires its input handlers here.
    void setLoadHook(std::function<void(Element*)> hook) { loadHook_ = std::move(hook); }

private:
    // Removes the member from the array and hides its control.
    QWidget* take(int16_t index);

    ElementKind kind_;
    QWidget* container_;
    std::map<int16_t, QPointer<Element>> members_;
    std::function<void(Element*)> loadHook_;
};

} // namespace qly
