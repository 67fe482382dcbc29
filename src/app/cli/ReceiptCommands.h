#pragma once

#include <QStringList>

// faxorders-cli confirm: takes one order in, as the confirm button does.
int runConfirmCommand(const QStringList &arguments);

// faxorders-cli poll: today's orders waiting for this client.
int runPollCommand(const QStringList &arguments);
