/*
 * Hands the option table and watchLog to commandMain, whose result is the exit status.
 */
#include "kit/command/CommandMain.h"
#include "watch/WatchLog.h"
#include "watch/command/ReadWatchOptions.h"

using namespace probe;

int main(int argc, char** argv) { return commandMain(watchOptionTable(), argc, argv, watchLog); }
