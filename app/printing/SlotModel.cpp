/*
 * Keeps the queue of documents and the slot tags that refer to it by number. A tag is the decimal
 * text of a queue number, and queued turns it back into the entry for painting and printing.
 */
#include "SlotModel.h"

namespace qly {

int SlotModel::AddButton(QObject* window, const QImage& picture, const QString& caption)
{
    // Numbers start at 1, so the initial current number 0 matches no entry and fill ignores it.
    const int number = queue_.empty() ? 1 : queue_.back().number + 1;
    queue_.push_back({number, window, picture, caption});
    currentButton_ = number;
    return number;
}

const SlotModel::Queued* SlotModel::queued(const QString& key) const
{
    for (const Queued& entry : queue_) {
        if (QString::number(entry.number) == key)
            return &entry;
    }
    return nullptr;
}

void SlotModel::fill(int slot, int number)
{
    if (queued(QString::number(number)))
        tags_.at(slot) = QString::number(number);
}

void SlotModel::choose(int number)
{
    currentButton_ = number;
    fill(currentSlot_, number);
}

void SlotModel::fillAllEmpty()
{
    const QString source = tags_.at(currentSlot_);
    if (source.isEmpty())
        return;
    for (int slot = 0; slot < slotsOfSize(size_); ++slot) {
        if (!filled(slot))
            tags_.at(slot) = source;
    }
}

void SlotModel::activate()
{
    currentSlot_ = 0;
    // Replaces whatever slot 0 held, unless the current number is not queued.
    fill(0, currentButton_);
}

SheetSlots SlotModel::sheet() const
{
    SheetSlots sheet;
    for (int slot = 0; slot < slotsOfSize(size_); ++slot) {
        // An empty tag matches no entry, so its slot stays null in the sheet.
        if (const Queued* entry = queued(tags_.at(slot)))
            sheet[slot] = entry->window;
    }
    return sheet;
}

} // namespace qly
