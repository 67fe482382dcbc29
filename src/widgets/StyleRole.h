#pragma once

class QWidget;

// What a control is to the house look: the styling pass picks a control's
// colours by its role. A control without one keeps its kind's plain style.
enum class StyleRole {
    None,
    MainCommand,      // blue command button: search and the account panel's commands
    ExportCommand,    // green command button: export
    SecondaryCommand, // grey command button: print, confirm, settings
    OrderListGrid,    // grid with a light-blue title band
    OrderLinesGrid,   // grid with a light-green title band
};

// Kept as the control's property "styleRole", by name.
void setStyleRole(QWidget *widget, StyleRole role);
StyleRole styleRoleOf(const QWidget *widget);
