/*
 * Supplies toolbar pictures from two sources: small drawings made here and the current icon theme.
 * ToolbarIcon tries the drawings first, then the table of theme names, and paints a letter when
 * the theme lacks the picture. UseIconTheme may change which theme is current, so it has to run
 * before the icons are requested: a letter already painted does not turn into a theme picture
 * later.
 */
#include "ToolbarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QDir>

#include <functional>

namespace qly {

namespace {

struct ThemeKey {
    const char* key;
    const char* themeName;
};

// Keys of both toolbars by name; the tools bar's "Center" asks for "CenterObject".
constexpr ThemeKey kThemeKeys[] = {
    {"New", "document-new"},
    {"Open", "document-open"},
    {"Save", "document-save"},
    {"Print", "document-print"},
    {"Preview", "document-print-preview"},
    {"Undo", "edit-undo"},
    {"Cut", "edit-cut"},
    {"Copy", "edit-copy"},
    {"Paste", "edit-paste"},
    {"Bold", "format-text-bold"},
    {"Italic", "format-text-italic"},
    {"Underline", "format-text-underline"},
    {"Left", "format-justify-left"},
    {"Center", "format-justify-center"},
    {"Right", "format-justify-right"},
    {"Image", "insert-image"},
    {"Scan", "scanner"},
    {"Text", "insert-text"},
    {"Back", "go-bottom"},
    {"Front", "go-top"},
    {"Rotate", "object-rotate-left"},
    {"Delete", "edit-delete"},
};

// The drawings below use fixed coordinates within a 24 by 24 square, so changing this side alone
// would crop them or leave a margin.
constexpr int kSide = 24;

using Painter = std::function<void(QPainter&)>;

// Runs the paint function before returning, which is why a lambda passed here may capture local
// variables by reference.
QIcon painted(const Painter& paint)
{
    QPixmap picture(kSide, kSide);
    // A new pixmap holds undefined pixels, so it is cleared before anything is drawn.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.5));
    paint(painter);
    // Painting has to be finished before the pixmap is handed to the icon.
    painter.end();
    return QIcon(picture);
}

// Both arrows share the x positions 15, 19 and 23. Up puts the tip at y 6 over a base at 12; down
// puts the tip at y 14 under a base at 8. The letter is 16 pixels high for up and 11 for down.
void drawLetterWithArrow(QPainter& painter, bool up)
{
    QFont font = painter.font();
    font.setPixelSize(up ? 16 : 11);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(1, 4, 16, 18), Qt::AlignCenter, QStringLiteral("A"));
    QPainterPath arrow;
    arrow.moveTo(19, up ? 6 : 14);
    arrow.lineTo(23, up ? 12 : 8);
    arrow.lineTo(15, up ? 12 : 8);
    arrow.closeSubpath();
    painter.fillPath(arrow, QColor(0x30, 0x30, 0x30));
}

// The pictures the theme has no standard name for.
Painter paintedKey(const QString& key)
{
    if (key == QLatin1String("Larger"))
        return [](QPainter& p) { drawLetterWithArrow(p, true); };
    if (key == QLatin1String("Smaller"))
        return [](QPainter& p) { drawLetterWithArrow(p, false); };
    if (key == QLatin1String("Shape"))
        return [](QPainter& p) {
            p.setBrush(QColor(0x4a, 0x90, 0xd9));
            p.drawRect(3, 9, 11, 11);
            p.setBrush(QColor(0xf5, 0xc2, 0x11));
            // Drawn after the square, so the disc covers its upper right corner.
            p.drawEllipse(10, 3, 11, 11);
        };
    if (key == QLatin1String("Redraw"))
        return [](QPainter& p) {
            p.setBrush(Qt::white);
            p.drawRect(3, 3, 12, 12);
            // The white brush is opaque, so this second square hides the part of the first that it
            // overlaps.
            p.drawRect(9, 9, 12, 12);
        };
    if (key == QLatin1String("CenterObject"))
        return [](QPainter& p) {
            p.drawEllipse(3, 3, 18, 18);
            p.drawLine(12, 1, 12, 23);
            p.drawLine(1, 12, 23, 12);
            // The brush is set only now, which leaves the large circle hollow and fills just the
            // centre dot.
            p.setBrush(QColor(0x30, 0x30, 0x30));
            p.drawEllipse(10, 10, 4, 4);
        };
    if (key == QLatin1String("Aspect"))
        return [](QPainter& p) {
            // Angles count in sixteenths of a degree, so 180 * 16 is the upper half of the
            // ellipse. It ends at y 9, where the two straight lines carry it down to the box at y
            // 11.
            p.drawArc(7, 3, 10, 12, 0, 180 * 16);
            p.drawLine(7, 9, 7, 11);
            p.drawLine(17, 9, 17, 11);
            p.setBrush(QColor(0xf5, 0xc2, 0x11));
            p.drawRect(5, 11, 14, 10);
        };
    if (key == QLatin1String("Transparent"))
        return [](QPainter& p) {
            for (int row = 0; row < 4; ++row) {
                // Cells whose row and column add up to an odd number are grey, which makes a
                // chequerboard of 5-pixel cells from 2 to 22.
                for (int col = 0; col < 4; ++col)
                    p.fillRect(2 + col * 5, 2 + row * 5, 5, 5, (row + col) % 2 ? Qt::lightGray : Qt::white);
            }
            p.drawLine(22, 22, 12, 12);
            p.setBrush(QColor(0x30, 0x30, 0x30));
            p.drawEllipse(9, 9, 5, 5);
        };
    // An empty function tests as false, which sends ToolbarIcon on to the theme table.
    return {};
}

} // namespace

void UseIconTheme()
{
    // One common icon serves as the probe: if the current theme has it, the desktop's choice is
    // left alone.
    if (QIcon::hasThemeIcon(QStringLiteral("document-new")))
        return;
    QStringList paths = QIcon::themeSearchPaths();
    // The system's data folders as the desktop names them.
    QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dataDirs.isEmpty())
        dataDirs = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString& folder : dataDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString icons = QDir(folder).filePath(QStringLiteral("icons"));
        // Folders already listed or not present are passed over, and new ones go behind the
        // existing search paths.
        if (!paths.contains(icons) && QDir(icons).exists())
            paths.append(icons);
    }
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(QStringLiteral("Adwaita"));
}

QIcon ToolbarIcon(const QString& key)
{
    if (const Painter paint = paintedKey(key))
        return painted(paint);
    for (const ThemeKey& entry : kThemeKeys) {
        // The comparison regards letter case, so "new" finds no entry and ends in the null icon
        // below.
        if (key != QLatin1String(entry.key))
            continue;
        const QString name = QString::fromLatin1(entry.themeName);
        if (QIcon::hasThemeIcon(name))
            return QIcon::fromTheme(name);
        // The theme lacks it: the key's first letter stands in.
        return painted([&](QPainter& p) {
            p.drawRoundedRect(2, 2, 20, 20, 4, 4);
            p.drawText(QRect(0, 0, kSide, kSide), Qt::AlignCenter, key.left(1));
        });
    }
    return {};
}

} // namespace qly
