/*
 * Keeps each control under a (name, index) key in an ordered map of guarded pointers, so a lookup
 * yields null once its widget is gone and a name's indexes come out sorted.
 */
#include "layout/control_registry.h"

#include <stdexcept>

namespace tb::layout {

void ControlRegistry::add(const QString& name, int index, QWidget* w)
{
    const auto [it, inserted] = map_.emplace(std::make_pair(name, index), QPointer<QWidget>(w));
    if (!inserted)
        throw std::logic_error("control created twice: " + name.toStdString() + "(" + std::to_string(index) + ")");
}

QWidget* ControlRegistry::find(const QString& name, int index) const
{
    const auto it = map_.find({name, index});
    // QPointer::data() is null after the widget is deleted, so null means either an unknown key or
    // a destroyed control.
    return it == map_.end() ? nullptr : it->second.data();
}

std::vector<int> ControlRegistry::indexes(const QString& name) const
{
    std::vector<int> out;
    // Pairs sort by name, then index, so one name's keys sit together and the scan stops at the
    // first other name.
    for (auto it = map_.lower_bound({name, -1}); it != map_.end() && it->first.first == name; ++it)
        out.push_back(it->first.second);
    return out;
}

} // namespace tb::layout
