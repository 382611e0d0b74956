#pragma once

#include <QFont>
#include <QObject>
#include <QString>

#include <memory>

#include "gdi/GdiTypes.h"

namespace toolkit {

// The font object of surfaces, buffers and printer objects: a live object whose owner
// follows its changes (`changed`). Size is in points and kept exactly as set. Bold and
// Weight are one value: Bold sets 700 or 400, and a weight of 550 or more reads as bold.
class StdFont : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE setName NOTIFY changed)
    Q_PROPERTY(double Size READ Size WRITE setSize NOTIFY changed)
    Q_PROPERTY(bool Bold READ Bold WRITE setBold NOTIFY changed)
    Q_PROPERTY(bool Italic READ Italic WRITE setItalic NOTIFY changed)
    Q_PROPERTY(bool Underline READ Underline WRITE setUnderline NOTIFY changed)
    Q_PROPERTY(bool Strikethrough READ Strikethrough WRITE setStrikethrough NOTIFY changed)
    Q_PROPERTY(short Weight READ Weight WRITE setWeight NOTIFY changed)
    Q_PROPERTY(short Charset READ Charset WRITE setCharset NOTIFY changed)

public:
    explicit StdFont(QObject* parent = nullptr);

    QString Name() const { return name_; }
    double Size() const { return size_; }
    bool Bold() const { return weight_ >= 550; }
    bool Italic() const { return italic_; }
    bool Underline() const { return underline_; }
    bool Strikethrough() const { return strikethrough_; }
    short Weight() const { return weight_; }
    short Charset() const { return charset_; }

    void setName(const QString& name);
    void setSize(double points);
    void setBold(bool bold);
    void setItalic(bool italic);
    void setUnderline(bool underline);
    void setStrikethrough(bool strikethrough);
    void setWeight(short weight);
    void setCharset(short charset);

    // Takes every value of other (one `changed`): what "Set Font = other" does to the
    // holder of a font, which keeps its own object.
    void assign(const StdFont& other);
    // A new, independent object with the same values.
    std::unique_ptr<StdFont> clone(QObject* parent = nullptr) const;
    bool sameAs(const StdFont& other) const;

    // The logical font for a device of the given vertical resolution:
    // height = -N(points * dpi / 72), the character height.
    gdi::Font toGdiFont(double dpiY) const;
    // The same font for Qt's own text drawing at that resolution (pixel size).
    QFont toQFont(double dpiY) const;

signals:
    void changed();

private:
    template <typename T>
    void update(T& field, const T& value);

    QString name_;
    double size_;
    short weight_ = 400;
    short charset_ = 0;
    bool italic_ = false;
    bool underline_ = false;
    bool strikethrough_ = false;
};

} // namespace toolkit
