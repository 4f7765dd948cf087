/*
 * Tests tb::PictureSet against a fresh temporary folder. The set is built from a function that
 * returns that folder, and get(id) loads the file that table() names for the id. Per the tests, a
 * successful load is kept and returned again as the same pointer, a missing or undecodable file is
 * tried again on the next call, and white becomes transparent only for some ids. The last test
 * points a set at the build's resources folder and expects every id to load.
 */
#include "platform/pictures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Fills an 8x4 picture with one colour but sets pixel (0,0) to another, so a test can tell whether
// only the fill colour was changed. ASSERT_TRUE in a void helper ends only this helper, not the
// calling test.
void writePicture(const QString& path, QColor fill, const char* format = "PNG")
{
    QImage img(8, 4, QImage::Format_RGB32);
    img.fill(fill);
    img.setPixel(0, 0, qRgb(10, 20, 30));
    ASSERT_TRUE(img.save(path, format));
}

class Pictures : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // The set gets a function rather than a path, so the folder is asked for when needed; here it
    // is the temporary folder each test creates.
    tb::PictureSet set{[this] { return dir.path(); }};
    // Full path, inside the temporary folder, of the file the set's table names for this id.
    QString file(tb::PictureSet::Id id) const { return dir.filePath(tb::PictureSet::table()[id].file); }
};

TEST_F(Pictures, LoadsOnceAndReturnsTheSameObject)
{
    writePicture(file(tb::PictureSet::LineStatusActive), Qt::green);
    const QPixmap* a = set.get(tb::PictureSet::LineStatusActive);
    ASSERT_NE(a, nullptr);
    // With the file gone, only a kept picture can make the second get return the very same
    // pointer.
    QFile::remove(file(tb::PictureSet::LineStatusActive));  // never read again
    EXPECT_EQ(set.get(tb::PictureSet::LineStatusActive), a);
}

TEST_F(Pictures, MissingFileIsTriedAgainUntilItAppears)
{
    EXPECT_EQ(set.get(tb::PictureSet::infoBtn), nullptr);
    EXPECT_EQ(set.get(tb::PictureSet::infoBtn), nullptr);
    // An empty file exists but cannot be decoded, so it must be treated like a missing one and
    // tried again later.
    QFile(file(tb::PictureSet::infoBtn)).open(QIODevice::WriteOnly);  // empty: unreadable
    EXPECT_EQ(set.get(tb::PictureSet::infoBtn), nullptr);
    QFile::remove(file(tb::PictureSet::infoBtn));
    writePicture(file(tb::PictureSet::infoBtn), Qt::blue);
    EXPECT_NE(set.get(tb::PictureSet::infoBtn), nullptr);
}

TEST_F(Pictures, IconImageHasNoExtension)
{
    writePicture(dir.filePath("Vamp128iconimage.png"), Qt::red);
    EXPECT_EQ(set.get(tb::PictureSet::Vamp128iconimage), nullptr);
    // The copy with the .png suffix is ignored; the one named exactly as the table says is decoded
    // by its content.
    writePicture(dir.filePath("Vamp128iconimage"), Qt::red);  // PNG content, found by content
    EXPECT_NE(set.get(tb::PictureSet::Vamp128iconimage), nullptr);
}

TEST_F(Pictures, WhiteBecomesTransparentOnlyWhereMarked)
{
    writePicture(file(tb::PictureSet::HDIcon64), Qt::white);                    // marked
    writePicture(file(tb::PictureSet::PresetSheetMasterBlank), Qt::white);      // not marked
    const QImage marked = set.get(tb::PictureSet::HDIcon64)->toImage();
    const QImage plain = set.get(tb::PictureSet::PresetSheetMasterBlank)->toImage();
    // (3,2) lies in the white fill and (0,0) is the one differently coloured pixel, so only the
    // fill may lose its alpha.
    EXPECT_EQ(qAlpha(marked.pixel(3, 2)), 0);
    EXPECT_EQ(qAlpha(marked.pixel(0, 0)), 255);  // other colours stay
    EXPECT_EQ(plain.pixel(3, 2), qRgb(255, 255, 255));
}

TEST_F(Pictures, NoResourcesFolderGivesNone)
{
    tb::PictureSet none{[] { return QString(); }};
    EXPECT_EQ(none.get(tb::PictureSet::back), nullptr);
}

// The generator draws every picture the program asks for.
TEST(PictureGenerator, EveryPictureOfTheSetLoads)
{
    // The folder comes from the TB_BUILD_RESOURCES macro given by the build.
    tb::PictureSet built{[] { return QStringLiteral(TB_BUILD_RESOURCES); }};
    for (int i = 0; i < tb::PictureSet::Count; ++i)
        EXPECT_NE(built.get(tb::PictureSet::Id(i)), nullptr) << tb::PictureSet::table()[i].file;
}

} // namespace
