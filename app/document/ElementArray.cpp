/*
 * Members sit in a map ordered by index, each behind a QPointer that turns null when its element
 * is destroyed, so lookups and walks test the pointer as well as the key. Load creates an element,
 * stores it and then runs the hook. Both ways of unloading go through take, which frees the index
 * at once; they differ only in when the control is deleted.
 */
#include "ElementArray.h"

#include "runtime/RuntimeError.h"

#include <QCoreApplication>
#include <QEvent>

namespace qly {

Element* ElementArray::operator()(int16_t index) const
{
    const auto found = members_.find(index);
    return found == members_.end() ? nullptr : found->second.data();
}

int16_t ElementArray::UBound() const
{
    // Walks down from the highest key past entries whose element is gone: with keys 1, 2 and 5,
    // and 5 dead, the result is 2.
    for (auto it = members_.rbegin(); it != members_.rend(); ++it) {
        if (it->second)
            return it->first;
    }
    return -1;
}

Element* ElementArray::Load(int16_t index)
{
    if ((*this)(index))
        throw vb::Error(360, QStringLiteral("Object already loaded"));
    Element* element = Element::create(kind_, index, container_);
    // Every widget posts itself a polish request when it is made; a member is polished when it
    // is shown, and thousands of requests waiting would make every later unload scan them all.
    QCoreApplication::removePostedEvents(element->control(), QEvent::PolishRequest);
    for (QWidget* part : element->control()->findChildren<QWidget*>())
        QCoreApplication::removePostedEvents(part, QEvent::PolishRequest);
    // Stored before the hook runs, so the hook already finds the element in the array. Assigning
    // also replaces a dead entry left at this index.
    members_[index] = element;
    if (index >= 1 && loadHook_)
        loadHook_(element);
    return element;
}

QWidget* ElementArray::take(int16_t index)
{
    const auto found = members_.find(index);
    if (found == members_.end() || !found->second)
        vb::raise(vb::kSubscriptOutOfRange);
    // Read before the erase, which invalidates found.
    QWidget* control = found->second->control();
    members_.erase(found);
    control->hide();
    return control;
}

void ElementArray::Unload(int16_t index)
{
    take(index)->deleteLater();
}

void ElementArray::UnloadNow(int16_t index)
{
    delete take(index);
}

QList<Element*> ElementArray::elements() const
{
    QList<Element*> result;
    for (const auto& [index, element] : members_) {
        if (index >= 1 && element)
            result.append(element.data());
    }
    return result;
}

} // namespace qly
