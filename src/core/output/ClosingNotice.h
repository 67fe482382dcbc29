#pragma once

#include <QString>

// The notice under every order, printed and exported alike.
const QString &closingNotice();
