#include "CommonDialog.h"

#include "runtime/RuntimeError.h"
#include "toolkit/TextBudget.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QRegularExpression>

#include <algorithm>
#include <memory>

namespace qly {

namespace {

std::unique_ptr<DialogBackend>& backendSlot()
{
    static std::unique_ptr<DialogBackend> backend = std::make_unique<QtDialogBackend>();
    return backend;
}

QColor fromOle(uint32_t ole)
{
    return QColor(ole & 0xFF, (ole >> 8) & 0xFF, (ole >> 16) & 0xFF);
}

uint32_t toOle(const QColor& colour)
{
    return static_cast<uint32_t>(colour.red()) | (static_cast<uint32_t>(colour.green()) << 8)
        | (static_cast<uint32_t>(colour.blue()) << 16);
}

} // namespace

DialogBackend& dialogBackend()
{
    return *backendSlot();
}

std::unique_ptr<DialogBackend> setDialogBackend(std::unique_ptr<DialogBackend> backend)
{
    std::swap(backendSlot(), backend);
    return backend;
}

CommonDialog::CommonDialog(bool cancelError, QWidget* parent) : CancelError(cancelError), parent_(parent)
{
}

void CommonDialog::cancelled() const
{
    if (CancelError)
        throw vb::Error(kCancelError, QStringLiteral("Cancel was selected."), QStringLiteral("CommonDialog"));
}

void CommonDialog::ShowColor()
{
    uint32_t chosen = Color;
    if (!dialogBackend().chooseColor(chosen, parent_))
        return cancelled();
    Color = chosen;
}

void CommonDialog::ShowFont()
{
    FontChoice font{FontName, FontBold, FontItalic, FontUnderline, FontSize};
    if (!dialogBackend().chooseFont(font, parent_))
        return cancelled();
    FontName = font.name;
    FontBold = font.bold;
    FontItalic = font.italic;
    FontUnderline = font.underline;
    // A system's font dialog may offer or take any size typed in.
    FontSize = std::min(font.size, toolkit::kLargestFontSize);
}

void CommonDialog::ShowOpen()
{
    QString chosen = FileName;
    if (!dialogBackend().chooseOpenFile(InitDir, qtFilter(Filter), chosen, parent_))
        return cancelled();
    takeFile(chosen);
}

void CommonDialog::ShowSave()
{
    QString chosen = FileName;
    if (!dialogBackend().chooseSaveFile(InitDir, qtFilter(Filter), chosen, parent_))
        return cancelled();
    takeFile(chosen);
}

void CommonDialog::takeFile(const QString& fileName)
{
    FileName = fileName;
    FileTitle = QFileInfo(fileName).fileName();
}

QString CommonDialog::qtFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const QString& pattern = parts[i + 1];
        entries << (description.contains(pattern) ? description : description + " (" + pattern + ")");
    }
    return entries.join(QStringLiteral(";;"));
}

bool QtDialogBackend::chooseColor(uint32_t& oleColor, QWidget* parent)
{
    const QColor chosen = QColorDialog::getColor(fromOle(oleColor), parent);
    if (!chosen.isValid())
        return false;
    oleColor = toOle(chosen);
    return true;
}

namespace {

// The family's style that has the asked weight and slant, the one the font matcher picks where
// it fits. Qt's dialog finds a style only by a few generic names and otherwise starts at the
// family's first style, which OK would then hand back as if the user had chosen it.
QString styleNameOf(const QFont& font)
{
    const QString family = font.family();
    const auto fits = [&](const QString& style) {
        return QFontDatabase::bold(family, style) == font.bold()
            && QFontDatabase::italic(family, style) == font.italic();
    };
    const QStringList styles = QFontDatabase::styles(family);
    const QString matched = QFontInfo(font).styleName();
    if (styles.contains(matched) && fits(matched))
        return matched;
    const auto first = std::find_if(styles.cbegin(), styles.cend(), fits);
    return first == styles.cend() ? QString() : *first;
}

// Choosing another family in Qt's dialog keeps the style only by those few names too, so an
// upright "Regular" font becomes the next family's first style (DejaVu Sans: "Oblique"). Once
// the dialog has settled on a new family, the family's style with the weight and slant chosen
// before is taken instead.
void keepSlantAndWeightAcrossFamilies(QFontDialog& dialog)
{
    struct Kept {
        QString family;
        bool bold = false;
        bool italic = false;
        bool settling = false;
    };
    const QFont start = dialog.currentFont();
    auto kept = std::make_shared<Kept>(Kept{start.family(), start.bold(), start.italic()});
    QObject::connect(&dialog, &QFontDialog::currentFontChanged, &dialog, [&dialog, kept](const QFont& current) {
        if (kept->settling)
            return;
        if (current.family() == kept->family) { // a style of the same family is the user's choice
            kept->bold = current.bold();
            kept->italic = current.italic();
            return;
        }
        kept->settling = true;
        QMetaObject::invokeMethod(
            &dialog,
            [&dialog, kept] {
                QFont wanted = dialog.currentFont();
                kept->family = wanted.family();
                if (wanted.bold() != kept->bold || wanted.italic() != kept->italic) {
                    wanted.setBold(kept->bold);
                    wanted.setItalic(kept->italic);
                    wanted.setStyleName(QString()); // the style the font matcher picks, not the old one's name
                    wanted.setStyleName(styleNameOf(wanted));
                    if (!wanted.styleName().isEmpty()) // else the family has no such style
                        dialog.setCurrentFont(wanted);
                }
                kept->settling = false;
            },
            Qt::QueuedConnection);
    });
}

} // namespace

bool QtDialogBackend::chooseFont(FontChoice& font, QWidget* parent)
{
    QFont start(font.name);
    start.setPointSizeF(font.size > 0 ? font.size : 8.25);
    start.setBold(font.bold);
    start.setItalic(font.italic);
    start.setUnderline(font.underline);
    start.setStyleName(styleNameOf(start));
    QFontDialog dialog(start, parent);
    dialog.setOptions(QFontDialog::ScalableFonts);
    keepSlantAndWeightAcrossFamilies(dialog);
    const QString shownFamily = dialog.currentFont().family();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QFont chosen = dialog.selectedFont();
    // Qt's dialog shows and hands back whole sizes: a size it shows as it was given (8.25 as
    // 8) is the one the font had, not a change.
    const double size = qRound(start.pointSizeF()) == qRound(chosen.pointSizeF()) ? start.pointSizeF()
                                                                                     : chosen.pointSizeF();
    // A family the system does not have shows as one standing in for it (Arial as Liberation
    // Sans); left as shown, it is the family the font named.
    const QString family = chosen.family() == shownFamily ? font.name : chosen.family();
    // The program asks for fonts without effects, which Qt's dialog always offers: its
    // underline and strike-out answers are ignored and the underline passes through.
    font = FontChoice{family, chosen.bold(), chosen.italic(), font.underline, size};
    return true;
}

bool QtDialogBackend::chooseOpenFile(const QString& initDir, const QString& filter, QString& fileName, QWidget* parent)
{
    // A typed name of a missing file is accepted, so the caller can say it does not exist.
    QFileDialog dialog(parent, QString(), initDir, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    fileName = dialog.selectedFiles().constFirst();
    return true;
}

namespace {

// The suffix of a filter entry's first pattern, "btn" for "Button Files (*.btn)"; empty where
// the pattern names no single suffix.
QString defaultSuffixOf(const QString& filterEntry)
{
    static const QRegularExpression pattern(QStringLiteral("\\(\\*\\.(\\w+)[ ;)]"));
    return pattern.match(filterEntry).captured(1);
}

} // namespace

// A name typed without a suffix takes the chosen filter's, so a button saved as "first" is
// written as "first.btn" and the open dialog lists it.
bool QtDialogBackend::chooseSaveFile(const QString& initDir, const QString& filter, QString& fileName, QWidget* parent)
{
    QFileDialog dialog(parent, QString(), initDir, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffixOf(dialog.selectedNameFilter()));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& entry) { dialog.setDefaultSuffix(defaultSuffixOf(entry)); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    fileName = dialog.selectedFiles().constFirst();
    return true;
}

} // namespace qly
