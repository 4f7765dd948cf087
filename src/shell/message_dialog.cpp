/*
 * Runs one shared two-button dialog through the pointer s_dialog. instance() creates the dialog or
 * re-parents it. gCenterDLOGWND sets the confirming caption and the message and, when modal, runs
 * exec. Each button and reject record the ending caption in btnPressed and hide the dialog, which
 * ends exec. Close clears the pointer and schedules deletion, so the next instance() builds a
 * fresh dialog with an empty btnPressed.
 */
#include "shell/message_dialog.h"

#include "layout/fonts.h"

#include <QLabel>
#include <QPushButton>

namespace {
// Set to null by both Close and the destructor.
DLOGWND* s_dialog = nullptr;
}

DLOGWND* DLOGWND::instance(QWidget* parent)
{
    if (!s_dialog)
        s_dialog = new DLOGWND(parent);
    else if (parent && s_dialog->parentWidget() != parent)
        s_dialog->setParent(parent, s_dialog->windowFlags());
    return s_dialog;
}

bool DLOGWND::exists() { return s_dialog != nullptr; }

DLOGWND::DLOGWND(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    using tb::layout::Face;
    using tb::layout::uiFont;
    setObjectName(QStringLiteral("DLOGWND"));
    setWindowTitle(QString());
    // Every geometry below is absolute and assumes this 346 by 94 size.
    setFixedSize(346, 94);

    // Tab order follows creation: okBtn, cancelBtn, then the label.
    okBtn = new QPushButton(QStringLiteral("OK"), this);
    okBtn->setObjectName(QStringLiteral("okBtn"));
    okBtn->setGeometry(258, 63, 69, 20);
    okBtn->setFont(uiFont(Face::Arial, 12));

    cancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    cancelBtn->setObjectName(QStringLiteral("cancelBtn"));
    cancelBtn->setGeometry(20, 63, 69, 20);
    cancelBtn->setFont(uiFont(Face::Arial, 12));

    // Neither button is the default: Return presses nothing.
    for (QPushButton* b : {okBtn, cancelBtn}) {
        // Push buttons in a QDialog are auto-default by default, so without this a focused button
        // would fire on Return.
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    dlogMSG = new QLabel(QStringLiteral("Label:"), this);
    dlogMSG->setObjectName(QStringLiteral("dlogMSG"));
    dlogMSG->setGeometry(20, 14, 307, 37);
    dlogMSG->setFont(uiFont(Face::LucidaGrande, 12));
    // Plain text, so a message is never interpreted as rich text.
    dlogMSG->setTextFormat(Qt::PlainText);
    dlogMSG->setWordWrap(true);
    dlogMSG->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    connect(okBtn, &QPushButton::clicked, this, &DLOGWND::okBtn_Action);
    connect(cancelBtn, &QPushButton::clicked, this, &DLOGWND::cancelBtn_Action);
}

DLOGWND::~DLOGWND()
{
    if (s_dialog == this)
        s_dialog = nullptr;
}

void DLOGWND::okBtn_Action()
{
    // Records the caption gCenterDLOGWND gave okBtn, which callers compare against (for example
    // "OK"); hiding a dialog running exec ends its loop.
    btnPressed = okBtn->text();
    hide();
}

void DLOGWND::cancelBtn_Action()
{
    btnPressed = cancelBtn->text();
    hide();
}

void DLOGWND::reject()
{
    btnPressed = cancelBtn->text();
    QDialog::reject();
}

void DLOGWND::Close()
{
    // The pointer is cleared before deleteLater, so an instance() call made before the deletion
    // runs creates a new dialog instead of returning this one.
    if (s_dialog == this)
        s_dialog = nullptr;
    hide();
    deleteLater();
}

void gCenterDLOGWND(QWidget* parent, const QString& message, const QString& okCaption, bool modal)
{
    DLOGWND* d = DLOGWND::instance(parent);
    // Qt applies a modality change only when the window is shown again, so the dialog is hidden
    // first.
    d->hide();
    d->okBtn->setText(okCaption);
    d->dlogMSG->setText(message);
    // With modal false the dialog is filled but not shown here.
    if (modal) {
        d->setWindowModality(Qt::WindowModal);
        d->exec();
    }
}
