#pragma once

#include "ButtonFile.h"
#include "PictureBudget.h"

#include <QMap>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace qly {

class clsButton;
class Element;
class frmButton;

// Reads the records of an opened file into the document: each through the hidden member 0
// of its kind, which starts every record fresh, then cloned into a new element placed in
// the stacking list by its stored ZIndex. Pictures are counted against the button's picture
// budgets as they are read.
class DocumentReader : public ButtonFileSink {
public:
    DocumentReader(clsButton& button, frmButton& window, QString path, QString imagesFolder);

    void Caption(const QString& strCaption) override;

    void Color(int32_t lngColor) override;
    void beginRecord(ElementKind kind) override;
    void field(ElementKind kind, const FieldSpec& spec, const QVariant& value) override;
    void endRecord(ElementKind kind, int16_t storedZIndex) override;
    // Once reading ended, also part-way: stacks what was read and gives the one report of the
    // records that failed.
    void finish();

private:
    Element& staging(ElementKind kind) const;

    clsButton& button_;
    frmButton& window_;
    QString path_;
    QString images_;
    // The staging picture takes its file; a picture that cannot be had is left out, and the
    // rest of the file is still read.
    void takePicture(const QString& name);
    // Whether the staged picture, turned as its record says, keeps the button within its
    // picture budgets; one that does not is left out, by name.
    bool pictureFits();
    // The value cut to what a text may have, counted for the report when it is cut.
    QVariant withinLimits(QLatin1String member, const QVariant& value);
    // Gives the staging member the record's size, the side that shrinks it first.
    static void setSize(Element& element, const QVariant& width, const QVariant& height);
    // The one report of what the open left out or cut.
    QString leftOutReport() const;

    bool refused_ = false;
    // The record's width, set together with its height, which the file gives next.
    QVariant pendingWidth_;
    // What was left out or cut, reported once at the end: pictures refused by name, missing
    // from the images folder, or that could not be loaded (with why), and how many texts
    // were cut in length and in size.
    QStringList refusedMessages_;
    QStringList missing_;
    QMap<QString, QStringList> unloadable_;
    int cutTexts_ = 0;
    int cutSizes_ = 0;
    // The pictures taken so far, and the one the record being read stages, whose cost holds
    // its picture, so the staging member and its copy take it without reading the file again.
    PictureTally pictures_;
    std::optional<PictureCost> stagedPicture_;
    QString stagedPictureName_;
    // Every element read with its stored ZIndex, in file order.
    QList<QPair<QPointer<Element>, int16_t>> read_;
    QPointer<Element> stagedShape_;
};

} // namespace qly
