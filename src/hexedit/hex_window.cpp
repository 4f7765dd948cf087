/*
 * A modal dialog that edits one library file's bytes. It owns the buffer mSData and acts as the
 * canvas's owner, passing each read and edit to the buffer helpers. A vertical bar mirrors the
 * canvas's top line, a timer blinks the caret, and hovering shows a label for the byte under the
 * pointer. setupHexWindow checks the name, reads the file, runs the dialog and reports which
 * button closed it. Only Save writes the file; a failed write leaves the dialog open.
 */
#include "hexedit/hex_window.h"

#include "hexedit/hex_buffer.h"
#include "hexedit/hex_edit_canvas.h"
#include "midi/preset_byte_labels.h"
#include "platform/folders.h"
#include "platform/library_gate.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

namespace tb {

namespace {

// The buttons take no focus and are never default, so Return and every other key stay with the
// canvas.
QPushButton* makeButton(const QString& caption, QWidget* parent, const QRect& geometry)
{
    auto* b = new QPushButton(caption, parent);
    QFont f = b->font();
    f.setPixelSize(12);
    b->setFont(f);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    b->setDefault(false);
    b->setGeometry(geometry);
    return b;
}

} // namespace

HexWnd::HexWnd(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      mVampType([] { return 0; }),
      mLabels([](int vampType, std::size_t offset) { return presetByteLabel(vampType, offset); })
{
    setWindowTitle(QStringLiteral("Hex Editor"));
    setWindowModality(Qt::WindowModal);
    setFixedSize(534, 335);

    // The dialog itself is the owner, so every read and edit from the canvas lands in mSData.
    HexEditCanvas1 = new HexEditCanvas(*this, this);
    HexEditCanvas1->setGeometry(17, 33, 477, 262);
    HexEditCanvas1->model().SetDrawStripes(true);
    HexEditCanvas1->model().SetVisibilityOfText(true);
    connect(HexEditCanvas1, &HexEditCanvas::mouseMovedTo, this, [this](int x, int y) {
        showBehringerInfo(HexEditCanvas1->model().PointToByteOffset(x, y));
    });
    connect(HexEditCanvas1, &HexEditCanvas::mouseLeft, this, [this] { ByteField->clear(); });

    cancelBtn = makeButton(QStringLiteral("Cancel"), this, QRect(434, 305, 60, 22));
    connect(cancelBtn, &QPushButton::clicked, this, &HexWnd::cancelBtn_Action);

    Timer1 = new QTimer(this);
    // Each 500 ms timeout toggles the canvas's caret.
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, [this] { HexEditCanvas1->BlinkInsertion(); });
    Timer1->start();

    HexBar = new QScrollBar(Qt::Vertical, this);
    HexBar->setGeometry(494, 33, 16, 262);
    HexBar->setRange(0, 100);
    HexBar->setPageStep(20);
    // Tracking reports every position while the thumb is dragged, so the canvas scrolls along with
    // it.
    HexBar->setTracking(true);
    connect(HexBar, &QScrollBar::valueChanged, this, &HexWnd::HexBar_ValueChanged);

    ByteField = new QLabel(this);
    ByteField->setGeometry(195, 305, 144, 20);
    QFont small = ByteField->font();
    small.setPixelSize(11);
    ByteField->setFont(small);
    ByteField->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    StaticText1 = new QLabel(QStringLiteral("Untitled"), this);
    StaticText1->setGeometry(162, 10, 210, 20);
    QFont title = StaticText1->font();
    title.setPixelSize(12);
    StaticText1->setFont(title);
    StaticText1->setAlignment(Qt::AlignCenter);

    saveBtn = makeButton(QStringLiteral("Save"), this, QRect(54, 304, 60, 22));
    connect(saveBtn, &QPushButton::clicked, this, &HexWnd::saveBtn_Action);

    // The canvas starts with focus, so typing edits bytes without a click first.
    HexEditCanvas1->setFocus();
}

void HexWnd::setFileName(const QString& name)
{
    mFileName = name;
    StaticText1->setText(QStringLiteral("Editing: ") + name);
}

bool HexWnd::openFileToHex(const QString& folder, const QString& name, QString* error)
{
    std::vector<uint8_t> bytes;
    const std::string plain = name.toStdString();
    // The read is capped at kHexMaxFileSize. On failure the gate's message goes to error, and
    // mSData, mFolder and mOpenName keep their former values.
    const GateResult read = readLibraryFile(folder.toStdString(), plain, bytes, std::uintmax_t(kHexMaxFileSize));
    if (!read) {
        if (error)
            *error = QString::fromStdString(gateMessage(read, plain));
        return false;
    }
    // Folder and name are kept only after a successful read, because writeFile writes back to
    // them.
    mSData.assign(bytes.begin(), bytes.end());
    mFolder = folder;
    mOpenName = name;
    HexEditCanvas1->model().Repaint();
    return true;
}

bool HexWnd::openFileToHex(const QString& path, QString* error)
{
    const QFileInfo info(path);
    return openFileToHex(info.path(), info.fileName(), error);
}

void HexWnd::showBehringerInfo(HexInt offset)
{
    // A negative offset, which PointToByteOffset gives for a point over no byte, clears the label.
    if (offset < 0) {
        ByteField->clear();
        return;
    }
    // The type source is asked again on every hover, so a change in it shows on the next move.
    ByteField->setText(QString::fromStdString(mLabels(mVampType(), std::size_t(offset))));
}

HexInt HexWnd::GetTotalDataLength()
{
    return HexInt(mSData.size());
}

std::string HexWnd::GetData(HexInt length, HexInt offset)
{
    return hexGetData(mSData, length, offset);
}

void HexWnd::InsertData(const std::string& data, HexInt offset)
{
    hexInsertData(mSData, data, offset);
}

void HexWnd::ModifyData(const std::string& data, HexInt offset, HexInt length)
{
    hexModifyData(mSData, data, offset, length);
}

void HexWnd::DeleteData(HexInt length, HexInt offset)
{
    hexDeleteData(mSData, length, offset);
}

// The bar shows the canvas's top line; changes made here for the canvas must
// not come back to it as scrolls.
void HexWnd::SetScrollMaximum(HexInt maximum)
{
    // setRange can clamp the current value and so emit valueChanged; the flag makes
    // HexBar_ValueChanged ignore that. A negative maximum becomes 0.
    mQuietScroll = true;
    HexBar->setRange(0, std::max<HexInt>(0, maximum));
    mQuietScroll = false;
}

void HexWnd::SetScrollPageIncrement(HexInt step)
{
    mQuietScroll = true;
    HexBar->setPageStep(std::max<HexInt>(0, step));
    mQuietScroll = false;
}

void HexWnd::SetScrollPosition(HexInt topLine)
{
    mQuietScroll = true;
    HexBar->setValue(topLine);
    mQuietScroll = false;
}

void HexWnd::HexBar_ValueChanged(int value)
{
    if (mQuietScroll)
        return;
    // A user scroll sets the model's top line and asks for a full repaint, which recomputes the
    // texts from that line.
    HexEditCanvas1->model().SetTopLine(value);
    HexEditCanvas1->model().Repaint();
}

bool HexWnd::writeFile(QString* error)
{
    // mFolder stays empty until a read succeeds, so a dialog that never loaded a file writes
    // nothing.
    if (mFolder.isEmpty()) {
        *error = tr("No file is open.");
        return false;
    }
    // Replaces the file at its resolved place inside the folder, never through
    // a link out of it, and never anything but a regular file.
    const std::string plain = mOpenName.toStdString();
    // The characters of mSData are read in place as unsigned bytes and passed as a pointer and
    // size.
    const auto* bytes = reinterpret_cast<const uint8_t*>(mSData.data());
    const GateResult written = writeLibraryFile(mFolder.toStdString(), plain, {bytes, mSData.size()});
    if (!written) {
        *error = QString::fromStdString(gateMessage(written, plain));
        return false;
    }
    return true;
}

// Only Save writes. A failed write leaves the old file, the sheet and the
// edited bytes as they are.
void HexWnd::saveBtn_Action()
{
    QString error;
    if (!writeFile(&error)) {
        QMessageBox::warning(this, windowTitle(),
                             tr("The tone file \"%1\" could not be saved; it is unchanged.\n%2").arg(mFileName, error));
        return;
    }
    // The caption is kept so setupHexWindow can compare it with "Save" after exec returns.
    btnPressed = saveBtn->text();
    accept();
}

void HexWnd::cancelBtn_Action()
{
    // Cancel only records its caption and closes; the edits in mSData go with the dialog.
    btnPressed = cancelBtn->text();
    reject();
}

HexEditResult setupHexWindow(QWidget* parent, const QString& libraryFolder, const QString& fileName,
                             std::function<int()> vampType)
{
    // The name comes from a list row, which may come from the group file on
    // disk: a name that is no plain name, or no file, opens nothing.
    const GateResult found =
        resolveLibraryFile(libraryFolder.toStdString(), fileName.toStdString(), std::uintmax_t(kHexMaxFileSize));
    // Only a bad name, a missing file or a missing folder returns here without a message. Other
    // gate errors go on to the read, which reports them in a warning.
    if (found.error == GateError::BadName || found.error == GateError::Missing || found.error == GateError::NoFolder)
        return HexEditResult::NotOpened;

    HexWnd wnd(parent);
    // The dialog stays hidden until exec, so a failed read shows only the warning.
    wnd.hide();
    // An empty function leaves the constructor's source, which answers 0.
    if (vampType)
        wnd.setVampTypeSource(std::move(vampType));
    wnd.setFileName(fileName);
    QString error;
    if (!wnd.openFileToHex(libraryFolder, fileName, &error)) {
        QMessageBox::warning(parent, wnd.windowTitle(),
                             QObject::tr("The tone file \"%1\" could not be read.\n%2").arg(fileName, error));
        return HexEditResult::Unreadable;
    }
    wnd.exec();
    // Any caption other than "Save" counts as Cancelled. This includes an Escape, which the canvas
    // leaves to the dialog.
    return wnd.pressedButton() == QStringLiteral("Save") ? HexEditResult::Saved : HexEditResult::Cancelled;
}

} // namespace tb
