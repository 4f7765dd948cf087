/*
 * Keeps a single converter window whose two buttons run SysexConvert in opposite directions. The
 * chooser, either the file dialog or a function installed by tests, supplies the files; each one
 * is read, converted and saved into the owner's library, and the listing is rebuilt once at the
 * end. The window deletes itself on close, and its guarded pointer then lets showConverter create
 * a new one.
 */
#include "library/convert_window.h"

#include "library/tone_converter.h"
#include "platform/library_gate.h"
#include "shell/helpers.h"
#include "shell/main_wnd.h"

#include <QFileDialog>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

namespace {

// QPointer becomes null when the window is destroyed on close, so existing returns null and
// showConverter builds a fresh window.
QPointer<convertWND> gConverter;

QStringList chooseWithDialog(QWidget*)
{
    // The dialog is built without a parent; the widget argument is ignored.
    QFileDialog dialog(nullptr, QStringLiteral("Add to Library"));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Add"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Cancel"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Select Preset Files"));
    // A cancelled dialog yields an empty list, so the conversion loop does nothing.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

convertWND::FileChooser& chooser()
{
    // The function-local static holds the current chooser; setFileChooser replaces it for every
    // later conversion.
    static convertWND::FileChooser c = chooseWithDialog;
    return c;
}

QPushButton* bevel(QWidget* parent, const QString& caption, const QRect& r)
{
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(r);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

// Passing an empty function restores the file dialog.
void convertWND::setFileChooser(FileChooser c) { chooser() = c ? std::move(c) : FileChooser(chooseWithDialog); }

convertWND::convertWND(mainWND* owner) : QWidget(owner, Qt::Window), owner_(owner)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Sysex Converter"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    resize(605, 141);
    setMinimumSize(64, 64);

    // Creation order is tab order; the bevel buttons and Done take no focus.
    exitBTN = new QPushButton(QStringLiteral("Done"), this);
    exitBTN->setGeometry(416, 99, 80, 20);
    exitBTN->setFocusPolicy(Qt::NoFocus);
    exitBTN->setAutoDefault(false);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setGeometry(105, 43, 453, 20);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    V2toV3 = bevel(this, QStringLiteral("V2 --> V3"), QRect(109, 98, 100, 22));
    V3toV2 = bevel(this, QStringLiteral("V3 --> V2"), QRect(265, 99, 100, 22));
    StaticText1 = new QLabel(QStringLiteral("Progress:"), this);
    StaticText1->setGeometry(20, 43, 68, 20);
    StaticText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    connect(exitBTN, &QPushButton::clicked, this, [this] { exitBTN_Action(); });
    connect(V2toV3, &QPushButton::clicked, this, [this] { V2toV3_Action(); });
    connect(V3toV2, &QPushButton::clicked, this, [this] { V3toV2_Action(); });
}

convertWND* convertWND::existing() { return gConverter.data(); }

convertWND* convertWND::showConverter(mainWND* owner)
{
    // A new window is created only when none exists; otherwise the open one is shown and raised.
    if (!gConverter)
        gConverter = new convertWND(owner);
    gCenterAllWindow(gConverter, owner, false);
    gConverter->show();
    gConverter->raise();
    return gConverter;
}

void convertWND::exitBTN_Action() { close(); }

void mainWND::_WindowShowConverter_Action() { convertWND::showConverter(this); }

void convertWND::SysexConvert(bool toVamp3)
{
    // The flag blocks a second conversion while the chooser's dialog runs its own event loop.
    if (converting_)
        return;
    converting_ = true;
    // Both buttons are disabled before the chooser opens and are enabled again only after every
    // file is handled.
    V2toV3->setEnabled(false);
    V3toV2->setEnabled(false);
    const QStringList files = chooser()(this);
    // Busy while the files convert.
    ProgressBar1->setMaximum(0);
    const auto direction = toVamp3 ? tb::ConvertDirection::ToVamp3 : tb::ConvertDirection::ToVamp2;
    bool converted = false;
    for (const QString& file : files) {
        std::vector<uint8_t> bytes;
        // Only a regular file the size of a guitar tone is looked at.
        if (!tb::readRegularFile(file.toStdString(), bytes, tb::sysex::kGuitarDumpLength))
            continue;
        const auto out = tb::convertToneFile(bytes, direction);
        if (!out)
            continue;
        owner_->savePresetToHD(*out);
        converted = true;
    }
    // The listing is rebuilt once, and only if at least one file was saved.
    if (converted)
        owner_->buildSyxFileListing();
    // Restoring the maximum of 100 ends the busy display; the value is still 0.
    ProgressBar1->setMaximum(100);
    V2toV3->setEnabled(true);
    V3toV2->setEnabled(true);
    converting_ = false;
}
