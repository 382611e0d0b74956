/*
 * Keeps one hidden element per kind for cut and copy, and registers the form as the single
 * instance that the static functions reach.
 */
#include "frmClipBoard.h"

#include "runtime/RuntimeError.h"

namespace qly {

namespace {
frmClipBoard* gInstance = nullptr;
}

frmClipBoard::frmClipBoard(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmClipBoard"));
    setAttribute(Qt::WA_DontShowOnScreen);
    hide();
    // A kind whose library offers no control cannot be cut or copied; the others still can.
    for (ElementKind kind : {kPicture, kShape, kText, kArtText}) {
        try {
            members_.at(std::size_t(kind - 1)) = Element::create(kind, 0, this);
        } catch (const vb::Error& error) {
            // Error 429 leaves this kind's entry null, which member() later reports as error 91.
            if (error.number() != 429)
                throw;
        }
    }
    gInstance = this;
}

frmClipBoard::~frmClipBoard()
{
    // Only the registered form clears the pointer, so destroying an older one leaves a newer one
    // reachable.
    if (gInstance == this)
        gInstance = nullptr;
}

frmClipBoard* frmClipBoard::instance()
{
    return gInstance;
}

int32_t frmClipBoard::currentType()
{
    return gInstance ? gInstance->cbType : 0;
}

Element& frmClipBoard::member(ElementKind kind) const
{
    if (kind < kPicture || kind > kArtText)
        vb::raise(vb::kSubscriptOutOfRange);
    Element* element = members_.at(std::size_t(kind - 1));
    if (!element)
        vb::raise(91);
    return *element;
}

} // namespace qly
