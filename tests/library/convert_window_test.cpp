// The converter window: tone files chosen anywhere become converted tone
// files in the library; what does not qualify is left alone.
#include "library_support.h"

#include "library/convert_window.h"
#include "library/tone_files.h"
#include "platform/midi/loopback_client.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using tbtest::Bytes;
using tbtest::toneBytes;

// Each test gets the library folder, a window whose loopback client has no sources, and a
// temporary folder for the chosen input files.
class Converter : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(tb::libraryFolder());
        mainWND::setMidiClientFactory([] { return std::make_unique<tb::LoopbackMidiClient>(); });
        w = new mainWND();
    }
    void TearDown() override
    {
        // The static chooser is cleared first, because its lambda captures the converter and the
        // file list of the test that set it.
        convertWND::setFileChooser({});
        delete w;
        mainWND::setMidiClientFactory({});
        // Flushing deferred deletes destroys any converter window scheduled for deletion before
        // the next test runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString put(const QString& name, const Bytes& bytes)
    {
        // Writes bytes as the whole content of a file in the temporary folder and returns its path
        // for a chooser list.
        const QString path = source.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
        return path;
    }
    // Runs a conversion with `files` chosen in the open dialog.
    void convert(bool toVamp3, const QStringList& files)
    {
        convertWND* c = convertWND::showConverter(w);
        // The chooser runs inside the click, so its checks see the window mid-conversion; whatever
        // it returns stands for the user's choice.
        convertWND::setFileChooser([files, c](QWidget*) {
            // The bar is busy and no second conversion starts meanwhile.
            EXPECT_FALSE(c->V2toV3->isEnabled());
            EXPECT_FALSE(c->V3toV2->isEnabled());
            return files;
        });
        (toVamp3 ? c->V2toV3 : c->V3toV2)->click();
        // After the click returns, the conversion is over: the bar's maximum is 100 and the
        // buttons are enabled again.
        EXPECT_EQ(c->ProgressBar1->maximum(), 100);
        EXPECT_TRUE(c->V2toV3->isEnabled());
    }

    QTemporaryDir source;
    mainWND* w = nullptr;
};

TEST_F(Converter, QualifyingTonesLandInTheLibraryConvertedAndTheRestIsSkipped)
{
    Bytes tooShort = toneBytes(0x11, "Short", 0);
    tooShort.pop_back();
    // Besides Amp Zero, every input must be skipped: the named pipe, the missing path, the tone
    // named No Counterpart, a tone already for V-AMP 3, a bass tone and a tone one byte short.
    ASSERT_EQ(::mkfifo(source.filePath("Pipe.syx").toLocal8Bit().constData(), 0644), 0);
    const QStringList files = {
        put("a.syx", toneBytes(0x11, "Amp Zero", 0)),
        put("b.syx", toneBytes(0x11, "No Counterpart", 1)),
        put("c.syx", toneBytes(0x1C, "Already Three", 0)),
        put("d.syx", toneBytes(0x13, "Bass Tone", 0)),
        put("e.syx", tooShort),
        source.filePath("Pipe.syx"),
        source.filePath("Missing.syx"),
    };
    convert(true, files);

    // Converting to V-AMP 3 sets model byte 5 to 0x1C and maps byte 16 from 0 to 4.
    Bytes want = toneBytes(0x11, "Amp Zero", 0);
    want[5] = 0x1C;
    want[16] = 4;
    EXPECT_EQ(tbtest::everyDataFile(), QStringList{"Tonebench/Amp Zero.syx"});
    EXPECT_EQ(tbtest::readFile(tbtest::libraryFile("Amp Zero.syx")), want);
    // The source file is never changed.
    EXPECT_EQ(tbtest::readFile(files[0]), toneBytes(0x11, "Amp Zero", 0));
}

TEST_F(Converter, ANameClashAsksThroughTheDuplicateDialog)
{
    tbtest::writeLibraryFile("Lead.syx", toneBytes(0x1C, "Lead", 15));
    tbtest::ModalAnswers answers;
    // Answer 1 is Rename, and the name the dialog suggests is where the converted copy is written.
    answers.dupAnswers = {1}; // Rename
    convert(false, {put("lead.syx", toneBytes(0x1C, "Lead", 15))});
    ASSERT_EQ(answers.suggestions.size(), 1);
    const Bytes converted = tbtest::readFile(tbtest::libraryFile(answers.suggestions.front()));
    // A single 58-byte tone back at model 0x11, with byte 16 mapped from 15 to 6, while the
    // existing Lead.syx stays untouched.
    ASSERT_EQ(converted.size(), 58u);
    EXPECT_EQ(converted[5], 0x11);
    EXPECT_EQ(converted[16], 6);
    EXPECT_EQ(tbtest::readFile(tbtest::libraryFile("Lead.syx")), toneBytes(0x1C, "Lead", 15));
}

TEST_F(Converter, DoneClosesTheWindowAndAnotherShowCreatesItAgain)
{
    convertWND* c = convertWND::showConverter(w);
    EXPECT_EQ(c->windowTitle(), "Sysex Converter");
    EXPECT_EQ(c->size(), QSize(605, 141));
    EXPECT_EQ(convertWND::showConverter(w), c); // one window at a time
    c->exitBTN->click();
    // Done schedules the window's deletion, so deferred deletes are flushed before existing() can
    // report null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(convertWND::existing(), nullptr);
}

} // namespace
