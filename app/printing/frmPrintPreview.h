#pragma once

#include <QDialog>
#include <QImage>

class QPushButton;

namespace qly {

// The picture box of the preview: the captured window with the face and cut circles over it.
class PreviewBox : public QWidget {
public:
    explicit PreviewBox(QWidget* parent);
    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

// The print preview: one document window's capture with the visible face of a 2.25-inch
// button (red) and the document's cut circle (green) about its centre. The circles belong
// to the box's painting, so they survive every repaint.
class frmPrintPreview : public QDialog {
    Q_OBJECT

public:
    explicit frmPrintPreview(QWidget* parent = nullptr);

    // Shows the capture of the document window's face.
    void SetPicture(QWidget* documentClient);

    PreviewBox* picPreview = nullptr;
    QPushButton* cmdOK = nullptr;

private:
    void Form_Load();
};

} // namespace qly
