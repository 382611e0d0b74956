#pragma once

#include <QList>
#include <QPointer>

namespace qly {

class Element;
class ElementArray;
class clsButton;

// The members a command loads for new elements. When the command ends, a member that has
// not reached the document's stacking list (the command failed or its dialog was cancelled)
// is unloaded again, so no invisible element outside the list is left for a save to write;
// the selection and the undo record let go of it first. Declare it outside the command's
// error capture, so the failure is reported while the element still stands.
class NewMembers {
public:
    explicit NewMembers(clsButton& button) : button_(button) {}
    ~NewMembers();
    NewMembers(const NewMembers&) = delete;
    NewMembers& operator=(const NewMembers&) = delete;

    // Loads the next member of elements (at its upper bound + 1).
    Element* Load(ElementArray& elements);

private:
    clsButton& button_;
    QList<QPointer<Element>> loaded_;
};

} // namespace qly
