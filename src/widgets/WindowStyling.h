#pragma once

#include "Interaction.h"
#include "StyleRole.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <functional>

class QWidget;

// The house look, set in one pass over a window when it is first shown.
namespace HouseStyle {

inline const QString &fontName()
{
    static const QString name = QStringLiteral("맑은 고딕");
    return name;
}
inline QColor background()
{
    return QColor(246, 250, 253);
}

// Colours selected by a control's role (invalid for roles of another kind).
QColor flatButtonFace(StyleRole role);
QColor gridTitleBackground(StyleRole role);
QColor gridTitleText(StyleRole role);

} // namespace HouseStyle

// One rule of the styling pass. `name` is what a failure message names: the
// control, or inside a grid's column loop the field of the last column reached.
using StyleRule = std::function<void(QWidget *widget, QString &name)>;

// The rule table, keyed by the exact Qt class name (a derived class matches
// no rule); what each rule does is written beside the rules in the .cpp.
QHash<QString, StyleRule> &styleRules();

// The styling pass over a window and every control it holds, in creation
// order. A failure stops the pass at that control and shows its name;
// the controls after it stay as they were.
void styleWindow(QWidget *window, Interaction &interaction = Interaction::standard());
