/*
 * Gives picture tests a lumImage on a plain widget and a temporary folder for their files. The
 * save and write helpers return the bare name, to be looked up in the folder given to setFilePath.
 */
#pragma once

#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include "LumpackLibrary.h"
#include "WmfBuilder.h"
#include "picture/lumImage.h"
#include "toolkit/Screen.h"

// A picture element on a face measured in twips, with a folder of picture files the test
// writes itself.
class PictureElement : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before the element is moved in twips: at 15 per pixel, 3000 by 1500 is 200 by 100
        // pixels.
        toolkit::Screen::setTwipsPerPixel(15, 15);
        lumpack::errorRecord().clear();
        face.resize(600, 400);
        image = new lumpack::lumImage(&face);
        image->Move(0, 0, 3000, 1500);
        image->setFilePath(dir.path());
    }
    void TearDown() override { lumpack::errorRecord().clear(); }

    // A picture of two halves side by side.
    static QImage halves(QSize size, QRgb left, QRgb right)
    {
        QImage picture(size, QImage::Format_RGB32);
        // The right colour goes everywhere first, then the left half is painted over; an odd width
        // leaves the extra column to the right.
        picture.fill(right);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width() / 2; ++x)
                picture.setPixel(x, y, left);
        return picture;
    }
    QString save(const QString& name, const QImage& picture)
    {
        EXPECT_TRUE(picture.save(dir.filePath(name)));
        return name;
    }
    QString write(const QString& name, const QByteArray& bytes)
    {
        EXPECT_TRUE(wmftest::WmfBuilder::write(dir.filePath(name), bytes));
        return name;
    }

    QTemporaryDir dir;
    QWidget face;
    lumpack::lumImage* image = nullptr;
};

inline constexpr QRgb kRed = 0xFFFF0000;
inline constexpr QRgb kBlue = 0xFF0000FF;
inline constexpr QRgb kGreen = 0xFF00FF00;
// OLE colours keep red in the low byte, but green is the middle byte in both orders.
inline constexpr uint32_t kGreenOle = 0x0000FF00;
