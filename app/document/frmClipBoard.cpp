#include "frmClipBoard.h"

namespace qly {

namespace {
frmClipBoard* gInstance = nullptr;
}

frmClipBoard::frmClipBoard(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmClipBoard"));
    hide();
    gInstance = this;
}

frmClipBoard::~frmClipBoard()
{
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

} // namespace qly
