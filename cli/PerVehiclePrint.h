#pragma once
#include <QStringList>
#include <functional>

class CliSession;

// The printouts of a command that makes one file set per vehicle (the fleet month, refuellings): one
// vehicle's report per worker, `workers` at a time. This thread works with the program's session; every
// further worker reads through a session of its own (a read-only connection of its own) on its own thread.
// The files are written as each report is done. Returns the files of every vehicle in the vehicles' order.
// The first failure (by the vehicles' order, among those begun) stops the run: no further vehicle is
// begun, those under way finish, and the failure is thrown here as it was thrown in the worker.
using VehiclePrint = std::function<QStringList(CliSession& session, int vehicle)>;
QStringList PrintPerVehicle(CliSession& session, int vehicles, int workers, const VehiclePrint& print);

// How many workers a print uses unless told: one per core.
int DefaultPrintWorkers();
