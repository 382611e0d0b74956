#include "clsButton.h"

#include "ErrorReport.h"
#include "PropertySets.h"
#include "WaitCursor.h"
#include "frmButton.h"

#include "toolkit/WhatLiesBehind.h"

#include <QCursor>

#include <algorithm>
#include <utility>

namespace qly {

namespace {

const QString kName = QStringLiteral("clsButton");

// Only a translucent shape shows a copy of what lies behind it.
bool copiesWhatLiesBehind(const Element& element)
{
    return element.kind() == kShape && element.get(QStringLiteral("ForeFillStyle")).toInt() == 3;
}

// The window pixels a translucent shape shows in and copies from: its box, and the place it
// copies.
QRect reachOf(const Element& element)
{
    return element.control()->geometry() |
           toolkit::placeBehind(element.Left(), element.Top(), element.Width(), element.Height());
}

} // namespace

clsButton::clsButton() = default;
clsButton::~clsButton() = default;

void clsButton::setColor(uint32_t lngColor)
{
    guarded(QStringLiteral("Color:Let"), [&](int32_t& line) {
        setSelectedControl(nullptr);
        line = 2;
        UndoCollectInfo();
        line = 3;
        Color_ = lngColor;
        if (Form_)
            Form_->shpCircle.BackColor = lngColor;
        if (Form_)
            Form_->repaintFace();
        line = 4;
        IsDirty_ = true;
    });
}

void clsButton::setForm(frmButton* frmForm)
{
    Form_ = frmForm;
}

void clsButton::setCaption(const QString& strCaption)
{
    guarded(QStringLiteral("Caption:Let"), [&](int32_t&) {
        Caption_ = strCaption;
        if (Form_)
            Form_->setWindowTitle(Caption_);
    });
}

void clsButton::setIsDirty(bool blnIsDirty)
{
    IsDirty_ = blnIsDirty;
}

void clsButton::setSelectedControl(Element* ctlControl)
{
    SelectedControl_ = ctlControl;
}

// With nothing selected the record keeps the background colour.
void clsButton::UndoCollectInfo()
{
    if (SelectedControl_)
        return UndoSnapshotElement();
    UndoColor = Color_;
    UndoType = 5;
}

void clsButton::ToFront()
{
    guarded(QStringLiteral("ToFront"), [&](int32_t& line) {
        if (!SelectedControl_)
            return;
        const int16_t from = SelectedControl_->ZIndex();
        SelectedControl_->ZOrder(0);
        line = 2;
        ZOrderMove(from, kFront);
        line = 3;
        IsDirty_ = true;
        // Behind the elements it passed, and behind itself, the element now lies in front.
        if (from > 1)
            repaintTranslucentOver(SelectedControl_->control()->geometry(), from);
    });
}

void clsButton::ToBack()
{
    guarded(QStringLiteral("ToBack"), [&](int32_t& line) {
        if (!SelectedControl_)
            return;
        SelectedControl_->ZOrder(1);
        line = 2;
        ZOrderMove(SelectedControl_->ZIndex(), kBack);
        line = 3;
        IsDirty_ = true;
        // The elements it passed now show in front of it, for every element in front of them.
        // The window may have shown it in front of the list's place (a duplicate does until
        // the next restack), so even the back-most of the list is sent back on the screen.
        repaintTranslucentOver(SelectedControl_->control()->geometry(), count());
    });
}

void clsButton::Refresh()
{
    guarded(QStringLiteral("Refresh"), [&](int32_t& line) {
        const WaitCursor hourglass(Form_);
        // A snapshot, so an element unloaded meanwhile is skipped rather than reached.
        const QList<QPointer<Element>> backToFront = BackToFront();
        // The window is stacked as the list has it before anything paints: a translucent
        // element copies what lies below it in the window's stacking.
        line = 3;
        for (const QPointer<Element>& element : backToFront) {
            if (element)
                element->ZOrder(0);
        }
        const toolkit::RepaintFromTheBack fromTheBack(Form_ ? Form_->canvas() : nullptr);
        for (const QPointer<Element>& element : backToFront) {
            if (!element)
                continue;
            line = 2;
            element->Refresh();
        }
    });
}

// Back to front: a translucent shape copies what lies behind it, so one behind it must show
// its new picture first.
void clsButton::SelectiveRefresh()
{
    const toolkit::RepaintFromTheBack fromTheBack(Form_ ? Form_->canvas() : nullptr);
    const QList<QPointer<Element>> frontToBack(ZOrderList_);
    for (auto it = frontToBack.crbegin(); it != frontToBack.crend(); ++it) {
        const QPointer<Element>& entry = *it;
        try {
            if (entry && entry->kind() == kShape) {
                const int fill = entry->get(QStringLiteral("ForeFillStyle")).toInt();
                if (fill == 3 || fill == 4)
                    entry->Refresh();
            }
        } catch (...) {
            // Repainting translucent shapes after a drag is best effort, element by element.
        }
    }
}

void clsButton::repaintTranslucentOver(QRegion changed, int16_t backmost)
{
    if (!Form_ || changed.isEmpty())
        return;
    const toolkit::RepaintFromTheBack fromTheBack(Form_->canvas());
    const QList<QPointer<Element>> entries(ZOrderList_);
    for (qsizetype i = std::min<qsizetype>(backmost, entries.size()) - 1; i >= 0; --i) {
        const QPointer<Element>& entry = entries.at(i);
        try {
            if (!entry || !copiesWhatLiesBehind(*entry))
                continue;
            const QRect reach = reachOf(*entry);
            if (!changed.intersects(reach))
                continue;
            entry->Refresh();
            changed += reach;
        } catch (...) {
            // One shape that fails to repaint leaves the others repainted.
        }
    }
}

void clsButton::ZOrderAdd(Element* ctlControl, int16_t intPosition)
{
    guarded(QStringLiteral("ZOrderAdd"), [&](int32_t& line) {
        if (!ctlControl)
            vb::raise(91);
        if (intPosition < kBack)
            vb::raise(vb::kInvalidProcedureCall);
        line = 2;
        if (intPosition == kBack || intPosition > count())
            ZOrderList_.append(ctlControl);
        else if (intPosition == kFront || intPosition == 1)
            ZOrderList_.prepend(ctlControl);
        else
            ZOrderList_.insert(intPosition - 1, ctlControl);
        line = 3;
        ZOrderReindex();
    });
}

void clsButton::ZOrderMove(int16_t intFrom, int16_t intTo)
{
    guarded(QStringLiteral("ZOrderMove"), [&](int32_t& line) {
        if (intFrom == intTo || intFrom < 1 || intFrom > count())
            return;
        QPointer<Element> element = ZOrderList_.at(intFrom - 1);
        line = 2;
        ZOrderRemove(intFrom);
        line = 3;
        ZOrderAdd(element, intTo);
        line = 4;
        ZOrderReindex();
    });
}

void clsButton::ZOrderRemove(int16_t intPosition)
{
    guarded(QStringLiteral("ZOrderRemove"), [&](int32_t&) {
        if (intPosition < 1 || intPosition > count())
            return;
        ZOrderList_.removeAt(intPosition - 1);
        ZOrderReindex();
    });
}

void clsButton::ZOrderRefresh()
{
    guarded(QStringLiteral("ZOrderRefresh"), [&](int32_t& line) {
        if (ZOrderList_.isEmpty())
            return;
        ZOrderReindex();
        line = 2;
        const QList<QPointer<Element>> entries = ZOrderList_;
        for (qsizetype i = entries.size() - 1; i >= 0; --i) {
            if (entries.at(i))
                entries.at(i)->ZOrder(0);
        }
    });
}

void clsButton::ZOrderReindex()
{
    // Elements unloaded behind the list's back leave it here, so positions stay 1..count.
    ZOrderList_.removeAll(QPointer<Element>());
    for (qsizetype i = 0; i < ZOrderList_.size(); ++i) {
        try {
            ZOrderList_.at(i)->setZIndex(static_cast<int16_t>(i + 1));
        } catch (...) {
            // One element that cannot take its index does not stop the others.
        }
    }
}

void clsButton::holdReports()
{
    holdingReports_ = true;
}

void clsButton::releaseReports()
{
    holdingReports_ = false;
    if (const std::optional<HeldReport> held = std::exchange(heldReport_, std::nullopt))
        ReportError(held->procedure, held->line, held->failure);
}

void clsButton::ReportError(const QString& procedure, int32_t line, std::exception_ptr failure)
{
    if (holdingReports_) {
        if (!heldReport_)
            heldReport_ = HeldReport{procedure, line, failure};
        return;
    }
    vb::Error error = toVbError(failure);
    int32_t elementLine = 0;
    QString elementFunction;
    try {
        if (SelectedControl_) {
            elementLine = SelectedControl_->ErrLineNumber();
            elementFunction = SelectedControl_->ErrFunction();
        }
    } catch (...) {
        elementLine = 0;
    }
    // The element library's record is relayed but not cleared here; the window clears it.
    if (elementLine != 0) {
        gstrErrFunction = elementFunction;
        glngErrLine = elementLine;
    } else if (glngErrLine == 0) {
        error.setSource(kName);
        glngErrLine = line;
        gstrErrFunction = procedure;
    }
    ShowError(error);
}

} // namespace qly
