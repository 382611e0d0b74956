#include "ElementArray.h"

#include "runtime/RuntimeError.h"

namespace qly {

Element* ElementArray::operator()(int16_t index) const
{
    const auto found = members_.find(index);
    return found == members_.end() ? nullptr : found->second.data();
}

int16_t ElementArray::UBound() const
{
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
    members_[index] = element;
    if (index >= 1 && loadHook_)
        loadHook_(element);
    return element;
}

void ElementArray::Unload(int16_t index)
{
    const auto found = members_.find(index);
    if (found == members_.end() || !found->second)
        vb::raise(vb::kSubscriptOutOfRange);
    QWidget* control = found->second->control();
    members_.erase(found);
    control->hide();
    control->deleteLater();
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
