/*
 * Runs the dialog that asks whether a library file whose name is taken should be skipped, renamed
 * or overwritten, keeping at most one current instance in a file-static pointer. instance() hands
 * that pointer out, building a new hidden dialog when there is none or the current one has been
 * answered. awaitingAnswer() returns it only while it is visible and unanswered. A button stores
 * its caption and index and ends the dialog through done(), which marks it answered. Close() drops
 * the pointer and deletes the dialog later.
 */
#include "library/dup_sysex_file.h"

#include "layout/fonts.h"
#include "platform/pictures.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Moves on to a new dialog once the old one is answered. The old dialog stays with its caller, and
// its Close or destructor clears this pointer only if it still points at that dialog.
dupSysExFile* s_dialog = nullptr;

const QString kMessage = QStringLiteral(
    "Tonebench has detected that the file you want to save in the Library will result in overwriting a file "
    "with the same name.\n"
    "\n"
    "Skip - file will not be saved in Library\n"
    "Rename - use the new suggested filename\n"
    "Overwrite - obvious");

} // namespace

dupSysExFile* dupSysExFile::instance(QWidget* parent)
{
    // An answered dialog waits only for its caller to read it; the next
    // clash gets a dialog of its own.
    if (!s_dialog || s_dialog->answered_)
        s_dialog = new dupSysExFile(parent);
    return s_dialog;
}

bool dupSysExFile::exists() { return s_dialog != nullptr; }

dupSysExFile* dupSysExFile::current() { return s_dialog; }

dupSysExFile* dupSysExFile::awaitingAnswer()
{
    return s_dialog && !s_dialog->answered_ && s_dialog->isVisible() ? s_dialog : nullptr;
}

dupSysExFile::dupSysExFile(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    using tb::layout::Face;
    using tb::layout::uiFont;
    setObjectName(QStringLiteral("dupSysExFile"));
    setWindowTitle(QStringLiteral("Duplicate Library File"));
    setFixedSize(445, 183);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Canvas1"));
    icon->setGeometry(13, 37, 64, 64);
    icon->setFocusPolicy(Qt::NoFocus);
    if (const QPixmap* pic = tb::HDIcon64())
        icon->setPixmap(*pic);
    Canvas1 = icon;

    StaticText1 = new QLabel(kMessage, this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setGeometry(97, 14, 342, 87);
    StaticText1->setFont(uiFont(Face::LucidaGrande, 11));
    StaticText1->setTextFormat(Qt::PlainText);
    StaticText1->setWordWrap(true);
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    StaticText1->setTextInteractionFlags(Qt::NoTextInteraction);

    const char* captions[3] = {"Skip", "Rename", "Overwrite"};
    // The loop index is the button's answer, matching kSkip, kRename and kOverwrite. Buttons sit
    // 113 pixels apart at x 127, 240 and 353, so the last ends at 425 within the 445-wide window.
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(captions[i]), this);
        b->setObjectName(QStringLiteral("optionBTN"));
        b->setProperty("index", i);
        b->setGeometry(127 + 113 * i, 152, 72, 22);
        b->setFont(uiFont(Face::System, 12));
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        b->setDefault(false);
        // Capturing i by value gives each button its own index; the same value later lands in
        // btnOption.
        connect(b, &QPushButton::clicked, this, [this, i] { optionBTN_Action(i); });
        optionBTN[std::size_t(i)] = b;
    }

    StaticText2 = new QLabel(QStringLiteral("Suggested Filename:"), this);
    StaticText2->setObjectName(QStringLiteral("StaticText2"));
    StaticText2->setGeometry(94, 115, 117, 20);
    StaticText2->setFont(uiFont(Face::LucidaGrande, 11));
    StaticText2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    suggestedNameEF = new QLineEdit(this);
    suggestedNameEF->setObjectName(QStringLiteral("suggestedNameEF"));
    suggestedNameEF->setGeometry(216, 115, 209, 22);
    suggestedNameEF->setFont(uiFont(Face::LucidaGrande, 11));
    // Rename always saves under the suggestion: an edit here would be ignored,
    // so the field only shows it (selectable, for copying).
    suggestedNameEF->setReadOnly(true);
    suggestedNameEF->setFocus();
}

dupSysExFile::~dupSysExFile()
{
    if (s_dialog == this)
        s_dialog = nullptr;
}

void dupSysExFile::optionBTN_Action(int index)
{
    // An out-of-range index returns without answering, so the dialog stays open and unanswered.
    if (index < 0 || index >= int(optionBTN.size()))
        return;
    btnPressed = optionBTN[std::size_t(index)]->text();
    btnOption = index;
    hide();
    // Going through done() sets answered_, so the next instance() call builds a fresh dialog
    // instead of reusing this one.
    done(QDialog::Accepted);
}

void dupSysExFile::done(int result)
{
    // Set before the base call so every ending is recorded. That includes Escape, which reaches
    // done() through reject with btnOption still 0.
    answered_ = true;
    QDialog::done(result);
}

void dupSysExFile::Close()
{
    if (s_dialog == this)
        s_dialog = nullptr;
    hide();
    deleteLater();
}

void dupSysExFile::keyPressEvent(QKeyEvent* event)
{
    // Return and Enter are swallowed so no button fires by default. All other keys, Escape
    // included, go to QDialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
