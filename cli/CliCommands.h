#pragma once
#include <QStringList>

// The commands of zetu_cli over the arguments of the run (the program's path first); returns the exit
// status. Results go to stdout, messages to stderr as one line each.
int RunCli(const QStringList& arguments);
