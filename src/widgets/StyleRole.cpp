/*
 * Stores a widget's style role as a string property named styleRole and reads it back. One table
 * translates between enum and name in both directions, so the two stay in step.
 */
#include "StyleRole.h"

#include <QWidget>
#include <array>
#include <utility>

namespace {

constexpr const char *kProperty = "styleRole";

constexpr std::array<std::pair<StyleRole, const char *>, 5> kNames{{
    {StyleRole::MainCommand, "mainCommand"},
    {StyleRole::ExportCommand, "exportCommand"},
    {StyleRole::SecondaryCommand, "secondaryCommand"},
    {StyleRole::OrderListGrid, "orderListGrid"},
    {StyleRole::OrderLinesGrid, "orderLinesGrid"},
}};

} // namespace

void setStyleRole(QWidget *widget, StyleRole role)
{
    for (const auto &[known, name] : kNames)
        if (known == role) {
            // Stored as a QString, which styleRoleOf reads back with toString and compares against
            // the table's names.
            widget->setProperty(kProperty, QString::fromLatin1(name));
            return;
        }
    // None, and any role missing from the table, clears the property instead of storing a name.
    widget->setProperty(kProperty, QVariant());
}

StyleRole styleRoleOf(const QWidget *widget)
{
    const QString name = widget->property(kProperty).toString();
    for (const auto &[role, known] : kNames)
        if (name == QLatin1String(known))
            return role;
    // A missing property or an unknown name reads as None.
    return StyleRole::None;
}
