#pragma once

class QObject;

namespace qly {

class Element;

// What an element dialog needs of the document window it was opened for (its
// frmParentForm): the copy through which it fills its preview and commits it, and the
// unloading of an element that was made only for the dialog. The document window is one;
// tests give a window that records the calls.
class DialogParentForm {
public:
    virtual ~DialogParentForm() = default;

    // Copies the look of ctlSource into ctlDest, both of one kind: the program's element
    // wrappers or the bare controls of previews. Reports its own failures.
    virtual void CopyProperties(QObject* ctlSource, QObject* ctlDest, bool blnCopyPosition, bool blnCopySize,
                                bool blnCopyFile) = 0;
    // Unloads element from its control array, which lowers the array's upper bound when it
    // was the highest member; an element that is no member of the window's arrays is left.
    virtual void UnloadElement(Element* element) = 0;
};

} // namespace qly
