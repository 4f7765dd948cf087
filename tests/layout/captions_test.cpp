// Every text control of the built window shows its whole caption: the text,
// in the font it is drawn with, fits the control's frame. Walks the widget
// tree, so pages added later are checked too.
#include "platform/midi/loopback_client.h"
#include "shell/globals.h"
#include "shell/main_wnd.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <gtest/gtest.h>

namespace {

// The width the caption needs inside the control, besides the text itself.
int chromeWidth(const QAbstractButton* b)
{
    QStyle* s = b->style();
    if (qobject_cast<const QCheckBox*>(b))
        return s->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b) +
               s->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
    if (qobject_cast<const QRadioButton*>(b))
        return s->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, b) +
               s->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, b);
    return 2 * s->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) / 2; // text margins of a push button
}

TEST(Captions, EveryCaptionFitsItsFrameInItsFont)
{
    tb::resetGlobals();
    mainWND::setMidiClientFactory([] { return std::make_unique<tb::LoopbackMidiClient>(); });
    mainWND w;
    int checked = 0;
    for (QWidget* c : w.findChildren<QWidget*>()) {
        QString text;
        int room = 0;
        if (auto* label = qobject_cast<QLabel*>(c)) {
            if (label->wordWrap() || label->textFormat() == Qt::RichText || label->text().contains('\n'))
                continue; // wrapped text is laid out in its frame by Qt
            text = label->text();
            room = label->contentsRect().width() - 2 * label->margin() - label->indent() * (label->indent() > 0);
        } else if (auto* button = qobject_cast<QAbstractButton*>(c)) {
            text = button->text().remove(QLatin1Char('&'));
            room = button->width() - chromeWidth(button);
        } else {
            continue;
        }
        if (text.trimmed().isEmpty())
            continue;
        ++checked;
        const QFontMetrics fm(c->font());
        EXPECT_LE(fm.horizontalAdvance(text), room)
            << c->metaObject()->className() << " " << c->objectName().toStdString() << " \"" << text.toStdString()
            << "\" in " << c->font().family().toStdString() << " " << c->font().pixelSize() << "px";
        if (!text.contains('\n'))
            EXPECT_LE(fm.height(), c->height()) << c->objectName().toStdString() << " \"" << text.toStdString() << "\"";
    }
    EXPECT_GT(checked, 30); // the walk found the window's controls
    mainWND::setMidiClientFactory({});
}

} // namespace
