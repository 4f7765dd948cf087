#pragma once
// A device radio of the setup page. The six form one exclusive group on their
// page, but each is a stop of the Tab key in its own place: Qt's exclusive
// groups (auto-exclusive buttons or QButtonGroup) let Tab stop only at the
// checked member. So exclusivity is kept here: checking one unchecks its
// checked siblings, and a click never unchecks a checked one.
#include <QRadioButton>

namespace tb::layout {

class DeviceRadio : public QRadioButton {
    Q_OBJECT
public:
    explicit DeviceRadio(QWidget* parent = nullptr) : QRadioButton(parent)
    {
        setAutoExclusive(false);
        // Connected first, so the siblings are unchecked before any handler runs.
        connect(this, &QAbstractButton::toggled, this, [this](bool on) {
            if (on)
                uncheckSiblings();
        });
    }

protected:
    void nextCheckState() override
    {
        if (!isChecked())
            setChecked(true);
    }

private:
    void uncheckSiblings()
    {
        if (!parentWidget())
            return;
        for (DeviceRadio* r : parentWidget()->findChildren<DeviceRadio*>(Qt::FindDirectChildrenOnly))
            if (r != this && r->isChecked())
                r->setChecked(false);
    }
};

} // namespace tb::layout
