#pragma once
// Every control of the main window by name and element index, so later code
// reaches any control as "vSlider", 7 or "PagePanel2" (index -1).
#include <QPointer>
#include <QString>
#include <QWidget>

#include <map>
#include <utility>
#include <vector>

namespace tb::layout {

class ControlRegistry {
public:
    // Registers w; throws std::logic_error when (name, index) is taken, so a
    // control can never be created twice.
    void add(const QString& name, int index, QWidget* w);
    QWidget* find(const QString& name, int index = -1) const;
    // Element indexes registered under name, ascending (-1 for a single control).
    std::vector<int> indexes(const QString& name) const;
    size_t size() const { return map_.size(); }

private:
    std::map<std::pair<QString, int>, QPointer<QWidget>> map_;
};

} // namespace tb::layout
