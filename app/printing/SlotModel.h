#pragma once

#include "SheetPrinter.h"

#include <QImage>
#include <QPointer>
#include <QString>

#include <array>
#include <vector>

namespace qly {

// The print dialog's queue and slots, apart from their widgets: the documents queued under
// their numbers, which document fills which slot (its Tag), the chosen size and which slots
// it shows, and the slot and document chosen last.
class SlotModel {
public:
    // One queued document: its number (the key), its window, its captured picture, its caption.
    struct Queued {
        int number = 0;
        QPointer<QObject> window;
        QImage picture;
        QString caption;
    };

    // AddButton: queues a document under the next number and makes it the current one.
    int AddButton(QObject* window, const QImage& picture, const QString& caption);
    const std::vector<Queued>& queue() const { return queue_; }
    const Queued* queued(const QString& key) const;

    ButtonSize size() const { return size_; }
    // Hidden slots keep their documents.
    void setSize(ButtonSize size) { size_ = size; }
    bool shown(int slot) const { return slot >= 0 && slot < slotsOfSize(size_); }
    QString tag(int slot) const { return tags_.at(slot); }
    bool filled(int slot) const { return !tags_.at(slot).isEmpty(); }

    // LoadPictureBox's mark: the slot holds document n (a number not queued changes nothing).
    void fill(int slot, int number);
    // A click on a slot makes it the current one.
    void click(int slot) { currentSlot_ = slot; }
    // A document chosen from the list fills the current slot.
    void choose(int number);
    // Every shown empty slot takes the document of the current slot.
    void fillAllEmpty();
    // The current slot is emptied.
    void deleteCurrent() { tags_.at(currentSlot_).clear(); }
    // The dialog's activation: slot 0 becomes current and shows the document chosen last.
    void activate();

    int CurrentButton() const { return currentButton_; }

    // The documents of a sheet at the chosen size: hidden slots print nothing.
    SheetSlots sheet() const;

private:
    std::vector<Queued> queue_;
    std::array<QString, kSlotCount> tags_;
    ButtonSize size_ = kSize125;
    int currentButton_ = 0;
    int currentSlot_ = 0;
};

} // namespace qly
